#pragma once
// File names in the settings tree are matched without regard to letter case, as on the
// file systems the program was made for; these helpers give that behaviour on any system.

#include <QByteArray>
#include <QString>

namespace File {

// The existing entry that names the same file as percorso when letter case is ignored in
// its last component: the exact spelling when it exists, else the first entry of the folder
// that differs only in case, else percorso itself (so that a new file is created as spelled).
QString TrovaSenzaCaso(const QString& percorso);

// Writes the whole file at once: the previous content stays intact unless the new one has
// been written completely and flushed to disk. Returns false on any failure.
bool ScriviIntero(const QString& percorso, const QByteArray& contenuto);

// Reads the whole file; false when it cannot be opened or read.
bool LeggiIntero(const QString& percorso, QByteArray& contenuto);

// True when nome can be the name of a file inside a folder on Windows and on Linux: not
// empty, no path separator, no drive prefix, not "." or "..", none of the characters that
// Windows file names cannot hold, no control character, no trailing blank or dot, and
// representable in Windows-1252.
bool NomeFileSicuro(const QString& nome);

} // namespace File
