/*
 * Reads exercise files under a size limit and tidies their text. Both readers empty their output
 * first and leave it empty unless they return Letto, so a partial read never reaches the caller.
 */
#include "exercises/FileEsercizio.h"

#include <QFile>
#include <QFileInfo>

namespace FileEsercizio {

EsitoLettura LeggiPrimaRiga(const QString& percorso, qint64 massimo, QByteArray& riga) {
    riga.clear();
    QFile file(percorso);
    if (!QFileInfo(percorso).isFile() || !file.open(QIODevice::ReadOnly)) return EsitoLettura::Illeggibile;
    constexpr qint64 Blocco = 64 * 1024;
    for (;;) {
        const QByteArray blocco = file.read(Blocco);
        // An empty block means either the end of the file or a read error; the check after the
        // loop tells them apart. An empty file is Letto with an empty line.
        if (blocco.isEmpty()) break;
        qsizetype fine = 0;
        while (fine < blocco.size() && blocco[fine] != '\r' && blocco[fine] != '\n')
            ++fine;
        // Checked before appending, so riga never outgrows massimo. Line ends are not counted.
        if (riga.size() + fine > massimo) {
            riga.clear();
            return EsitoLettura::TroppoGrande;
        }
        riga += blocco.left(fine);
        if (fine < blocco.size()) break;
    }
    if (file.error() != QFileDevice::NoError) {
        riga.clear();
        return EsitoLettura::Illeggibile;
    }
    return EsitoLettura::Letto;
}

EsitoLettura LeggiIntero(const QString& percorso, qint64 massimo, QByteArray& contenuto) {
    contenuto.clear();
    const QFileInfo info(percorso);
    if (!info.isFile()) return EsitoLettura::Illeggibile;
    if (info.size() > massimo) return EsitoLettura::TroppoGrande;
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly)) return EsitoLettura::Illeggibile;
    // One byte more than allowed tells a file that has grown since it was measured.
    contenuto = file.read(massimo + 1);
    if (file.error() != QFileDevice::NoError) {
        contenuto.clear();
        return EsitoLettura::Illeggibile;
    }
    if (contenuto.size() > massimo) {
        contenuto.clear();
        return EsitoLettura::TroppoGrande;
    }
    return EsitoLettura::Letto;
}

QString RigheCrLf(const QString& testo) {
    QString t = testo;
    // Pairs are folded first, or each would end up as two line ends: "a\r\nb\rc" becomes
    // "a\nb\nc", then "a\r\nb\r\nc".
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    t.replace(u'\n', QStringLiteral("\r\n"));
    return t;
}

// Strips blanks only: tabs and line ends stay, unlike with trimmed().
QString TogliSpazi(const QString& testo) {
    qsizetype inizio = 0, fine = testo.size();
    while (inizio < fine && testo[inizio] == u' ')
        ++inizio;
    while (fine > inizio && testo[fine - 1] == u' ')
        --fine;
    return testo.mid(inizio, fine - inizio);
}

bool Vuoto(const QString& testo) {
    return TogliSpazi(testo).isEmpty();
}

} // namespace FileEsercizio
