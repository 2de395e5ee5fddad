#include "platform/lock/BloccoEsclusivo.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

#ifndef Q_OS_WIN
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Alternates tried, always in the same order, so that two copies that find the same thing in
// the lock's place end up on the same file.
constexpr int Alternative = 8;

QString Candidato(const QString& percorso, int n) {
    return n == 0 ? percorso : percorso + u'.' + QString::number(n);
}

} // namespace

BloccoEsclusivo::BloccoEsclusivo(const QString& percorso) : percorso_(percorso) {}

BloccoEsclusivo::~BloccoEsclusivo() {
#ifndef Q_OS_WIN
    if (descrittore_ >= 0) {
        // The file stays: removing it could race with a copy that is opening it right now.
        ::close(descrittore_);
    }
#endif
}

#ifndef Q_OS_WIN

bool BloccoEsclusivo::Prendi() {
    if (descrittore_ >= 0) return true;
    for (int n = 0; n < Alternative; ++n) {
        const QString candidato = Candidato(percorso_, n);
        const QByteArray nome = QFile::encodeName(candidato);
        // Not inherited by the programs this one starts (printing, sound): they would keep the
        // lock after the program ends.
        int fd = ::open(nome.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            // A folder, a link or a file this user may not open stands in the way: take it
            // away when it can be, else go on to the next alternate.
            const int errore = errno;
            const bool tolto =
                errore == EISDIR ? ::rmdir(nome.constData()) == 0 : ::unlink(nome.constData()) == 0;
            if (tolto) fd = ::open(nome.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
            if (fd < 0) continue;
        }
        struct stat info {};
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(fd);
            continue;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int errore = errno;
            ::close(fd);
            if (errore == EWOULDBLOCK) return false; // a live copy holds it
            continue;                                // no locks on this file system
        }
        // Who holds it, for a person who finds the file; the lock itself is the kernel's.
        const QByteArray chi = QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                               QSysInfo::machineHostName().toUtf8() + '\n';
        if (::ftruncate(fd, 0) == 0) {
            [[maybe_unused]] const ssize_t scritti =
                ::write(fd, chi.constData(), static_cast<size_t>(chi.size()));
        }
        descrittore_ = fd;
        usato_ = candidato;
        return true;
    }
    return true;
}

#else

bool BloccoEsclusivo::Prendi() {
    if (lockWindows_) return true;
    for (int n = 0; n < Alternative; ++n) {
        const QString candidato = Candidato(percorso_, n);
        auto lock = std::make_unique<QLockFile>(candidato);
        lock->setStaleLockTime(0);
        if (!lock->tryLock(0)) {
            // A folder or a file this user may not open stands in the way: the next alternate.
            if (lock->error() != QLockFile::LockFailedError || QFileInfo(candidato).isDir()) continue;
            // A live copy keeps its lock file open, which Windows does not let anyone remove;
            // whatever else is there (left by a copy that crashed, emptied, garbled, written on
            // another computer) is removed and the lock taken over.
            if (!lock->removeStaleLockFile() || !lock->tryLock(0)) return false;
        }
        lockWindows_ = std::move(lock);
        usato_ = candidato;
        return true;
    }
    return true;
}

#endif
