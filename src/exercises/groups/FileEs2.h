#pragma once
// The group exercise file ".es2": the first item is "[" + target + "]", every further item
// to the end of the file one group. An item ends at a comma or at a line's end; blanks in
// front of it are skipped; double quotes are not part of it and protect a comma; an empty line
// is an empty group. Windows-1252, CR LF.

#include "exercises/recognition/Riconoscimento.h"

namespace FileEs2 {

// "[" + bersaglio + "]", CR LF, the groups as typed (one a line, CR LF between them), CR LF.
// nullopt when a character cannot be held by Windows-1252.
std::optional<QByteArray> Componi(const QString& bersaglio, const QString& gruppi);

// The definition of a file. Blanks at the end of an item are dropped. nullopt for a file with
// no item, or whose first item does not begin with "[" or is shorter than two characters.
std::optional<DefinizioneLetta> Leggi(const QByteArray& contenuto);

} // namespace FileEs2
