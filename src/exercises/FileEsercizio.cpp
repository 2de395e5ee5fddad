/*
 * Normalises line breaks and trims spaces in exercise text.
 */
#include "exercises/FileEsercizio.h"

namespace FileEsercizio {

QString RigheCrLf(const QString& testo) {
    QString t = testo;
    // Pairs are reduced first, or the next step would turn each CR LF into two breaks.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    t.replace(u'\n', QStringLiteral("\r\n"));
    return t;
}

QString TogliSpazi(const QString& testo) {
    qsizetype inizio = 0, fine = testo.size();
    while (inizio < fine && testo[inizio] == u' ')
        ++inizio;
    // Stopping at inizio makes all-space text give an empty result.
    while (fine > inizio && testo[fine - 1] == u' ')
        --fine;
    return testo.mid(inizio, fine - inizio);
}

bool Vuoto(const QString& testo) {
    return TogliSpazi(testo).isEmpty();
}

} // namespace FileEsercizio
