#pragma once
// A reader of RTF documents into a QTextDocument, for the help documents: plain text,
// paragraphs and line breaks, tabs, the font and colour tables, sizes, bold, italic, underline,
// alignment, indents, paragraph spacing, characters in the document's code page and Unicode
// characters, hyperlink fields (shown by their result) and PNG/JPEG pictures. Destinations it
// does not know are skipped. Any input, however damaged, is read in bounded time and memory.

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace Rtf {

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
