#pragma once
// The letter exercise file ".es1": only its first line counts, "[" + target + "]" followed by
// the stimuli, one character each. Windows-1252, CR LF.

#include "exercises/recognition/Riconoscimento.h"

namespace FileEs1 {

// The line "[" + bersaglio + "]" + stimoli with the stimuli's surrounding spaces trimmed
// (line breaks typed in the stimuli stay, as CR LF), then CR LF. nullopt when a character
// cannot be held by Windows-1252.
std::optional<QByteArray> Componi(const QString& bersaglio, const QString& stimoli);

// The definition of the first line: "[" at 1 and "]" at 3, the target at 2, every further
// character a stimulus. nullopt for a file with no line or a malformed first line.
std::optional<DefinizioneLetta> Leggi(const QByteArray& contenuto);

} // namespace FileEs1
