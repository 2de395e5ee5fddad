#pragma once
// The lock of the saves of one name of a folder (a pupil's profile and its options file),
// held on a byte range of the folder's hidden lock file ".lumetra.lck": the files it guards are
// replaced whole by a rename, so their own bytes cannot carry the lock. Names that differ only
// in letter case share the lock, as they share their files.

#include "platform/lock/BloccoIntervallo.h"

#include <QFile>
#include <QString>
#include <optional>

class BloccoNome {
public:
    BloccoNome(const QString& cartella, const QString& nome);

    // As BloccoIntervallo::Prendi. A lock file that cannot be opened (a read-only folder, a
    // folder in its place) gives NonSupportato: the save goes on without a lock and meets
    // the folder's trouble itself, with its own reason. A shared lock (a reader's) is taken
    // only where the lock file exists already.
    BloccoIntervallo::Esito Prendi(std::chrono::milliseconds attesa, bool esclusivo = true);

    static QString NomeFile() { return QStringLiteral(".lumetra.lck"); }

private:
    QFile file_;
    qint64 scostamento_;
    std::optional<BloccoIntervallo> blocco_;
};
