#pragma once
// Appending to a file that must never lose what it already holds.

#include <QByteArray>
#include <QString>

namespace File {

// Appends righe at the end of the file and flushes it to disk. A missing or empty file first
// receives inizioSeNuovo (a byte-order mark, a header row). When the file's last line has no
// line end, CR LF is put before the new lines. On any failure whatever part reached the file is
// taken away again (a file that did not exist is removed): the file stays exactly as it was.
bool AccodaSicuro(const QString& percorso, const QByteArray& inizioSeNuovo, const QByteArray& righe);

} // namespace File
