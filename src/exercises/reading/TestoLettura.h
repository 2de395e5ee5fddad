#pragma once
// A reading text: the groups between "#" dividers of the first line of an ".es3" file, and
// the file's bare name. Saving writes the authoring box's text as it stands, followed by CR LF.

#include <QString>
#include <vector>

struct TestoLettura {
    // Groups 0 .. UltimoGruppo, in reading order; a text always has at least one group.
    std::vector<QString> Gruppi{QString()};
    // Index of the last group: the number of "#" dividers. Every group is kept; a text of more
    // groups than the screen presents is refused when it is loaded (TroppiGruppi).
    int UltimoGruppo = 0;
    QString NomeEsercizio;
};

namespace Lettura {

// Splits one line at every "#": two dividers in a row make an empty group, a divider at the
// start or at the end an empty first or last group.
void DividiInGruppi(const QString& riga, TestoLettura& testo);

// The first line of the file, decoded from Windows-1252; empty when the file cannot be read.
// Only as much of the file as the first line needs is read, and no more than the longest text
// the screen presents: past that the line is empty and troppoLungo (when given) is set.
QString LeggiPrimaRiga(const QString& percorso, bool* troppoLungo = nullptr);

// True when a first line holds more groups than the screen presents (FileEsercizio).
bool TroppiGruppi(const QString& riga);

// The path a text named nome is saved to: the reading texts' folder + nome + ".es3".
QString PercorsoTesto(const QString& nome);

enum class EsitoSalvataggio { NomeMancante, Esistente, Problemi, Salvato };

// Saves testo (line breaks as typed, "\n") under nome: an empty name, an existing file (letter
// case ignored), a name that would lead outside the folder or that Windows-1252 cannot hold, a
// text it cannot hold and any write failure each give their outcome; an existing file is
// never overwritten.
EsitoSalvataggio SalvaTesto(const QString& nome, const QString& testo);

// The message shown for an outcome.
QString MessaggioSalvataggio(EsitoSalvataggio esito);

} // namespace Lettura
