/*
 * Converts a letter exercise between the authoring texts and the bytes of its file. Componi builds
 * one string and encodes it; Leggi decodes the first line and splits it by position, so "[b]bdb"
 * gives the target b and the stimuli b, d, b.
 */
#include "exercises/letters/FileEs1.h"

#include "exercises/FileEsercizio.h"
#include "platform/text/Testo.h"

#include <QHash>

namespace FileEs1 {

std::optional<QByteArray> Componi(const QString& bersaglio, const QString& stimoli) {
    const QString riga = u'[' + bersaglio + u']' +
                         FileEsercizio::TogliSpazi(FileEsercizio::RigheCrLf(stimoli)) +
                         QStringLiteral("\r\n");
    bool ok = false;
    const QByteArray byte = Testo::AWindows1252(riga, &ok);
    if (!ok) return std::nullopt;
    return byte;
}

std::optional<DefinizioneLetta> Leggi(const QByteArray& contenuto) {
    const QList<QByteArray> righe = Testo::RigheDiByte(contenuto);
    if (righe.isEmpty()) return std::nullopt;
    const QString riga = Testo::DaWindows1252(righe.first());
    // The size test comes first so that the indexing and the reserve below stay in range; "[b]"
    // alone passes and gives no stimuli.
    if (riga.size() < 3 || riga[0] != u'[' || riga[2] != u']') return std::nullopt;
    DefinizioneLetta d;
    d.Bersaglio = riga.mid(1, 1);
    // Equal letters share one string: a stimulus costs the list's entry and nothing more.
    QHash<QChar, QString> lettere;
    d.Stimoli.reserve(riga.size() - 3);
    for (qsizetype i = 3; i < riga.size(); ++i) {
        // A stored string holds one character, so an empty one means the letter was just inserted.
        QString& s = lettere[riga[i]];
        if (s.isEmpty()) s = QString(riga[i]);
        d.Stimoli << s;
    }
    return d;
}

} // namespace FileEs1
