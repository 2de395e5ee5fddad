#pragma once
// A reader of RTF documents into a QTextDocument, for the help documents: plain text,
// paragraphs and line breaks, tabs, the font and colour tables, sizes, bold, italic, underline,
// alignment, indents, paragraph spacing, characters in the code page of the document or of its
// fonts (Windows, Mac, symbol fonts) and Unicode characters, hyperlink fields (shown by their
// result), tables (QTextTable, nested and merged cells), lists (QTextList), footnotes and
// endnotes gathered after the text, pictures (PNG, JPEG, bitmaps; a box of the picture's size
// for those it cannot draw), pictures and text boxes of shapes. Destinations it does not know
// are skipped. Any input, however damaged, is read in bounded time and memory.

#include <QByteArray>
#include <QString>
#include <QTextFormat>

class QTextDocument;

namespace Rtf {

// The block property that marks the first paragraph of each note after the text; its value is
// the note's mark ("1", "i", "*"), empty for a note with a mark of the writer's own.
constexpr int ProprietaNota = QTextFormat::UserProperty + 0x7254;

// Replaces the document's content with the RTF data. False, with the document left empty,
// when the data does not start as an RTF document ("{\rtf").
bool LeggiRtf(const QByteArray& dati, QTextDocument& documento);

enum class Esito { Caricato, Mancante, Illeggibile };

// Reads the file into the document. Mancante: no such file; Illeggibile: it cannot be read
// or is not RTF (the document is then empty).
Esito CaricaFileRtf(const QString& percorso, QTextDocument& documento);

// Replaces the document's content with a short notice, in a readable size.
void MostraAvviso(QTextDocument& documento, const QString& testo);

} // namespace Rtf
