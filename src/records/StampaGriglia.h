#pragma once
// Printing of the report grid as a ruled table: a frame, a rule between rows and between
// columns, every text cut to its column. Positions are in layout units (1/1440 inch) from the
// top-left corner of the printable area, mapped onto the printer's own resolution.

#include <QFont>
#include <QString>
#include <QVector>

class QPainter;
class QPrinter;

// What the printing needs of a grid: its cells (row 0 the header), its column widths in
// layout units and its font.
class GrigliaStampabile {
public:
    virtual ~GrigliaStampabile() = default;
    virtual int Rows() const = 0;
    virtual int Cols() const = 0;
    virtual QString TextMatrix(int r, int c) const = 0;
    virtual double ColWidth(int c) const = 0;
    virtual QFont Font() const = 0;
};

// The gap between a text and the rules around it, in layout units.
inline constexpr double SpazioTesto = 60;

struct EsitoStampa {
    bool riuscita = false;
    int pagine = 0;
    // Why the printing failed, for the message to the user.
    QString errore;
};

// The text cut from the right, one character at a time, until its printed width in the
// painter's current font is no greater than larghezza (layout units); possibly empty.
QString TestoInColonna(QPainter& stampante, const QString& testo, double larghezza);

// The column widths on paper: the grid's own, or, when the table would run past the right
// edge of a sheet larghezzaFoglio wide (layout units), all narrowed in proportion so that it
// fits and no column is lost.
QVector<double> LarghezzeSuFoglio(const GrigliaStampabile& griglia, double x0, double larghezzaFoglio);

// Prints the grid in landscape with the grid's font name and size: the header row, then one
// row per record, each one text line high plus SpazioTesto above and below. Rows that do not
// fit on a page go on to the next one, which starts again with the header row at y0; every
// page has its own closed frame. Columns as LarghezzeSuFoglio gives them. Ends the document, which sends it
// to the printer.
EsitoStampa StampaGriglia(QPrinter& stampante, const GrigliaStampabile& griglia, double x0, double y0);
