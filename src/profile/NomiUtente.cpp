#include "profile/NomiUtente.h"

#include "platform/text/File.h"
#include "platform/text/Testo.h"

#include <QFile>

namespace NomiUtente {

QString MotivoRifiuto(const QString& nome) {
    if (nome.trimmed().isEmpty()) return QStringLiteral("Scrivi il nome del nuovo utente.");
    static const QString vietati = QStringLiteral("/\\:*?\"<>|");
    for (QChar c : nome) {
        if (vietati.contains(c))
            return QStringLiteral("Il nome non può contenere i caratteri \\ / : * ? \" < > |");
        if (c.unicode() < 32) return QStringLiteral("Il nome contiene un carattere non ammesso.");
    }
    if (nome.startsWith(u'.')) return QStringLiteral("Il nome non può iniziare con un punto.");
    if (nome.contains(QStringLiteral(".."))) return QStringLiteral("Il nome non può contenere \"..\".");
    if (nome.endsWith(u' ') || nome.endsWith(u'.'))
        return QStringLiteral("Il nome non può finire con uno spazio o un punto.");
    if (!Testo::RappresentabileWindows1252(nome))
        return QStringLiteral("Il nome contiene un carattere non ammesso.");
    if (File::NomeRiservato(nome)) return QStringLiteral("Questo nome è riservato dal sistema.");
    // "<nome>.opzioni.ini" holds the options of the user <nome>, not a user of its own.
    if (nome.endsWith(QStringLiteral(".opzioni"), Qt::CaseInsensitive))
        return QStringLiteral("Il nome non può finire con \".opzioni\".");
    // The longest of the user's files ("<nome>.opzioni.ini") must fit a file name of 255 bytes.
    if (QFile::encodeName(nome + QStringLiteral(".opzioni.ini")).size() > 255)
        return QStringLiteral("Il nome è troppo lungo.");
    // Whatever the checks above let through must still be a safe file name.
    if (!File::NomeFileSicuro(nome)) return QStringLiteral("Il nome contiene un carattere non ammesso.");
    return {};
}

} // namespace NomiUtente
