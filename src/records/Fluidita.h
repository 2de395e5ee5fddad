#pragma once
// Reading fluency: the syllables and words of the groups a pupil read, as Italian reading
// assessment counts them. Syllables come from the hyphenation dictionary the program divides
// texts with; in a text already divided into syllables each group is one syllable, and the
// words cannot be told apart (the dividers replaced the blanks between them).

#include "records/Prova.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace Lettura {
class Sillabatore;
}

struct ConteggioGruppo {
    int sillabe = 0;
    std::optional<int> parole; // empty in a text divided into syllables
};

namespace Fluidita {

// True when no group holds a blank and none has more than one syllable: the text was divided
// into syllables (or is made of words of one syllable, where both counts agree).
bool DivisoInSillabe(const QStringList& gruppi, const Lettura::Sillabatore& sillabatore);

// The counts of each group, in order; empty when the dictionary is not loaded.
std::vector<ConteggioGruppo> Conta(const QStringList& gruppi, const Lettura::Sillabatore& sillabatore);

// Gives the groups of a reading their counts, unless they carry them already (from the log).
// Without a loaded dictionary nothing changes.
void Completa(std::vector<Prova>& gruppiLetti, const Lettura::Sillabatore* sillabatore);

} // namespace Fluidita
