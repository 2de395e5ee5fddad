/*
 * Saves and reads whole files, looks names up without regard to case and judges which names a file
 * may have. A save writes a temporary file beside the target, forces it to disk and renames it
 * over the target, so a failure before the rename leaves the target's content as it was. Failures
 * travel as errno values, into which the Windows rename errors are translated too, and
 * MotivoErrore turns them into a message. Later calls may overwrite errno, so the save copies it
 * before cleaning up.
 */
#include "platform/text/File.h"

#include "platform/text/Temporanei.h"
#include "platform/text/Testo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <cstdio>
#include <unistd.h>
#endif

namespace File {

bool FileDiSistema(const QString& percorso) {
#ifdef Q_OS_WIN
    const DWORD attributi =
        GetFileAttributesW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(percorso).utf16()));
    // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a missing file would
    // pass for a system file.
    return attributi != INVALID_FILE_ATTRIBUTES && (attributi & FILE_ATTRIBUTE_SYSTEM);
#else
    Q_UNUSED(percorso);
    return false;
#endif
}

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

// Works on the descriptor, below QFile's own buffer, so the caller has to flush() the QFile first.
bool SuDisco(QFile& file) {
#ifdef Q_OS_WIN
    return _commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

namespace {

// Puts the written file in the target's place in one step; errno tells why not.
bool Sostituisci(const QString& temporaneo, const QString& percorso) {
#ifdef Q_OS_WIN
    const QString da = QDir::toNativeSeparators(temporaneo), a = QDir::toNativeSeparators(percorso);
    if (MoveFileExW(reinterpret_cast<const wchar_t*>(da.utf16()), reinterpret_cast<const wchar_t*>(a.utf16()),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    // The codes are mapped to those MotivoErrore tells apart; an error without a case here becomes
    // EIO and is reported as a disk error.
    switch (GetLastError()) {
    case ERROR_ACCESS_DENIED:
        errno = EACCES;
        break;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        errno = EBUSY;
        break;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        errno = ENOENT;
        break;
    case ERROR_DISK_FULL:
        errno = ENOSPC;
        break;
    default:
        errno = EIO;
        break;
    }
    return false;
#else
    return ::rename(QFile::encodeName(temporaneo).constData(), QFile::encodeName(percorso).constData()) == 0;
#endif
}

} // namespace

bool ScriviIntero(const QString& percorso, const QByteArray& contenuto, QString* motivo) {
    auto fallito = [&](int codice) {
        if (motivo) *motivo = MotivoErrore(percorso, codice);
        return false;
    };
    // A folder in the file's place would only be found at the final rename.
    if (QFileInfo(percorso).isDir()) return fallito(EISDIR);
    // Named after this computer and this process: no other copy writes or removes it.
    const QString temporaneo = Temporanei::NomeTemporaneo(percorso);
    QFile file(temporaneo);
    QFile::remove(temporaneo); // left by an earlier save of this same process that failed
    errno = 0;
    // NewOnly fails if the name still exists, so a leftover that could not be removed stops the
    // save instead of being overwritten.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return fallito(errno);
    // The new file keeps the permissions of the one it replaces (on a shared folder, that
    // every teacher's account may write it).
    if (QFileInfo::exists(percorso)) file.setPermissions(QFile::permissions(percorso));
    errno = 0;
    // The order matters: flush() hands Qt's buffer to the system and SuDisco then forces it to the
    // disk. The chain stops at the first failure, so no later step of it overwrites the errno of
    // the one that failed.
    const bool scritto = file.write(contenuto) == contenuto.size() && file.flush() &&
                         file.error() == QFileDevice::NoError && SuDisco(file);
    const int codice = errno;
    file.close();
    if (!scritto) {
        QFile::remove(temporaneo);
        return fallito(codice);
    }
    errno = 0;
    if (!Sostituisci(temporaneo, percorso)) {
        const int errore = errno;
        // Looked up before the remove() below, which would make the file missing in any case.
        const bool tolto = !QFileInfo::exists(temporaneo);
        QFile::remove(temporaneo);
        // ENOENT from the rename can mean a missing source or a missing folder. With the folder
        // present and the temporary file gone it is the source, while MotivoErrore would blame the
        // folder.
        if (errore == ENOENT && tolto && QFileInfo(percorso).dir().exists()) {
            if (motivo)
                *motivo = QStringLiteral("un altro programma ha tolto il file provvisorio del salvataggio "
                                         "prima che fosse finito.");
            return false;
        }
        return fallito(errore);
    }
    return true;
}

// What is found at percorso is tested before the code, so a folder standing there is named even if
// the code is EACCES. A code of 0, left when a call fails without setting errno, falls through to
// the checks after the switch.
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
    case EBUSY:
        return QStringLiteral("il file è aperto in un altro programma, forse su un altro computer.");
    default:
        break;
    }
    if (info.exists() && !info.isWritable()) return QStringLiteral("il file è di sola lettura.");
    return QStringLiteral("errore del sistema durante la scrittura.");
}

// contenuto stays as it was if the file cannot be opened, but after a read error it holds whatever
// was read, so use it only when the result is true.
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
    // The length test rules out COM10 and makes base[3] valid. "Lpt1.es1.bak" gives the base LPT1,
    // whose last character is within 1 to 9; COM0 is not reserved.
    if (base.size() == 4 &&
        (base.startsWith(QStringLiteral("COM")) || base.startsWith(QStringLiteral("LPT"))))
        return base[3] >= u'1' && base[3] <= u'9';
    return false;
}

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
