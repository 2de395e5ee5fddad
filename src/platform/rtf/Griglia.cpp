/*
 * Places a table's cells on one shared column grid. The left edges and cell edges of defined rows
 * become column borders, and each cell spans from the border nearest its left edge to the one
 * nearest its right. Without a usable set of borders, each cell takes one column in turn. Rows
 * must be handled top to bottom, because vertical merges are recognised from what earlier rows
 * left open in each column. The places point into the table, so it must outlive the grid
 * unchanged.
 */
#include "platform/rtf/Griglia.h"

#include <algorithm>

namespace Rtf {

namespace {

constexpr int ColonneMassime = 64;
constexpr int Tolleranza = 30; // twips: edges closer than this are one

std::vector<int> BordiColonne(const Tabella& t) {
    std::vector<int> bordi;
    for (const Riga& r : t.righe) {
        if (!r.definita) continue;
        int x = r.sinistra;
        bordi.push_back(x);
        for (const Cella& c : r.celle) {
            // Edges within a row must rise, so one that doesn't is moved a twip past the last; Di
            // repeats this step to arrive at the same positions.
            x = std::max(x + 1, c.definizione.destra);
            bordi.push_back(x);
        }
    }
    std::sort(bordi.begin(), bordi.end());
    std::vector<int> uniti;
    // Distance is measured from the last edge kept: 0, 20, 40 becomes 0, 40.
    for (const int b : bordi)
        if (uniti.empty() || b - uniti.back() >= Tolleranza) uniti.push_back(b);
    return uniti;
}

// A tie goes to the right: with borders 0, 100, 200, x = 140 gives index 1 and x = 150 gives 2.
// Past the end, the last border is taken.
int Vicino(const std::vector<int>& bordi, int x) {
    const auto it = std::lower_bound(bordi.begin(), bordi.end(), x);
    if (it == bordi.end()) return int(bordi.size()) - 1;
    if (it != bordi.begin() && x - *(it - 1) < *it - x) return int(it - bordi.begin()) - 1;
    return int(it - bordi.begin());
}

} // namespace

Griglia Griglia::Di(const Tabella& t) {
    Griglia g;
    std::vector<int> bordi = BordiColonne(t);
    std::size_t piuCelle = 0;
    for (const Riga& r : t.righe)
        piuCelle = std::max(piuCelle, r.celle.size());
    const bool perBordi = bordi.size() >= 2 && int(bordi.size()) - 1 <= ColonneMassime;
    g.colonne = perBordi ? int(bordi.size()) - 1 : int(std::min<std::size_t>(piuCelle, ColonneMassime));
    if (perBordi)
        for (std::size_t i = 0; i + 1 < bordi.size(); ++i)
            g.larghezze.push_back(bordi[i + 1] - bordi[i]);
    for (const Riga& r : t.righe)
        if (r.definita) {
            g.allineamento = r.allineamento;
            g.sinistra = r.sinistra;
            break;
        }

    std::vector<int> aperti(g.colonne, -1); // the vertical merge running down each column
    for (int ri = 0; ri < int(t.righe.size()); ++ri) {
        const Riga& r = t.righe[ri];
        int colonna = 0, precedente = -1;
        int x = r.sinistra;
        for (std::size_t ci = 0; ci < r.celle.size(); ++ci) {
            const Cella& cella = r.celle[ci];
            int inizio = colonna, fine = colonna + 1;
            if (perBordi && r.definita) {
                // Never starts left of the previous cell's end, so cells in a row can't overlap
                // when edges snap to the same border.
                inizio = std::max(colonna, Vicino(bordi, x));
                x = std::max(x + 1, cella.definizione.destra);
                fine = Vicino(bordi, x);
            }
            if (fine <= inizio) fine = inizio + 1;
            if (inizio >= g.colonne) {
                // No column left: the content joins the row's last cell.
                if (precedente >= 0) g.posti[precedente].celle.push_back(&cella);
                continue;
            }
            fine = std::min(fine, g.colonne);
            if (cella.definizione.orizzontale == Unione::Seguente && precedente >= 0 &&
                g.posti[precedente].righe == 1) {
                Posto& p = g.posti[precedente];
                p.colonne = fine - p.colonna;
                p.celle.push_back(&cella);
                // The added columns share the first column's vertical merge, or its -1.
                for (int c = inizio; c < fine; ++c)
                    aperti[c] = aperti[p.colonna];
                colonna = fine;
                continue;
            }
            // A merge continues only over exactly the same columns and directly below: a place at
            // row 2 that is 3 rows high accepts row 5. Otherwise the cell gets a place of its own.
            const int a = aperti[inizio];
            if (cella.definizione.verticale == Unione::Seguente && a >= 0 && g.posti[a].colonna == inizio &&
                g.posti[a].colonna + g.posti[a].colonne == fine && g.posti[a].riga + g.posti[a].righe == ri) {
                ++g.posti[a].righe;
                g.posti[a].celle.push_back(&cella);
                colonna = fine;
                // The extended place began in a row above, so a horizontal merge in this row must
                // not widen it.
                precedente = -1;
                continue;
            }
            g.posti.push_back(Posto{ri, inizio, 1, fine - inizio, {&cella}});
            precedente = int(g.posti.size()) - 1;
            for (int c = inizio; c < fine; ++c)
                aperti[c] = cella.definizione.verticale == Unione::Prima ? precedente : -1;
            colonna = fine;
        }
        // Columns this row leaves empty end the merges running down them.
        for (int c = colonna; c < g.colonne; ++c)
            aperti[c] = -1;
    }
    return g;
}

} // namespace Rtf
