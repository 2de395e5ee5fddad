#pragma once
// What save n of the kill test writes, known to the saving program and to the test alike.

#include "profile/PerIni.h"

#include <QByteArray>

namespace Interruzioni {

// 1 to 4 records of 8 cells; long enough that a save spans more than one page of the disk
// cache, so a kill can cut it in the middle.
inline int RecordInSalvataggio(long n) {
    return 1 + static_cast<int>(n % 4);
}

inline QByteArray Cella(long n, int record, int colonna) {
    QByteArray c = "s" + QByteArray::number(static_cast<qlonglong>(n)) + "r" + QByteArray::number(record) +
                   "c" + QByteArray::number(colonna) + " ";
    // Some cells empty, as the reading exercise leaves columns 5 and 6.
    if ((colonna == 5 || colonna == 6) && n % 3 == 0) return {};
    return c + QByteArray(300 + static_cast<int>((n * 7 + colonna * 13) % 400), 'a' + colonna);
}

inline QByteArray RecordDelSalvataggio(long n) {
    QByteArray out;
    for (int r = 0; r < RecordInSalvataggio(n); ++r)
        for (int c = 0; c < 8; ++c)
            out += Cella(n, r, c) + "\r\n";
    return out;
}

inline ProfiloUtente ProfiloDelSalvataggio(long n) {
    ProfiloUtente p;
    p.SalvaUtente = n % 2 == 0;
    p.NomeFont = QStringLiteral("Carattere %1").arg(n);
    p.Velocita = static_cast<int16_t>(4 + n % 13);
    p.ColoreSfondo = static_cast<double>(n % 16777216);
    p.TonoVoce = static_cast<int16_t>(50 + n % 351);
    // Never the defaults, so that every save writes the options file too.
    p.Presentazione = {static_cast<int16_t>(1 + n % 49), static_cast<int16_t>(1 + n % 149)};
    return p;
}

} // namespace Interruzioni
