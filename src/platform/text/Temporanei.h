#pragma once
// The temporary files of whole-file saves. A file is written beside its target under a name
// that tells which computer and which process writes it, then renamed over the target; so
// copies of the program on several computers sharing one folder never take each other's
// temporary file, and the clean-up at start-up can tell a save cut short by a crash from one
// another computer is making right now.
//
//   <target file name>.<computer>.<process id>.tmp      e.g. Anna.ini.aula-3.4711.tmp

#include <QString>
#include <chrono>

namespace Temporanei {

// This computer's name as it goes into the names: letters, digits and '-', lower case.
QString Macchina();
// A program that stands in for another computer in a test gives its name here.
void ImpostaMacchina(const QString& nome);

// The temporary file of this process for a save of percorso.
QString NomeTemporaneo(const QString& percorso);

// After this long a temporary file of any computer is taken for abandoned: no save lasts
// more than a few seconds.
inline constexpr std::chrono::hours Abbandonato{24};

// Removes from cartella the temporary files that are provably abandoned: those of this
// computer whose process is no longer running, and those of any computer (and those of older
// versions of the program, with a random suffix after ".ini.") not touched for longer than
// abbandonato. A file of a save that may still be going on is never removed. Returns how many
// were removed.
int RimuoviAbbandonati(const QString& cartella, std::chrono::seconds abbandonato = Abbandonato);

} // namespace Temporanei
