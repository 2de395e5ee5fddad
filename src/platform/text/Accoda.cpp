#include "platform/text/Accoda.h"

#include "platform/text/File.h"

#include <QFile>
#include <cerrno>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace File {

namespace {

// True when the path still names the file that is open. A copy that gave up its append on a
// new file removes the file while holding the lock; whoever was waiting for the lock then
// holds it on a file that no longer has a name, and must open the path again. (Windows does
// not remove a file another program has open.)
bool AncoraAlSuoPosto(QFile& file) {
#ifdef Q_OS_WIN
    Q_UNUSED(file);
    return true;
#else
    struct stat aperto {
    }, nome{};
    if (::fstat(file.handle(), &aperto) != 0) return false;
    if (::stat(QFile::encodeName(file.fileName()).constData(), &nome) != 0) return false;
    return aperto.st_dev == nome.st_dev && aperto.st_ino == nome.st_ino;
#endif
}

// Writes dati at offset dimensione and flushes it to disk; on failure takes away whatever part
// reached the file (cut back to dimensione; a file that was empty is removed, while still
// locked where the system allows it) and keeps the cause in errno.
bool ScriviInCodaORipristina(QFile& file, qint64 dimensione, const QByteArray& dati) {
    errno = 0;
    bool riuscito = file.seek(dimensione);
    if (riuscito) riuscito = file.write(dati) == dati.size() && file.error() == QFileDevice::NoError;
    if (riuscito) riuscito = SuDisco(file);
    if (riuscito) return true;
    const int codice = errno;
    const QString percorso = file.fileName();
    if (dimensione > 0) {
        file.resize(dimensione);
        SuDisco(file);
        file.close();
    } else {
#ifdef Q_OS_WIN
        file.close();
        QFile::remove(percorso);
#else
        // Removed before the lock goes with the close, so that no copy waiting for it writes
        // into a file about to lose its name.
        ::unlink(QFile::encodeName(percorso).constData());
        file.close();
#endif
    }
    errno = codice;
    return false;
}

} // namespace

EsitoAccoda AccodaBloccato(const QString& percorso, const ComponiCoda& componi,
                           std::chrono::milliseconds attesa) {
    EsitoAccoda esito;
    auto fallito = [&](int codice) {
        esito.motivo = MotivoErrore(percorso, codice);
        return esito;
    };
    if (percorso.isEmpty()) return fallito(EINVAL);
    const auto scadenza = std::chrono::steady_clock::now() + attesa;
    for (int tentativo = 0;; ++tentativo) {
        QFile file(percorso);
        errno = 0;
        if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) return fallito(errno);
        BloccoIntervallo blocco(file);
        const auto resta =
            std::max(std::chrono::milliseconds(0), std::chrono::duration_cast<std::chrono::milliseconds>(
                                                       scadenza - std::chrono::steady_clock::now()));
        if (blocco.Prendi(resta) == BloccoIntervallo::Esito::Occupato) {
            esito.motivo = MotivoBloccoOccupato();
            return esito;
        }
        // Bounded, for a path that cannot be checked at all.
        if (tentativo < 16 && !AncoraAlSuoPosto(file)) continue;
        // Measured only now: what another copy appended while this one waited is kept.
        const qint64 dimensione = file.size();
        errno = 0;
        if (!file.seek(0)) return fallito(errno);
        const std::optional<QByteArray> dati = componi(file, dimensione);
        if (!dati) return fallito(errno);
        if (dati->isEmpty()) {
            esito.riuscito = true;
            return esito;
        }
        if (!ScriviInCodaORipristina(file, dimensione, *dati)) return fallito(errno);
        esito.riuscito = true;
        return esito;
    }
}

EsitoAccoda AccodaSicuro(const QString& percorso, const QByteArray& inizioSeNuovo, const QByteArray& righe,
                         std::chrono::milliseconds attesa) {
    bool completato = false;
    EsitoAccoda esito = AccodaBloccato(
        percorso,
        [&](QFile& file, qint64 dimensione) -> std::optional<QByteArray> {
            if (dimensione == 0) return inizioSeNuovo + righe;
            char ultimo = 0;
            if (!file.seek(dimensione - 1) || file.read(&ultimo, 1) != 1) return std::nullopt;
            completato = ultimo != '\n' && ultimo != '\r';
            return completato ? "\r\n" + righe : righe;
        },
        attesa);
    esito.completato = esito.riuscito && completato;
    return esito;
}

bool LeggiTraLeAccodature(const QString& percorso, QByteArray& contenuto, std::chrono::milliseconds attesa) {
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly)) return false;
    // Not a half-written record of another computer's save; a lock never freed costs a short
    // wait only.
    BloccoIntervallo blocco(file);
    blocco.Prendi(attesa, false);
    contenuto = file.readAll();
    return file.error() == QFileDevice::NoError;
}

} // namespace File
