#include "platform/lock/BloccoIntervallo.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <thread>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

BloccoIntervallo::BloccoIntervallo(QFile& file, qint64 scostamento)
    : file_(file), inizio_(Inizio + scostamento) {}

BloccoIntervallo::~BloccoIntervallo() {
    Rilascia();
}

BloccoIntervallo::Esito BloccoIntervallo::Prendi(std::chrono::milliseconds attesa, bool esclusivo) {
    if (tenuto_) return Esito::Preso;
    const auto scadenza = std::chrono::steady_clock::now() + attesa;
    // Short sleeps at first, since most locks are held for a few milliseconds, then longer
    // ones, so that a long wait does not flood a file server with requests.
    auto pausa = std::chrono::milliseconds(1);
    for (;;) {
        const Esito esito = Prova(esclusivo);
        if (esito != Esito::Occupato) return esito;
        const auto ora = std::chrono::steady_clock::now();
        if (ora >= scadenza) return Esito::Occupato;
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(pausa, scadenza - ora));
        pausa = std::min(pausa * 2, std::chrono::milliseconds(25));
    }
}

#ifndef Q_OS_WIN

namespace {

bool OccupatoDaAltri(int errore) {
    return errore == EAGAIN || errore == EACCES;
}

// One fcntl request, repeated when a signal cuts it short.
int Richiesta(int fd, int comando, struct flock& f) {
    int r;
    do {
        r = ::fcntl(fd, comando, &f);
    } while (r != 0 && errno == EINTR);
    return r;
}

} // namespace

BloccoIntervallo::Esito BloccoIntervallo::Prova(bool esclusivo) {
    struct flock f {};
    f.l_type = esclusivo ? F_WRLCK : F_RDLCK;
    f.l_whence = SEEK_SET;
    f.l_start = inizio_;
    f.l_len = 1;
    // On a kernel older than open-file-description locks (EINVAL), the process's own record
    // locks, which a close of any other descriptor of the file would drop; the program keeps
    // no other descriptor of a locked file open.
    for (const int comando : {F_OFD_SETLK, F_SETLK}) {
        if (Richiesta(file_.handle(), comando, f) == 0) {
            tenuto_ = true;
            return Esito::Preso;
        }
        if (OccupatoDaAltri(errno)) return Esito::Occupato;
        if (errno != EINVAL) break;
    }
    // ENOLCK, EOPNOTSUPP and the like: a share mounted without locks.
    return Esito::NonSupportato;
}

void BloccoIntervallo::Rilascia() {
    if (!tenuto_) return;
    tenuto_ = false;
    // Closing the file has released it already, and its descriptor may now be another file's.
    if (!file_.isOpen()) return;
    struct flock f {};
    f.l_type = F_UNLCK;
    f.l_whence = SEEK_SET;
    f.l_start = inizio_;
    f.l_len = 1;
    if (::fcntl(file_.handle(), F_OFD_SETLK, &f) != 0) ::fcntl(file_.handle(), F_SETLK, &f);
}

#else

namespace {

HANDLE Maniglia(QFile& file) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()));
}

OVERLAPPED Posizione(qint64 inizio) {
    OVERLAPPED o{};
    o.Offset = static_cast<DWORD>(inizio & 0xFFFFFFFF);
    o.OffsetHigh = static_cast<DWORD>(static_cast<quint64>(inizio) >> 32);
    return o;
}

} // namespace

BloccoIntervallo::Esito BloccoIntervallo::Prova(bool esclusivo) {
    const HANDLE h = Maniglia(file_);
    if (h == INVALID_HANDLE_VALUE) return Esito::NonSupportato;
    OVERLAPPED o = Posizione(inizio_);
    const DWORD modo = LOCKFILE_FAIL_IMMEDIATELY | (esclusivo ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    if (LockFileEx(h, modo, 0, 1, 0, &o)) {
        tenuto_ = true;
        return Esito::Preso;
    }
    const DWORD errore = GetLastError();
    if (errore == ERROR_LOCK_VIOLATION || errore == ERROR_SHARING_VIOLATION || errore == ERROR_IO_PENDING)
        return Esito::Occupato;
    return Esito::NonSupportato;
}

void BloccoIntervallo::Rilascia() {
    if (!tenuto_) return;
    tenuto_ = false;
    // Closing the file has released it already, and its descriptor may now be another file's.
    if (!file_.isOpen()) return;
    OVERLAPPED o = Posizione(inizio_);
    UnlockFileEx(Maniglia(file_), 0, 1, 0, &o);
}

#endif

QString MotivoBloccoOccupato() {
    return QStringLiteral("il file è in uso da un'altra copia del programma (forse su un altro computer) "
                          "e non si è liberato in tempo.");
}
