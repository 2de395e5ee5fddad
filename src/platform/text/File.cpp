/*
 * Reads and replaces whole files, explains failed writes in Italian and judges file names.
 * ScriviIntero builds the new content aside and swaps it in only once all of it has been written;
 * each of its failures passes an errno value to MotivoErrore, which looks at the path itself
 * before trusting the code. TrovaSenzaCaso helps where the file system tells upper from lower
 * case, and NomeFileSicuro relies on NomeRiservato for device names.
 */
#include "platform/text/File.h"

#include "platform/text/Testo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <cerrno>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace File {

bool FileDiSistema(const QString& percorso) {
#ifdef Q_OS_WIN
    // INVALID_FILE_ATTRIBUTES has all bits set, so without the comparison a missing file would
    // count as a system file.
    const DWORD attributi =
        GetFileAttributesW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(percorso).utf16()));
    return attributi != INVALID_FILE_ATTRIBUTES && (attributi & FILE_ATTRIBUTE_SYSTEM);
#else
    Q_UNUSED(percorso);
    return false;
#endif
}

// Only the last part of the path is matched without regard to case; its folder must exist as
// spelled. An exact match wins, then the first entry in name order. With no match the path comes
// back unchanged, so the result alone does not prove that the file exists.
QString TrovaSenzaCaso(const QString& percorso) {
    QFileInfo info(percorso);
    if (info.exists()) return percorso;
    QDir cartella = info.dir();
    if (!cartella.exists()) return percorso;
    const QString nome = info.fileName();
    const QStringList voci = cartella.entryList(
        QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& voce : voci) {
        if (voce.compare(nome, Qt::CaseInsensitive) == 0) return cartella.filePath(voce);
    }
    return percorso;
}

bool ScriviIntero(const QString& percorso, const QByteArray& contenuto, QString* motivo) {
    auto fallito = [&](int codice) {
        if (motivo) *motivo = MotivoErrore(percorso, codice);
        return false;
    };
    // A folder in the file's place would only be found at the final rename.
    if (QFileInfo(percorso).isDir()) return fallito(EISDIR);
    // QSaveFile writes to a temporary file and renames it over the target in commit, so every
    // return before that leaves the old file as it was.
    QSaveFile file(percorso);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) return fallito(errno);
    // Qt's commit renames even after a failed buffered write, so the flush is checked here:
    // a truncated file must never replace the old one.
    if (file.write(contenuto) != contenuto.size() || !file.flush() || file.error() != QFileDevice::NoError) {
        // Taken before cancelWriting, whose own system calls may change errno.
        const int codice = errno;
        file.cancelWriting();
        return fallito(codice);
    }
    errno = 0;
    if (!file.commit()) return fallito(errno);
    return true;
}

// The state of the path is tested first because it gives a surer answer than the code, which may
// be 0 when Qt fails without a system error. Such a code reaches the default and ends in the
// read-only or the general message.
QString MotivoErrore(const QString& percorso, int codiceErrore) {
    const QFileInfo info(percorso);
    if (percorso.isEmpty()) return QStringLiteral("il nome del file non è valido.");
    if (info.isDir()) return QStringLiteral("al posto del file c'è una cartella con lo stesso nome.");
    if (!info.dir().exists()) return QStringLiteral("la cartella che dovrebbe contenerlo non esiste.");
    switch (codiceErrore) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return QStringLiteral("il disco è pieno.");
    case EFBIG:
        return QStringLiteral("il file ha raggiunto la dimensione massima consentita.");
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("il file o la sua cartella sono di sola lettura, oppure mancano i permessi.");
    case EISDIR:
        return QStringLiteral("al posto del file c'è una cartella con lo stesso nome.");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("la cartella che dovrebbe contenerlo non esiste.");
    case EINVAL:
    case ENAMETOOLONG:
        return QStringLiteral("il nome del file non è valido.");
    case EIO:
        return QStringLiteral("errore del disco durante la scrittura.");
    default:
        break;
    }
    if (info.exists() && !info.isWritable()) return QStringLiteral("il file è di sola lettura.");
    return QStringLiteral("errore del sistema durante la scrittura.");
}

// When the open fails contenuto keeps its old value; when a read fails it holds whatever was read,
// so use it only after true.
bool LeggiIntero(const QString& percorso, QByteArray& contenuto) {
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly)) return false;
    contenuto = file.readAll();
    return file.error() == QFileDevice::NoError;
}

bool NomeRiservato(const QString& nome) {
    static const QStringList riservati = {QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                                          QStringLiteral("NUL")};
    // Windows ignores what follows the first dot and blanks before it.
    const QString base = nome.section(u'.', 0, 0).trimmed().toUpper();
    if (riservati.contains(base)) return true;
    if (base.size() == 4 &&
        (base.startsWith(QStringLiteral("COM")) || base.startsWith(QStringLiteral("LPT"))))
        return base[3] >= u'1' && base[3] <= u'9';
    return false;
}

// Meant for a bare name, not a path: separators and the drive colon are refused. So are a leading
// dot, two dots in a row even inside ("a..b"), and a final dot or space, which Windows would drop,
// making the file's name differ from the one asked for.
bool NomeFileSicuro(const QString& nome) {
    if (nome.trimmed().isEmpty() || nome.startsWith(u'.')) return false;
    if (nome.contains(u"..")) return false;
    static const QString vietati = QStringLiteral("/\\:*?\"<>|");
    for (QChar c : nome) {
        if (c.unicode() < 32 || vietati.contains(c)) return false;
    }
    if (nome.endsWith(u' ') || nome.endsWith(u'.')) return false;
    if (NomeRiservato(nome)) return false;
    return Testo::RappresentabileWindows1252(nome);
}

} // namespace File
