/*
 * Adds bytes to the end of a file so that the append either happens whole or leaves no trace.
 * AccodaSicuro records whether the file existed and how long it was, then prepares one block;
 * ScriviInCodaORipristina writes it at that old end, forces it to disk and uses the same two facts
 * to undo a failure.
 */
#include "platform/text/Accoda.h"

#include <QFile>
#include <cerrno>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace File {

namespace {

bool SuDisco(QFile& file) {
#ifdef Q_OS_WIN
    return _commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

} // namespace

bool AccodaSicuro(const QString& percorso, const QByteArray& inizioSeNuovo, const QByteArray& righe) {
    // Must come before the open: ReadWrite creates a missing file, and the undo would then keep an
    // empty one.
    const bool esisteva = QFile::exists(percorso);
    QFile file(percorso);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) return false;
    const qint64 dimensione = file.size();
    QByteArray dati;
    if (dimensione == 0) {
        dati = inizioSeNuovo;
    } else {
        char ultimo = 0;
        if (!file.seek(dimensione - 1) || file.read(&ultimo, 1) != 1) return false;
        // A file ending in "a;b" gets CR LF first; one ending in a lone CR or LF gets nothing.
        if (ultimo != '\n' && ultimo != '\r') dati = "\r\n";
    }
    dati += righe;
    return ScriviInCodaORipristina(file, dimensione, esisteva, dati);
}

bool ScriviInCodaORipristina(QFile& file, qint64 dimensione, bool esisteva, const QByteArray& dati) {
    errno = 0;
    bool riuscito = file.seek(dimensione);
    if (riuscito) riuscito = file.write(dati) == dati.size() && file.error() == QFileDevice::NoError;
    if (riuscito) riuscito = SuDisco(file);
    if (riuscito) return true;
    // Saved because the resize, flush, close or removal below can overwrite errno.
    const int codice = errno;
    if (esisteva) {
        file.resize(dimensione);
        SuDisco(file);
        file.close();
    } else {
        const QString percorso = file.fileName();
        file.close();
        QFile::remove(percorso);
    }
    errno = codice;
    return false;
}

} // namespace File
