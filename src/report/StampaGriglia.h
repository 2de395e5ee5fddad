#pragma once
// Printing of the report grid as a ruled table a teacher can hand out: on every page a heading
// with the pupil's name, the title and the print date, the table's header row, the records
// that fit, and "Pagina N di M" at the foot. Positions are in layout units (1/1440 inch) from
// the top-left corner of the printable area, mapped onto the printer's own resolution.

#include <QFont>
#include <QString>
#include <QVector>
#include <functional>

class QPainter;
class QPrinter;

// What the printing needs of a grid: its cells (row 0 the header), its column widths in
// layout units, its font, and which columns hold free text that may be shortened on paper.
class GrigliaStampabile {
public:
    virtual ~GrigliaStampabile() = default;
    virtual int Rows() const = 0;
    virtual int Cols() const = 0;
    virtual QString TextMatrix(int r, int c) const = 0;
    virtual double ColWidth(int c) const = 0;
    virtual QFont Font() const = 0;
    virtual bool ColonnaDiTesto(int) const { return false; }
};

// The gap between a text and the rules around it, in layout units.
inline constexpr double SpazioTesto = 60;
// The margin kept free on every side of the sheet, in millimetres: many printers cannot print
// nearer the edge, and a PDF printed at 100 % would lose its frame.
inline constexpr double MargineMm = 10;

// What every page says above the table.
struct IntestazioneStampa {
    QString alunno;
    QString data; // the print date as text
};

inline const char* const TitoloResoconto = "Resoconto degli esercizi";

struct EsitoStampa {
    bool riuscita = false;
    bool annullata = false;
    // Pages of the whole document, and of them those printed (a page range prints fewer).
    int pagine = 0;
    int stampate = 0;
    // Why the printing failed, for the message to the user.
    QString errore;
};

// The text cut from the right, one character at a time, until its printed width in the
// painter's current font is no greater than larghezza (layout units); possibly empty.
QString TestoInColonna(QPainter& stampante, const QString& testo, double larghezza);

// The text shortened to fit larghezza as measured by misura: whole when it fits, otherwise
// cut after the last whole word that leaves room for "…" and ended by "…"; a first word too
// long for the column is cut within it. Empty when not even "…" fits.
QString TestoAccorciato(const QString& testo, double larghezza,
                        const std::function<double(const QString&)>& misura);

// The column widths on paper, given for each column the width its content needs (naturali:
// its header and widest cell), the least it should keep (minime: its header) and whether it
// may give way (cedevoli), within disponibile (the sum of the widths that the sheet allows).
// Every column gets its natural width when they all fit; otherwise only the columns that may
// give way are narrowed, as evenly as their content allows and not below their least width;
// when even that cannot fit, all are narrowed in proportion, so that no column is lost.
QVector<double> LarghezzeSuFoglio(const QVector<double>& naturali, const QVector<double>& minime,
                                  const QVector<bool>& cedevoli, double disponibile);

// Prints the grid in landscape with margins of at least MargineMm, the table in the grid's font
// name and size starting x0, y0 below the heading; the rows that do not fit on a page go on to
// the next, which starts again with the heading and the header row. When the printer is set to
// a page range only those pages are printed, numbered as in the whole document.
// avanzamento(fatte, totale), when given, is called before the first page, now and then with
// fatte 0 while the cells of a long grid are measured, and after each page printed; when it
// returns false the printing is abandoned (nothing is sent to the printer).
// Ends the document, which sends it to the printer.
EsitoStampa StampaGriglia(QPrinter& stampante, const GrigliaStampabile& griglia, double x0, double y0,
                          const IntestazioneStampa& intestazione = {},
                          const std::function<bool(int, int)>& avanzamento = {});

// The pages StampaGriglia would print for the grid on this printer (its paper and margins).
int PagineStampa(QPrinter& stampante, const GrigliaStampabile& griglia, double y0);
