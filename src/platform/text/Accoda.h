#pragma once
// Appending to a file that must never lose what it already holds.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace File {

// Appends righe at the end of the file and flushes it to disk. A missing or empty file first
// receives inizioSeNuovo (a byte-order mark, a header row). When the file's last line has no
// line end, CR LF is put before the new lines. On any failure whatever part reached the file is
// taken away again (a file that did not exist is removed): the file stays exactly as it was.
bool AccodaSicuro(const QString& percorso, const QByteArray& inizioSeNuovo, const QByteArray& righe);

// Writes dati at offset dimensione of a file open for writing and flushes it to disk. On failure
// whatever part reached the file is taken away again (cut back to dimensione, or the file removed
// when it did not exist before) and errno keeps the cause of the failure.
bool ScriviInCodaORipristina(QFile& file, qint64 dimensione, bool esisteva, const QByteArray& dati);

} // namespace File
