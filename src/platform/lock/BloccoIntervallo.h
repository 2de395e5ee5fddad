#pragma once
// A lock on a range of bytes of an open file that the network file systems schools share
// folders on carry to the server, so that it excludes a copy of the program on another
// computer too: open-file-description locks (fcntl F_OFD_SETLK) on Linux, which the SMB and
// NFS clients send on, LockFileEx on Windows. The range lies far beyond any data the program
// writes, so that on Windows, where such locks are mandatory, it never stands in the way of a
// reader. The system releases it when the file is closed or the process ends in any way.

#include <QString>
#include <chrono>

class QFile;

class BloccoIntervallo {
public:
    enum class Esito {
        Preso,        // this open file now holds the lock
        Occupato,     // another holder kept it for the whole wait
        NonSupportato // the file system keeps no locks: nothing is held
    };

    // Where the ranges begin: 1 TiB, far past the end of any file of the settings tree.
    static constexpr qint64 Inizio = qint64(1) << 40;

    // The range [Inizio + scostamento, Inizio + scostamento + 1) of file, which must stay open
    // for as long as the lock is held.
    explicit BloccoIntervallo(QFile& file, qint64 scostamento = 0);
    ~BloccoIntervallo();
    BloccoIntervallo(const BloccoIntervallo&) = delete;
    BloccoIntervallo& operator=(const BloccoIntervallo&) = delete;

    // Tries again and again with short sleeps until the lock is taken or attesa has passed.
    // An exclusive lock excludes every other; shared ones exclude only an exclusive one.
    Esito Prendi(std::chrono::milliseconds attesa, bool esclusivo = true);
    void Rilascia();
    bool Tenuto() const { return tenuto_; }

private:
    // One attempt without waiting.
    Esito Prova(bool esclusivo);
    QFile& file_;
    qint64 inizio_;
    bool tenuto_ = false;
};

// The wait of a save for a lock held elsewhere, before the user is told: long enough for any
// save of another computer to end, short enough for a pupil waiting at the screen.
inline constexpr std::chrono::milliseconds AttesaBlocco{8000};

// Why a save could not take its lock, in Italian, for the user.
QString MotivoBloccoOccupato();
