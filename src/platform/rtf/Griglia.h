#pragma once
// Where the cells of a table fall in a grid of columns: every row's cell edges (\cellx) taken
// together make the columns, so that cells of different widths line up as the writer drew them,
// and merged cells (\clmgf/\clmrg, \clvmgf/\clvmrg) span the columns and rows they cover.

#include "platform/rtf/Modello.h"

#include <vector>

namespace Rtf {

struct Posto {
    int riga = 0, colonna = 0, righe = 1, colonne = 1;
    std::vector<const Cella*> celle; // the cell, then those merged into it
};

struct Griglia {
    int colonne = 0;
    std::vector<int> larghezze; // twips; empty when no row gives its edges
    Qt::Alignment allineamento = Qt::AlignLeft;
    int sinistra = 0;
    std::vector<Posto> posti;

    static Griglia Di(const Tabella& t);
};

} // namespace Rtf
