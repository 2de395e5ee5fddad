#include "platform/rtf/Metafile.h"

#include <QtEndian>

namespace Rtf {

namespace {

quint32 U32(const QByteArray& d, qsizetype i) {
    return i >= 0 && i + 4 <= d.size() ? qFromLittleEndian<quint32>(d.constData() + i) : 0;
}

quint16 U16(const QByteArray& d, qsizetype i) {
    return i >= 0 && i + 2 <= d.size() ? qFromLittleEndian<quint16>(d.constData() + i) : 0;
}

QByteArray Wmf(const QByteArray& d) {
    qsizetype i = U32(d, 0) == 0x9AC6CDD7u ? 22 : 0; // the placeable header
    i += qsizetype(U16(d, i + 2)) * 2;               // the metafile header, in 16-bit words
    QByteArray migliore;
    while (i + 6 <= d.size()) {
        const qsizetype lunghezza = qsizetype(U32(d, i)) * 2;
        const quint16 funzione = U16(d, i + 4);
        if (lunghezza < 6 || funzione == 0) break; // damaged, or the end record
        qsizetype parametri = -1;
        if (funzione == 0x0F43)
            parametri = 22; // META_STRETCHDIB
        else if (funzione == 0x0B41)
            parametri = 20; // META_DIBSTRETCHBLT
        else if (funzione == 0x0940)
            parametri = 16; // META_DIBBITBLT
        if (parametri >= 0) {
            const qsizetype inizio = i + 6 + parametri;
            const qsizetype fine = std::min(i + lunghezza, d.size());
            if (fine - inizio > migliore.size()) migliore = d.mid(inizio, fine - inizio);
        }
        i += lunghezza;
    }
    return migliore;
}

QByteArray Emf(const QByteArray& d) {
    constexpr quint32 StretchDiBits = 81;
    qsizetype i = 0;
    QByteArray migliore;
    while (i + 8 <= d.size()) {
        const quint32 tipo = U32(d, i);
        const qsizetype lunghezza = U32(d, i + 4);
        if (lunghezza < 8 || tipo == 14) break; // damaged, or EMR_EOF
        if (tipo == StretchDiBits && lunghezza >= 80) {
            const qsizetype bmi = U32(d, i + 48), nBmi = U32(d, i + 52);
            const qsizetype bit = U32(d, i + 56), nBit = U32(d, i + 60);
            if (bmi + nBmi <= lunghezza && bit + nBit <= lunghezza && i + lunghezza <= d.size() &&
                nBmi + nBit > migliore.size())
                migliore = d.mid(i + bmi, nBmi) + d.mid(i + bit, nBit);
        }
        i += lunghezza;
    }
    return migliore;
}

} // namespace

QByteArray BitmapDelMetafile(const QByteArray& dati, bool enhanced) {
    return enhanced ? Emf(dati) : Wmf(dati);
}

} // namespace Rtf
