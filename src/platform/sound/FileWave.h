#pragma once
// Reading a wave file into PCM for the audio output, and the built-in sound played when a
// file cannot be found or read.

#include "platform/sound/FormatoPcm.h"

#include <QByteArray>
#include <QString>
#include <optional>

struct SuonoPcm {
    FormatoPcm formato;
    QByteArray pcm;
};

// RIFF/WAVE with integer PCM (8, 16, 24 or 32 bit) or 32-bit float, any rate, 1..8 channels;
// delivered as 16-bit samples. Nothing for a file that is missing, damaged or of another kind.
std::optional<SuonoPcm> LeggiWave(const QString& percorso);
std::optional<SuonoPcm> DecodificaWave(const QByteArray& dati);

// The default sound: a short two-note ding followed by silence.
SuonoPcm SuonoPredefinito();
