#pragma once
// One report record (eight lines, CR LF, Windows-1252) that varies with n, for the benchmarks
// that need large reports.

#include <QByteArray>

inline QByteArray RecordDiProva(int n) {
    return "22/12/2026 10:" + QByteArray::number(n % 60).rightJustified(2, '0') + ":00\r\nesercizio" +
           QByteArray::number(n % 97) + ".es1\r\n" + QByteArray::number(n % 9 + 1) +
           "\r\nArial 36\r\n20\r\n" + QByteArray::number(n % 21) + "\r\n" + QByteArray::number(20 - n % 21) +
           "\r\ns\xEC\r\n";
}
