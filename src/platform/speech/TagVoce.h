#pragma once
// Speech output tags at the front of a spoken text, as the assistant's callers write them:
// "\Spd=130\\Pit=100\Testo". Only the rate, the pitch and the volume are applied; every other tag is
// dropped, and so is a malformed one, so that no tag is ever read aloud.

#include <QString>
#include <optional>

struct TestoVoce {
    std::optional<int> velocita; // words per minute, from \Spd=N\ (clamped to 50..450)
    std::optional<int> tono;     // hertz, from \Pit=N\ (clamped to 50..400)
    std::optional<int> volume;   // from \Vol=N\, 0 (silent) .. 65535 (full)
    QString testo;               // what is spoken and shown: the text without its tags
};

TestoVoce AnalizzaTag(const QString& testo);
