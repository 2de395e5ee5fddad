// Tables as RTF writes them: paragraphs marked \intbl (\itap for the level of nesting), cells
// ended by \cell or \nestcell, rows ended by \row or \nestrow, each row described by \trowd and
// one \cellx per cell, before or after its cells.
#include "platform/rtf/Lettore.h"

#include <algorithm>

namespace Rtf {

namespace {

// Cells of one row beyond this share the last one, so that a damaged file cannot make a table
// of a million columns.
constexpr std::size_t CelleMassime = 64;
// Bounds both the open tables of a container and the row definitions kept, one for each level.
constexpr int LivelliMassimi = 16;

} // namespace

// Gives the row definition for the current nesting level, adding entries as needed. Outside a
// table the depth is raised to 1, so a row described before its first cell paragraph still has a
// place.
DefinizioneRiga& Lettore::DefinizioneCorrente() {
    const int livello = std::clamp(Profondita(), 1, LivelliMassimi);
    if (static_cast<int>(righe_.size()) < livello) righe_.resize(livello);
    return righe_[livello - 1];
}

// Returns true when the word belongs to tables, even if nothing is done with it: other words
// starting with tr, cl or brdr are taken and ignored.
bool Lettore::ParolaTabella(const QByteArray& w, bool haParametro, int p) {
    if (w == "cell") {
        FinisciCella(1);
        return true;
    }
    if (w == "nestcell") {
        // A nested cell is at least at level 2, even where the paragraph gives a lower depth.
        FinisciCella(std::max(2, Profondita()));
        return true;
    }
    if (w == "row") {
        FinisciRiga(1);
        return true;
    }
    if (w == "nestrow") {
        FinisciRiga(std::max(2, Profondita()));
        return true;
    }
    if (!w.startsWith("tr") && !w.startsWith("cl") && !w.startsWith("brdr") && w != "cellx" && w != "box")
        return false;
    DefinizioneRiga& r = DefinizioneCorrente();
    DefinizioneCella& c = r.prossima;
    // The width of the side that the border words now refer to, or null when they do not concern a
    // cell.
    const auto lato = [&]() -> double* {
        switch (r.bordo) {
        case 1:
            return &c.bordi.sopra;
        case 2:
            return &c.bordi.sinistra;
        case 3:
            return &c.bordi.sotto;
        case 4:
            return &c.bordi.destra;
        default:
            return nullptr;
        }
    };
    if (w == "trowd") {
        // Assigned in place, so c still refers to the cell being described, now empty.
        r = DefinizioneRiga{};
    } else if (w == "cellx") {
        // The cell's properties come before its \cellx, which stores what c has gathered and
        // clears it for the next cell.
        c.destra = std::clamp(p, -31680, 31680 * 4);
        if (r.celle.size() < CelleMassime) r.celle.push_back(c);
        c = DefinizioneCella{};
        r.bordo = 0;
    } else if (w == "trleft") {
        r.sinistra = std::clamp(p, -31680, 31680);
    } else if (w == "trqc") {
        r.allineamento = Qt::AlignHCenter;
    } else if (w == "trqr") {
        r.allineamento = Qt::AlignRight;
    } else if (w == "trql") {
        r.allineamento = Qt::AlignLeft;
    } else if (w == "clmgf") {
        c.orizzontale = Unione::Prima;
    } else if (w == "clmrg") {
        c.orizzontale = Unione::Seguente;
    } else if (w == "clvmgf") {
        c.verticale = Unione::Prima;
    } else if (w == "clvmrg") {
        c.verticale = Unione::Seguente;
    } else if (w == "clcbpat") {
        // Index 0 or one outside the colour table leaves the shading unchanged.
        if (p > 0 && p < static_cast<int>(colori_.size())) c.sfondo = colori_[p];
    } else if (w == "clvertalc") {
        c.verticaleAllineamento = Qt::AlignVCenter;
    } else if (w == "clvertalb") {
        c.verticaleAllineamento = Qt::AlignBottom;
    } else if (w == "clbrdrt" || w == "clbrdrl" || w == "clbrdrb" || w == "clbrdrr") {
        r.bordo = w == "clbrdrt" ? 1 : w == "clbrdrl" ? 2 : w == "clbrdrb" ? 3 : 4;
        if (double* b = lato()) *b = 1;
    } else if (w.startsWith("trbrdr") || w == "box") {
        // The border words that follow describe the row or a box, so they must not change the last
        // cell side named.
        r.bordo = 0;
    } else if (w == "brdrnone" || w == "brdrnil" || w == "brdrtbl") {
        if (double* b = lato()) *b = 0;
    } else if (w == "brdrw") {
        // Twips to pixels, kept between 1 and 8: 30 gives 2, 300 gives 8. A side already set to
        // none stays without a line.
        if (double* b = lato(); b && *b > 0 && haParametro) *b = std::clamp(p / 15.0, 1.0, 8.0);
    }
    return true;
}

// Opens or closes tables until exactly that many are open, then returns the list where blocks of
// that depth belong. Going from 3 to 1 closes the innermost first, so each ends up in the open
// cell of the one around it.
std::vector<Blocco>& Lettore::Colloca(Contenitore& c, int profondita) {
    const std::size_t d = static_cast<std::size_t>(std::clamp(profondita, 0, LivelliMassimi));
    while (c.tabelle.size() > d)
        ChiudiTabella(c);
    while (c.tabelle.size() < d)
        c.tabelle.emplace_back();
    return d == 0 ? *c.blocchi : c.tabelle.back().cella.blocchi;
}

void Lettore::ChiudiTabella(Contenitore& c) {
    TabellaAperta t = std::move(c.tabelle.back());
    c.tabelle.pop_back();
    // A table the file leaves without its last \row keeps the cells it has.
    if (!t.cella.blocchi.empty()) t.riga.celle.push_back(std::move(t.cella));
    if (!t.riga.celle.empty()) t.tabella.righe.push_back(std::move(t.riga));
    if (t.tabella.righe.empty()) return;
    // The table is already off the stack, so back() is now the one around it. A table without rows
    // has been dropped above.
    std::vector<Blocco>& dove = c.tabelle.empty() ? *c.blocchi : c.tabelle.back().cella.blocchi;
    dove.push_back(Blocco{Paragrafo{}, std::make_unique<Tabella>(std::move(t.tabella))});
}

void Lettore::FinisciCella(int profondita) {
    FinisciParagrafo(profondita);
    Contenitore& c = contenitori_.back();
    // FinisciParagrafo must have left a table open here.
    TabellaAperta& t = c.tabelle.back();
    if (t.riga.celle.size() < CelleMassime) {
        t.riga.celle.push_back(std::move(t.cella));
    } else {
        // The blocks of a 65th cell are added to the 64th, so the text is kept.
        std::vector<Blocco>& ultima = t.riga.celle.back().blocchi;
        for (Blocco& b : t.cella.blocchi)
            ultima.push_back(std::move(b));
    }
    t.cella = Cella{};
}

void Lettore::FinisciRiga(int profondita) {
    Scrivi();
    Contenitore& c = contenitori_.back();
    // Text between the last cell mark and the row mark is kept as a paragraph; with no text the
    // paragraph is reset, so its properties do not pass to what follows.
    if (!c.paragrafo.pezzi.empty())
        FinisciParagrafo(profondita);
    else
        c.paragrafo = Paragrafo{};
    Colloca(c, profondita);
    TabellaAperta& t = c.tabelle.back();
    // Blocks left without a cell mark become one more cell.
    if (!t.cella.blocchi.empty()) t.riga.celle.push_back(std::move(t.cella));
    t.cella = Cella{};
    const int livello = std::clamp(profondita, 1, LivelliMassimi);
    if (static_cast<int>(righe_.size()) >= livello) {
        const DefinizioneRiga& def = righe_[livello - 1];
        // Matched by position only now, which is why the description may come before or after the
        // cells. With three cells and two definitions the third keeps the default one. The
        // definition stays in righe_, so a next row without \trowd uses it again.
        for (std::size_t i = 0; i < t.riga.celle.size() && i < def.celle.size(); ++i)
            t.riga.celle[i].definizione = def.celle[i];
        t.riga.allineamento = def.allineamento;
        t.riga.sinistra = def.sinistra;
        t.riga.definita = !def.celle.empty();
    }
    if (!t.riga.celle.empty()) t.tabella.righe.push_back(std::move(t.riga));
    t.riga = Riga{};
}

} // namespace Rtf
