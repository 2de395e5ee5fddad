#pragma once
// Text files as the program writes and reads them: single-byte Windows-1252, every line ended
// by CR LF, and the sequential field reader used by the profile and the group exercise files.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Testo {

// Decodes Windows-1252 bytes into text.
QString DaWindows1252(const QByteArray& bytes);
// Encodes text into Windows-1252; ok is false when a character cannot be held.
QByteArray AWindows1252(const QString& text, bool* ok = nullptr);
// True when every character of text has a Windows-1252 byte.
bool RappresentabileWindows1252(const QString& text);

// Splits bytes into lines: a line ends at CR LF, at a lone CR or at a lone LF, as a line reader
// of the platform does; a last line without its end is still a line; no empty line is added
// after a final line end.
QList<QByteArray> RigheDiByte(const QByteArray& bytes);
// The same over decoded text.
QStringList Righe(const QByteArray& bytes);
// Joins lines, each followed by CR LF, encoded in Windows-1252.
QByteArray ComponiRighe(const QStringList& righe, bool* ok = nullptr);

// Reads comma-separated fields one after another, the way sequential input of the original
// platform reads them: blanks before a field are skipped; a field ends at a comma or at the end
// of its line; a field that starts with a double quote runs to the closing quote (what follows
// up to the comma or line end is dropped); an empty line is one empty field.
class LettoreCampi {
public:
    explicit LettoreCampi(const QString& testo);
    // False when the text has no field left.
    bool Prossimo(QString& campo);
    bool Finito() const;

private:
    QString testo_;
    qsizetype pos_ = 0;
};

} // namespace Testo
