#pragma once
// The settings folder tree and its notice file. Every path ends with a separator, like the
// folders of the tree on the system the program was made for.

#include <QString>
#include <QStringList>

namespace Cartelle {

// The maker's web site named in the notice file.
inline constexpr const char* SitoProduttore = "lumetra.it";

// The shared root: on Windows C:\ImpostazioniProgrammiOrsel\, elsewhere the user's data folder
// (XDG_DATA_HOME, normally ~/.local/share) + ImpostazioniProgrammiOrsel/. A school that keeps
// the pupils' data on a shared network drive, and every test, moves it with the option
// --impostazioni <cartella> or, failing that, the environment variable LUMETRA_IMPOSTAZIONI;
// the folder named takes the place of ImpostazioniProgrammiOrsel itself.
QString Radice();

inline constexpr const char* OpzioneRadice = "--impostazioni";
inline constexpr const char* VariabileRadice = "LUMETRA_IMPOSTAZIONI";

// Reads --impostazioni <cartella> (or --impostazioni=<cartella>) from the program's arguments
// and makes it the root for the rest of the run; other arguments are left alone. False, with
// an Italian message in errore, when the option has no folder.
bool LeggiArgomenti(const QStringList& argomenti, QString& errore);
// The root chosen on the command line (empty: none, the variable or the default decide).
void ImpostaRadice(const QString& cartella);
QString CartellaProgramma();        // Radice() + "Lumetra/"
QString CartellaUtenti();           // ... + "utenti/"
QString CartellaReport();           // CartellaUtenti() + "report/"
QString CartellaDati();             // ... + "dati/"
QString CartellaEsercizi(int tipo); // CartellaDati() + "esercizi/es<tipo>/", tipo 1..3
QString FileAvviso();               // Radice() + "leggimi.txt"

// The nine folders in the order in which they are tested and created.
QStringList AlberoCartelle();

// The five lines of the notice, without their line ends.
QStringList RigheAvviso();

// True when percorso names an existing file that is neither hidden, nor a system file, nor a
// folder.
bool EsisteFile(const QString& percorso);
// True when the folder exists; an empty path is false without looking.
bool EsisteCartella(const QString& percorso);

// Raised when a folder of the tree cannot be created or the notice cannot be written.
struct ErroreCartella {
    QString percorso;
    QString motivo;
    QString Messaggio() const;
};

// Creates the folder (its parent must exist), then writes the notice anew.
// Throws ErroreCartella on failure.
void CreaCartella(const QString& percorso);
// Creates every missing folder of the tree in order. Throws ErroreCartella on failure.
// With the program's folder given, an exercise folder that is created receives the exercise
// library shipped in that folder's "esercizi/es<tipo>/".
void CreaCartelle(const QString& cartellaProgramma = {});

// Copies the files of the folder sorgente into destinazione; a file whose name is already
// there (letter case ignored) is kept as it is. Failures are skipped: the library is a
// convenience, never a reason to stop. Returns the number of files copied.
int CopiaLibreria(const QString& sorgente, const QString& destinazione);

} // namespace Cartelle
