/*
 * Lays out, places and paints a word balloon whose tail points at a character's rectangle. Inizia
 * sets a text and setDetto moves the spoken index through it; Ridimensiona turns font and text
 * into a window size, and Affianca turns that size and the character's rectangle into a side and a
 * position. Measuring and painting wrap at the same LarghezzaTesto with the same font, so the
 * painted lines fit the measured window. Once Affianca has been called its rectangle is
 * remembered, and each later change of size places the balloon again.
 */
#include "platform/agent/FumettoMago.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTextLayout>
#include <cmath>

namespace {
// The window is the text's width plus 2 * 12 + 18 + 4 = 46 pixels; Ridimensiona and Disegna must
// reckon with the same three values or the text leaves the body.
constexpr int Margine = 12; // text to border
constexpr int Coda = 18;    // room for the tail on the character's side
constexpr int Ombra = 4;
} // namespace

FumettoMago::FumettoMago() : FinestraSagomata(QStringLiteral("Fumetto")) {
    font_ = QFont(QStringLiteral("Arial"), 14);
    Ridimensiona();
}

void FumettoMago::setFont(const QFont& font) {
    font_ = font;
    Ridimensiona();
    Ridisegna();
}

void FumettoMago::Inizia(const QString& testo, bool interoTesto) {
    testo_ = testo;
    detto_ = 0;
    intero_ = interoTesto;
    Ridimensiona();
    Ridisegna();
}

void FumettoMago::setDetto(qsizetype detto) {
    // Keeps the index between 0 and the text's length, since Disegna hides the range from detto_
    // to the end, whose length must not become negative.
    detto_ = std::clamp<qsizetype>(detto, 0, testo_.size());
    Ridisegna();
}

int FumettoMago::LarghezzaTesto() const {
    return int(std::ceil(QFontMetricsF(font_).averageCharWidth() * CaratteriPerRiga));
}

// Lines of the text wrapped at the width, as the balloon lays them out.
QStringList FumettoMago::Righe(const QString& testo, int larghezza) const {
    QStringList righe;
    QTextLayout layout(testo, font_);
    QTextOption opzioni;
    opzioni.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(opzioni);
    layout.beginLayout();
    for (QTextLine riga = layout.createLine(); riga.isValid(); riga = layout.createLine()) {
        // The line gets its extent only when its width is set, so textStart and textLength must be
        // read after this.
        riga.setLineWidth(larghezza);
        righe << testo.mid(riga.textStart(), riga.textLength());
    }
    layout.endLayout();
    return righe;
}

QString FumettoMago::Visibile() const {
    const QString detto = testo_.left(detto_).trimmed();
    if (intero_) return detto;
    // The spoken part is wrapped afresh and lines are dropped from the top until two remain. Each
    // piece keeps the spaces at its end, so joining them with nothing between does not run words
    // together.
    QStringList righe = Righe(detto, LarghezzaTesto());
    while (righe.size() > RigheFisse)
        righe.removeFirst();
    return righe.join(QString()).trimmed();
}

void FumettoMago::Ridimensiona() {
    const QFontMetricsF fm(font_);
    const int larghezza = LarghezzaTesto();
    // With the whole text shown the height follows its wrapped lines, at least one; otherwise it
    // stays at two lines however long the text is.
    const int righe = intero_ ? std::max<qsizetype>(1, Righe(testo_, larghezza).size()) : RigheFisse;
    resize(larghezza + 2 * Margine + Coda + Ombra,
           int(std::ceil(righe * fm.lineSpacing())) + 2 * Margine + Ombra);
    // Side and position depend on the size just set. Before the first Affianca there is no
    // character to stand beside, and the rectangle is null.
    if (!personaggio_.isNull()) Affianca(personaggio_);
}

void FumettoMago::Affianca(const QRect& personaggio) {
    personaggio_ = personaggio;
    const QRect area = AreaDisponibile(personaggio.center());
    // Beside the face: the right side unless it runs off the screen.
    codaSinistra_ =
        personaggio.right() - 20 + width() <= area.right() || personaggio.left() - width() + 20 < area.left();
    // The balloon overlaps the character's rectangle by about 20 pixels. With a width of 280 and
    // an area ending at 1919, a character whose right edge is 1199 gives x = 1179 on the right;
    // one spanning 1700 to 1899 would need 1879 + 280, so the balloon goes left, to 1440. If
    // neither side fits, the right is kept.
    const int x = codaSinistra_ ? personaggio.right() - 20 : personaggio.left() - width() + 20;
    int y = personaggio.top() + personaggio.height() * 30 / 100 - height() / 2;
    // Only a character at least partly in the area has its balloon held inside it. The inner max
    // keeps the clamp's upper bound from falling below the lower one when the balloon is taller
    // than the area.
    if (personaggio.intersects(area))
        y = std::clamp(y, area.top(), std::max(area.top(), area.bottom() - height()));
    SpostaA(QPoint(x, y));
    Ridisegna();
}

void FumettoMago::Disegna(QPainter& p) {

    // The body leaves 18 pixels free on the tail's side and 4 at the right and bottom for the
    // shadow.
    const QRectF corpo = codaSinistra_ ? QRectF(Coda, 0, width() - Coda - Ombra, height() - Ombra)
                                       : QRectF(0, 0, width() - Coda - Ombra, height() - Ombra);
    QPainterPath forma;
    forma.addRoundedRect(corpo.adjusted(0.75, 0.75, -0.75, -0.75), 12, 12);
    // The tail points at the character's face.
    const double yc = std::clamp(personaggio_.top() + personaggio_.height() * 0.42 - Angolo().y(),
                                 corpo.top() + 14, corpo.bottom() - 14);
    // yc is in the balloon's own coordinates, 42% down the character, and stays 14 pixels from the
    // body's top and bottom so the tail keeps clear of the rounded corners.
    QPainterPath coda;
    if (codaSinistra_) {
        coda.moveTo(corpo.left() + 2, yc - 9);
        coda.quadTo(corpo.left() - 6, yc, 1, yc + 10);
        coda.quadTo(corpo.left() + 4, yc + 6, corpo.left() + 2, yc + 3);
    } else {
        coda.moveTo(corpo.right() - 2, yc - 9);
        coda.quadTo(corpo.right() + 6, yc, width() - Ombra - 1, yc + 10);
        coda.quadTo(corpo.right() - 4, yc + 6, corpo.right() - 2, yc + 3);
    }
    // Body and tail become one outline, so the border does not cross the place where they join.
    forma = forma.united(coda);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 45));
    p.drawPath(forma.translated(Ombra * 0.75, Ombra * 0.75));
    p.setPen(QPen(QColor(60, 60, 80), 1.5));
    p.setBrush(QColor(255, 255, 238));
    p.drawPath(forma);

    p.setFont(font_);
    p.setPen(Qt::black);
    const QFontMetricsF fm(font_);
    const QRectF testo = corpo.adjusted(Margine, Margine, -Margine, -Margine);
    if (intero_) {
        // The whole text laid out, the words not yet spoken left out, so nothing moves.
        QTextLayout layout(testo_, font_);
        QTextOption opzioni;
        opzioni.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(opzioni);
        QTextCharFormat nascosto;
        nascosto.setForeground(Qt::transparent);
        // The unspoken range still takes part in the layout, only in a transparent colour; the
        // line breaks therefore match those Ridimensiona counted.
        layout.setFormats({QTextLayout::FormatRange{int(detto_), int(testo_.size() - detto_), nascosto}});
        layout.beginLayout();
        double y = 0;
        for (QTextLine riga = layout.createLine(); riga.isValid(); riga = layout.createLine()) {
            riga.setLineWidth(LarghezzaTesto());
            riga.setPosition(QPointF(0, y));
            y += fm.lineSpacing();
        }
        layout.endLayout();
        layout.draw(&p, testo.topLeft());
    } else {
        const QStringList righe = Righe(Visibile(), LarghezzaTesto());
        // drawText takes the baseline, hence the ascent; the layout in the other branch is placed
        // by its top-left corner.
        double y = testo.top() + fm.ascent();
        for (const QString& r : righe) {
            p.drawText(QPointF(testo.left(), y), r.trimmed());
            y += fm.lineSpacing();
        }
    }
}
