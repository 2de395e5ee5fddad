#pragma once
// Appending to a file that must never lose what it already holds, also when copies of the
// program on several computers append to the same file of a shared folder at the same moment.

#include "platform/lock/BloccoIntervallo.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

namespace File {

// What an append found at the end of the file and completed before its own lines.
struct EsitoAccoda {
    bool riuscito = false;
    // Bytes put before the new lines to end what a save cut short had left.
    bool completato = false;
    // Why it failed, in Italian, for the user.
    QString motivo;
};

// Given the file, open and locked, and its size, the bytes to append; nullopt (with errno
// set) when reading the file failed.
using ComponiCoda = std::function<std::optional<QByteArray>(QFile& file, qint64 dimensione)>;

// Opens the file at percorso (created when missing), waits at most attesa for its append lock,
// and with the lock held measures the file, asks componi for the bytes and writes them at the
// end just measured, flushed to disk. Another copy appending meanwhile, here or on another
// computer, waits for the lock, so no append ever writes over another. On any failure whatever
// part reached the file is taken away again (an empty file is removed): the file stays exactly
// as it was. A file system that keeps no locks gets the append without one.
EsitoAccoda AccodaBloccato(const QString& percorso, const ComponiCoda& componi,
                           std::chrono::milliseconds attesa = AttesaBlocco);

// Appends righe at the end of the file. A missing or empty file first receives inizioSeNuovo
// (a byte-order mark, a header row). When the file's last line has no line end, CR LF is put
// before the new lines (and completato says so).
EsitoAccoda AccodaSicuro(const QString& percorso, const QByteArray& inizioSeNuovo, const QByteArray& righe,
                         std::chrono::milliseconds attesa = AttesaBlocco);

// Reads the whole file while no append is under way: waits at most attesa for the append lock
// (shared, so readers do not wait for each other), then reads anyway. False when the file
// cannot be opened or read.
bool LeggiTraLeAccodature(const QString& percorso, QByteArray& contenuto,
                          std::chrono::milliseconds attesa = std::chrono::milliseconds(2000));

} // namespace File
