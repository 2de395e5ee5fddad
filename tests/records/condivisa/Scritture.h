#pragma once
// What append n of one computer writes in the shared-folder test, known to the appending
// program and to the test alike: records and log rows of varied sizes that say whose they are,
// and a profile whose options can be told from its eighteen lines.

#include "profile/PerIni.h"

#include <QByteArray>
#include <QString>

namespace Condivisa {

inline quint32 Mescola(const QByteArray& macchina, long n, int cosa) {
    quint32 h = 2166136261u;
    for (const char c :
         macchina + '/' + QByteArray::number(static_cast<qlonglong>(n)) + '/' + QByteArray::number(cosa)) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

// 1 to 3 records; cells from a few bytes to over a kilobyte, a few of them empty.
inline int Record(const QByteArray& macchina, long n) {
    return 1 + static_cast<int>(Mescola(macchina, n, 0) % 3);
}

inline QByteArray Cella(const QByteArray& macchina, long n, int record, int colonna) {
    const quint32 h = Mescola(macchina, n, 1 + record * 8 + colonna);
    if (colonna == 6 && h % 5 == 0) return {};
    return macchina + '|' + QByteArray::number(static_cast<qlonglong>(n)) + '|' + QByteArray::number(record) +
           '|' + QByteArray::number(colonna) + '|' + QByteArray(static_cast<int>(h % 1200), 'a' + colonna);
}

inline QByteArray RecordDi(const QByteArray& macchina, long n) {
    QByteArray out;
    for (int r = 0; r < Record(macchina, n); ++r)
        for (int c = 0; c < 8; ++c)
            out += Cella(macchina, n, r, c) + "\r\n";
    return out;
}

// 1 to 5 rows of the per-answer log.
inline int Righe(const QByteArray& macchina, long n) {
    return 1 + static_cast<int>(Mescola(macchina, n, 100) % 5);
}

inline QByteArray Riga(const QByteArray& macchina, long n, int riga) {
    return macchina + ';' + QByteArray::number(static_cast<qlonglong>(n)) + ';' + QByteArray::number(riga) +
           ';' + QByteArray(static_cast<int>(Mescola(macchina, n, 200 + riga) % 700), 'z');
}

inline QByteArray RigheDi(const QByteArray& macchina, long n) {
    QByteArray out;
    for (int r = 0; r < Righe(macchina, n); ++r)
        out += Riga(macchina, n, r) + "\r\n";
    return out;
}

// The font's name says which save it is; the spacings follow from it.
inline ProfiloUtente ProfiloDi(const QByteArray& macchina, long n) {
    ProfiloUtente p;
    p.NomeFont = QString::fromLatin1(macchina + ' ' + QByteArray::number(static_cast<qlonglong>(n)));
    const quint32 h = Mescola(macchina, n, 300);
    p.Presentazione = {static_cast<int16_t>(1 + h % 49), static_cast<int16_t>(1 + (h >> 8) % 149)};
    return p;
}

// True when the spacings are those saved with the font's save.
inline bool Coerente(const ProfiloUtente& p) {
    const qsizetype spazio = p.NomeFont.lastIndexOf(u' ');
    if (spazio < 0) return false;
    const ProfiloUtente atteso =
        ProfiloDi(p.NomeFont.left(spazio).toLatin1(), p.NomeFont.mid(spazio + 1).toLong());
    return atteso.Presentazione == p.Presentazione;
}

} // namespace Condivisa
