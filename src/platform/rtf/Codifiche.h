#pragma once
// Character sets of RTF fonts: the code page a \fcharset stands for, and the characters that
// the symbol fonts (Symbol, Wingdings) show at the codes a document gives them.

#include <QString>

namespace Rtf {

// The code page of a font's \fcharset; 0 when the font follows the document's \ansicpg
// (\fcharset1, the default charset) or the charset is unknown.
int CodificaDaCharset(int charset);

enum class FontSimboli { Nessuno, Symbol, Wingdings };

FontSimboli TipoFontSimboli(const QString& nome, int charset);

// The character a symbol font shows for a code (a byte, or U+F0xx as Word writes it);
// the code itself when the table has nothing for it.
char16_t CarattereSimbolo(FontSimboli font, char16_t codice);

} // namespace Rtf
