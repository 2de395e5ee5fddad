/*
 * Turns a RIFF/WAVE file, or two computed notes, into a SuonoPcm of 16-bit samples. LeggiWave
 * loads the bytes and leaves the parsing to DecodificaWave, which walks the chunks for format and
 * samples, validates them, then converts sample by sample. Failures come back as an empty
 * optional, so a caller can fall back on SuonoPredefinito, which needs no file.
 */
#include "platform/sound/FileWave.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr qint64 DimensioneMassima = 64 * 1024 * 1024;

// No bounds check here: the caller makes sure that the bytes at i exist.
quint16 U16(const QByteArray& d, qsizetype i) {
    return qFromLittleEndian<quint16>(d.constData() + i);
}
quint32 U32(const QByteArray& d, qsizetype i) {
    return qFromLittleEndian<quint32>(d.constData() + i);
}

} // namespace

std::optional<SuonoPcm> DecodificaWave(const QByteArray& d) {
    if (d.size() < 12 || !d.startsWith("RIFF") || d.mid(8, 4) != "WAVE") return std::nullopt;
    int formatoDati = 0, canali = 0, bit = 0;
    quint32 frequenza = 0;
    QByteArray campioni;
    bool haFmt = false, haDati = false;
    for (qsizetype i = 12; i + 8 <= d.size();) {
        const QByteArray id = d.mid(i, 4);
        const quint32 lunghezza = U32(d, i + 4);
        const qsizetype corpo = i + 8;
        const qsizetype disponibile = d.size() - corpo;
        if (id == "fmt ") {
            if (lunghezza < 16 || disponibile < 16) return std::nullopt;
            formatoDati = U16(d, corpo);
            canali = U16(d, corpo + 2);
            frequenza = U32(d, corpo + 4);
            bit = U16(d, corpo + 14);
            // 0xFFFE marks the extensible format: the real code is in the first two bytes of its
            // sub-format field, at offset 24.
            if (formatoDati == 0xFFFE && lunghezza >= 40 && disponibile >= 40)
                formatoDati = U16(d, corpo + 24);
            haFmt = true;
        } else if (id == "data") {
            // A data chunk cut short by a damaged file still gives what is there.
            campioni = d.mid(corpo, std::min<qsizetype>(lunghezza, disponibile));
            haDati = true;
        }
        if (haFmt && haDati) break;
        // Chunks are padded to an even length: a body of 5 bytes moves on by 6.
        i = corpo + qsizetype(lunghezza) + (lunghezza & 1);
    }
    if (!haFmt || !haDati || canali < 1 || canali > 8 || frequenza < 1000 || frequenza > 384000)
        return std::nullopt;
    const bool intero = formatoDati == 1 && (bit == 8 || bit == 16 || bit == 24 || bit == 32);
    const bool virgola = formatoDati == 3 && bit == 32;
    if (!intero && !virgola) return std::nullopt;
    const int byteCampione = bit / 8;
    // Drops an incomplete last frame: 11 bytes of 16-bit stereo hold 5 samples, of which 4 are
    // kept.
    const qsizetype n = campioni.size() / byteCampione / canali * canali;
    if (n == 0) return std::nullopt;

    SuonoPcm out;
    out.formato = {int(frequenza), canali};
    out.pcm.resize(n * 2);
    auto* dst = reinterpret_cast<qint16*>(out.pcm.data());
    const char* src = campioni.constData();
    for (qsizetype k = 0; k < n; ++k) {
        const char* p = src + k * byteCampione;
        qint16 v = 0;
        if (virgola) {
            const float f = qFromLittleEndian<float>(p);
            // NaN and infinities become silence, and the clamp keeps louder values within qint16:
            // 1.5 gives 32767.
            v = qint16(std::lround(std::clamp(std::isfinite(f) ? f : 0.0f, -1.0f, 1.0f) * 32767.0f));
        } else if (bit == 8) {
            // 8-bit samples are unsigned around 128: 0 gives -32768, 128 gives 0, 255 gives 32512.
            v = qint16((int(quint8(p[0])) - 128) << 8);
        } else {
            // The two most significant bytes of a little-endian sample.
            v = qFromLittleEndian<qint16>(p + byteCampione - 2);
        }
        dst[k] = v;
    }
    return out;
}

std::optional<SuonoPcm> LeggiWave(const QString& percorso) {
    QFile f(percorso);
    // The size is checked before readAll, so an oversized file is not loaded into memory.
    if (!f.open(QIODevice::ReadOnly) || f.size() > DimensioneMassima) return std::nullopt;
    return DecodificaWave(f.readAll());
}

SuonoPcm SuonoPredefinito() {
    constexpr int frequenza = 22050;
    SuonoPcm out;
    out.formato = {frequenza, 1};
    // Two notes (A5 then E5), each with a quick attack and a soft decay, then 150 ms of
    // silence so that the audio stack does not cut the end.
    const double note[2] = {880.0, 659.25};
    const int perNota = frequenza * 16 / 100;
    // 3528 samples a note and 3307 of silence: 10363 in all, or 20726 bytes.
    const int totale = perNota * 2 + frequenza * 15 / 100;
    out.pcm.resize(totale * 2);
    auto* c = reinterpret_cast<qint16*>(out.pcm.data());
    for (int k = 0; k < totale; ++k) {
        const int nota = k / perNota;
        double v = 0;
        if (nota < 2) {
            const double t = double(k % perNota) / frequenza;
            // A 5 ms linear rise times a decay that restarts with each note; at 0.16 s about 0.11
            // is left.
            const double inviluppo = std::min(1.0, t / 0.005) * std::exp(-t * 14.0);
            v = inviluppo * (std::sin(2 * std::numbers::pi * note[nota] * t) +
                             0.3 * std::sin(4 * std::numbers::pi * note[nota] * t));
        }
        // The two sines add up to at most 1.3, so dividing by it keeps the peak within 0.45 of
        // full scale.
        c[k] = qint16(std::lround(v * 0.45 * 32767 / 1.3));
    }
    return out;
}
