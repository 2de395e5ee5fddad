#pragma once
// File names in the settings tree are matched without regard to letter case, as on the
// file systems the program was made for; these helpers give that behaviour on any system.

#include <QByteArray>
#include <QString>

class QFile;

namespace File {

// The existing entry that names the same file as percorso when letter case is ignored in
// its last component: the exact spelling when it exists, else the first entry of the folder
// that differs only in case, else percorso itself (so that a new file is created as spelled).
QString TrovaSenzaCaso(const QString& percorso);

// True when the system marks the file as one of its own (the system attribute of Windows);
// always false elsewhere.
bool FileDiSistema(const QString& percorso);

// Writes the whole file at once: the previous content stays intact unless the new one has
// been written completely and flushed to disk. Returns false on any failure and, when motivo
// is given, puts there why in Italian.
bool ScriviIntero(const QString& percorso, const QByteArray& contenuto, QString* motivo = nullptr);

// Flushes what was written to the open file down to the disk; false (errno set) on failure.
bool SuDisco(QFile& file);

// Why a file could not be written, in Italian, for the user: from the system's error code of
// the failed call, told apart further by what is now found at percorso.
QString MotivoErrore(const QString& percorso, int codiceErrore);

// Reads the whole file; false when it cannot be opened or read.
bool LeggiIntero(const QString& percorso, QByteArray& contenuto);

// True when nome can be the name of a file inside a folder on Windows and on Linux: not
// empty, no path separator, no drive prefix, no leading dot (hidden on Linux, so never listed
// again), no "..", none of the characters that Windows file names cannot hold, no control
// character, no trailing blank or dot, not a Windows device name, and representable in
// Windows-1252.
bool NomeFileSicuro(const QString& nome);

// True for the device names that Windows keeps for itself whatever the extension and letter
// case (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, also "con.txt" or "Lpt1.es1.bak").
bool NomeRiservato(const QString& nome);

} // namespace File
