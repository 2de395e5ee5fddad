#pragma once
// An exclusive lock on a file that lasts exactly as long as the process that holds it: the
// system releases it when the process ends in any way (crash, kill, log-out), so whatever a
// dead copy left on disk (an empty file, half-written content, another host's name, a folder
// in the lock's place) never blocks a later start. Two live copies still exclude each other.

#include <QString>
#include <memory>

class QLockFile;

class BloccoEsclusivo {
public:
    explicit BloccoEsclusivo(const QString& percorso);
    ~BloccoEsclusivo();
    BloccoEsclusivo(const BloccoEsclusivo&) = delete;
    BloccoEsclusivo& operator=(const BloccoEsclusivo&) = delete;

    // True when this process now holds the lock; false only when a live process holds it.
    // When neither the file nor any of its alternates can be used at all the start is not
    // refused either (true, without a lock).
    bool Prendi();
    // The file actually locked: the given one, or an alternate beside it when something
    // that cannot be a lock file stands in its place. Empty while nothing is held.
    QString PercorsoUsato() const { return usato_; }

private:
    QString percorso_;
    QString usato_;
    int descrittore_ = -1;
    std::unique_ptr<QLockFile> lockWindows_;
};
