/*
 * Prints a grid as a ruled table on landscape pages, repeating the grid's row 0 at the top of each
 * one. Positions are kept in layout units and converted to device pixels only when drawing,
 * separately for each direction. StampaGriglia sets the font before anything is measured, because
 * widths are taken with the painter's current font; it then gets the column widths from
 * LarghezzeSuFoglio and has TestoInColonna cut each text to its column. A failure is returned as
 * an Italian message in EsitoStampa.
 */
#include "records/StampaGriglia.h"

#include "ui/Unita.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QVector>
#include <algorithm>
#include <cmath>

namespace {

// The rules: half a point wide, thin but visible on any printer.
constexpr double SpessoreRighe = 10;

double LarghezzaTesto(QPainter& p, const QString& testo) {
    // Measured for the painter's own device: metrics at the screen's resolution would not match
    // the columns on paper.
    const QFontMetricsF misure(p.font(), p.device());
    return Unita::UnitaDaPx(misure.horizontalAdvance(testo), *p.device(), Qt::Horizontal);
}

// Draws on the painter with coordinates in layout units.
class Pagina {
public:
    explicit Pagina(QPainter& p) : p_(p), d_(*p.device()) {}
    double X(double u) const { return Unita::PxDaUnita(u, d_, Qt::Horizontal); }
    double Y(double u) const { return Unita::PxDaUnita(u, d_, Qt::Vertical); }
    void Linea(double xa, double ya, double xb, double yb) {
        p_.drawLine(QPointF(X(xa), Y(ya)), QPointF(X(xb), Y(yb)));
    }
    void Rettangolo(double xa, double ya, double xb, double yb) {
        p_.drawRect(QRectF(QPointF(X(xa), Y(ya)), QPointF(X(xb), Y(yb))));
    }
    // A text whose top is at y.
    void Testo(double x, double y, double ascesa, const QString& t) {
        // drawText takes the baseline, not the top, so the ascent is added; it is already in
        // device pixels and must not be converted.
        p_.drawText(QPointF(X(x), Y(y) + ascesa), t);
    }

private:
    QPainter& p_;
    const QPaintDevice& d_;
};

} // namespace

// Returns the text unchanged when it fits, otherwise its beginning with no ellipsis, and an empty
// text when not even the first character fits.
QString TestoInColonna(QPainter& stampante, const QString& testo, double larghezza) {
    if (LarghezzaTesto(stampante, testo) <= larghezza) return testo;
    qsizetype n = testo.size();
    // A very long text is first brought near its cut by halving, so that the character by
    // character cut below stays short.
    if (n > 64) {
        // basso is a length that fits, alto one that does not. If 300 of 1000 characters fit, the
        // range narrows to 296..312 and the cut below starts from 328 characters instead of 1000.
        qsizetype basso = 0, alto = n;
        while (alto - basso > 16) {
            const qsizetype m = (basso + alto) / 2;
            if (LarghezzaTesto(stampante, testo.left(m)) <= larghezza)
                basso = m;
            else
                alto = m;
        }
        n = std::min(n, alto + 16);
    }
    QString t = testo.left(n);
    while (!t.isEmpty() && LarghezzaTesto(stampante, t) > larghezza) {
        t.chop(1);
        // Never half of a character outside the basic plane.
        if (!t.isEmpty() && t.back().isHighSurrogate()) t.chop(1);
    }
    return t;
}

QVector<double> LarghezzeSuFoglio(const GrigliaStampabile& griglia, double x0, double larghezzaFoglio) {
    const double g = SpazioTesto;
    const int colonne = griglia.Cols();
    QVector<double> larghezze(colonne);
    double somma = 0;
    for (int c = 0; c < colonne; ++c) {
        // A negative width counts as zero, so it cannot reduce the sum.
        larghezze[c] = std::max(0.0, griglia.ColWidth(c));
        somma += larghezze[c];
    }
    // The columns as the grid has them (their widths follow the screen's) would run off the
    // right edge of the paper: they are narrowed in proportion, so that every column is
    // printed, its texts cut to fit.
    const double disponibile = larghezzaFoglio - x0 - g - 2 * g * colonne - SpessoreRighe;
    // When the margin and gaps alone fill the sheet, disponibile is not positive and the widths
    // stay as they are, since scaling would turn them to zero or below.
    if (somma > 0 && x0 + g + somma + 2 * g * colonne > larghezzaFoglio && disponibile > 0) {
        const double fattore = disponibile / somma;
        for (double& l : larghezze)
            l = std::floor(l * fattore);
    }
    return larghezze;
}

EsitoStampa StampaGriglia(QPrinter& stampante, const GrigliaStampabile& griglia, double x0, double y0) {
    EsitoStampa esito;
    const double g = SpazioTesto;
    // Set before the painter begins, so that the first page is already landscape and the width and
    // height read below are the turned ones.
    stampante.setPageOrientation(QPageLayout::Landscape);

    QPainter p;
    if (!p.begin(&stampante)) {
        esito.errore =
            stampante.outputFormat() == QPrinter::PdfFormat
                ? QStringLiteral("Non è stato possibile creare il file «%1».").arg(stampante.outputFileName())
                : QStringLiteral("La stampante «%1» non è pronta.").arg(stampante.printerName());
        return esito;
    }
    QFont font(griglia.Font().family());
    // A font sized in pixels reports a point size of -1; 12 points are used then.
    font.setPointSizeF(griglia.Font().pointSizeF() > 0 ? griglia.Font().pointSizeF() : 12);
    p.setFont(font);
    QPen penna(Qt::black);
    penna.setWidthF(Unita::PxDaUnita(SpessoreRighe, stampante, Qt::Horizontal));
    p.setPen(penna);

    const QFontMetricsF misure(p.font(), &stampante);
    const double ascesa = misure.ascent();
    const double altezzaLinea = Unita::UnitaDaPx(misure.lineSpacing(), stampante, Qt::Vertical);
    const double altezzaRiga = g + altezzaLinea + g;
    const double larghezzaPagina = Unita::UnitaDaPx(stampante.width(), stampante, Qt::Horizontal);
    const double altezzaPagina = Unita::UnitaDaPx(stampante.height(), stampante, Qt::Vertical);

    const int colonne = griglia.Cols();
    const int righe = griglia.Rows();
    const QVector<double> larghezze = LarghezzeSuFoglio(griglia, x0, larghezzaPagina);
    // The right edge adds up the same widths and gaps that LarghezzeSuFoglio checked against the
    // sheet; the two sums must change together.
    double x1 = x0 + g;
    for (double l : larghezze)
        x1 += l + 2 * g;

    Pagina pagina(p);
    auto stampaRiga = [&](int r, double y) {
        double x = x0 + g;
        for (int c = 0; c < colonne; ++c) {
            const QString t = TestoInColonna(p, griglia.TextMatrix(r, c), larghezze[c]);
            if (!t.isEmpty()) pagina.Testo(x, y + g, ascesa, t);
            x += larghezze[c] + 2 * g;
        }
    };
    // Called once the page's last row is known, because the frame and column rules run down to y1.
    // The last column gets no rule of its own: the frame closes it.
    auto chiudiPagina = [&](double y1) {
        pagina.Rettangolo(x0, y0, x1, y1);
        double x = x0;
        for (int c = 0; c + 1 < colonne; ++c) {
            x += larghezze[c] + 2 * g;
            pagina.Linea(x, y0, x, y1);
        }
    };

    // r carries on from page to page and starts at 1, row 0 being the heading. The loop body runs
    // at least once, so a grid without records still prints one page.
    int r = 1;
    bool primaPagina = true;
    do {
        // begin has already opened the first page, so a new one is asked for only from the second
        // on.
        if (!primaPagina && !stampante.newPage()) {
            esito.errore = QStringLiteral("La stampante non ha accettato una nuova pagina.");
            p.end();
            return esito;
        }
        primaPagina = false;
        ++esito.pagine;
        double y = y0;
        if (righe > 0) {
            stampaRiga(0, y);
            y += altezzaRiga;
        }
        // At least one record on every page, however short the paper, so that printing ends.
        bool primaRiga = true;
        // With y0 at 500, rows of 300 and a page height of 2000, the heading ends at 800 and four
        // records fit, the last ending exactly at 2000; ten records take three pages.
        while (r < righe && (primaRiga || y + altezzaRiga <= altezzaPagina)) {
            pagina.Linea(x0, y, x1, y);
            stampaRiga(r, y);
            y += altezzaRiga;
            ++r;
            primaRiga = false;
        }
        chiudiPagina(y);
    } while (r < righe);

    // Errors may show only when the job is closed, so success is set after this check. On failure
    // pagine still holds the number of pages begun.
    if (!p.end() || stampante.printerState() == QPrinter::Error) {
        esito.errore = QStringLiteral("La stampa non è stata completata.");
        return esito;
    }
    esito.riuscita = true;
    return esito;
}
