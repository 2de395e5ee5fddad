#pragma once
// The one kind of sound the program plays: signed 16-bit little-endian PCM, any rate, one or
// more interleaved channels.

#include <QtGlobal>

struct FormatoPcm {
    int frequenza = 0; // frames per second
    int canali = 0;

    bool Valido() const { return frequenza > 0 && canali > 0; }
    int BytePerFotogramma() const { return canali * 2; }
    qint64 DurataMs(qint64 byte) const {
        return Valido() ? byte / BytePerFotogramma() * 1000 / frequenza : 0;
    }
    qint64 ByteDurata(qint64 ms) const { return Valido() ? ms * frequenza / 1000 * BytePerFotogramma() : 0; }
};
