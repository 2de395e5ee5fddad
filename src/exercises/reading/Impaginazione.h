#pragma once
// The layout of a reading text inside its area, apart from any widget: label sizes in, label
// positions and line indices out; the one-line scrolling; the highlight around a label.
// Every length is in layout units (1/1440 inch).

#include <QRectF>
#include <QString>
#include <vector>

namespace Lettura {

struct Etichetta {
    double left = 0;
    // Where the layout put the label; scrolling does not change it (see TopMostrato).
    double top = 0;
    double width = 0;
    double height = 0;
    // The text line the label was laid out on; -1 for a label that holds no group.
    int riga = -1;
    // The label holds a group of the text.
    bool visibile = false;
};

// The label's top once righeScorse lines have scrolled away: every scroll moves each label of
// a later line up by two of its heights, so a label of line r has moved min(r, righeScorse)
// times. Reading it this way, a scroll costs the same whatever the length of the text.
double TopMostrato(const Etichetta& etichetta, int righeScorse);
// The label is shown: it holds a group and its line has not scrolled away.
bool Mostrata(const Etichetta& etichetta, int righeScorse);

// The caption of a group: one blank each side, in upper case (tipoCarattere 0), lower case
// (1) or as written (2).
QString Didascalia(const QString& gruppo, int tipoCarattere);

// Lays labels 0 .. ultimo out side by side from the top left corner of an area of the given
// width: a label that reaches or passes the right edge starts a new line, even when it is the
// first of its line (which then stays empty); lines are two label heights apart. Labels past
// ultimo are hidden and hold no line. Widths and heights must be filled in.
void Impagina(std::vector<Etichetta>& etichette, int ultimo, double larghezzaArea);

// The lowest top a highlighted label may have before the text scrolls: the area's height less
// 1.5 times the first label's top less the highlight's height, to the nearest whole number
// (halves to even).
int LimiteScorrimento(double altezzaArea, double topPrimaEtichetta, double altezzaEvidenziatura);

// Called before the highlight moves to label corrente: when that label's top has reached the
// limit, the first visible line (righeScorse) scrolls away and every later line moves up by two
// label heights (righeScorse counts it; TopMostrato and Mostrata give the new places). The
// line being read is never scrolled away, however small the area. Returns true when the text
// scrolled.
bool Scorri(const std::vector<Etichetta>& etichette, int corrente, int& righeScorse, double altezzaArea,
            double altezzaEvidenziatura);

// The index of the first label of line riga (labels are laid out in order, line after line), or
// the number of labels when no label is on that line or later.
int PrimaDellaRiga(const std::vector<Etichetta>& etichette, int ultimo, int riga);

// The highlight around a label where it is shown, for a border of spessore: 2 * spessore outside
// each edge.
QRectF Evidenziatura(const Etichetta& etichetta, int righeScorse, int spessore);

} // namespace Lettura
