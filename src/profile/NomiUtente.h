#pragma once
// Which names a new user may take: the name becomes the file name of the user's profile
// (name + ".ini") and report (name + ".rpt"), so it must be a plain file name on Windows and
// on Linux and must never lead outside the users folder.

#include <QString>

namespace NomiUtente {

// Empty when nome can name a new user; otherwise a short Italian sentence saying why not.
QString MotivoRifiuto(const QString& nome);

} // namespace NomiUtente
