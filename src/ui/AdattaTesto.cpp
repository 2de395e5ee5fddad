/*
 * Lays text out off screen to measure it, and shrinks a font until the text fits its box. Riduci
 * asks Entra about each size it tries; SpazioPulsante supplies the box for a widget's caption.
 */
#include "ui/AdattaTesto.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextLayout>
#include <cmath>

namespace AdattaTesto {

bool Entra(const QFont& font, const QString& testo, QSize spazio, int righe) {
    if (testo.isEmpty()) return true;
    if (spazio.width() <= 0 || spazio.height() <= 0 || righe < 1) return false;
    const QFontMetricsF fm(font);
    QTextLayout layout(testo, font);
    QTextOption opzioni;
    opzioni.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(opzioni);
    layout.beginLayout();
    int n = 0;
    double larghezza = 0;
    for (QTextLine riga = layout.createLine(); riga.isValid(); riga = layout.createLine()) {
        riga.setLineWidth(spazio.width());
        larghezza = std::max(larghezza, riga.naturalTextWidth());
        ++n;
    }
    layout.endLayout();
    // A word longer than the line overflows it: the line is wider than the room.
    const double alto = n * fm.lineSpacing() - fm.leading();
    // The leading after the last line takes no room. Half a pixel of tolerance absorbs fractional
    // metrics: in a width of 100, a line of 100.4 fits and one of 100.6 does not.
    return n <= righe && larghezza <= spazio.width() + 0.5 && alto <= spazio.height() + 0.5;
}

QFont Riduci(QFont font, const QString& testo, QSize spazio, int righe, double minimo) {
    // With a minimum of 6, a 7 point font is tried at 7, 6.5 and 6, then returned even if the text
    // still overflows.
    while (!Entra(font, testo, spazio, righe) && font.pointSizeF() - 0.5 >= minimo)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    return font;
}

QSize SpazioPulsante(const QWidget* pulsante) {
    const auto* b = qobject_cast<const QPushButton*>(pulsante);
    // Widgets that are not push buttons give their plain contents rectangle.
    if (!b) return pulsante->contentsRect().size();
    QStyleOptionButton opzioni;
    opzioni.initFrom(b);
    opzioni.features = b->isDefault() ? QStyleOptionButton::DefaultButton : QStyleOptionButton::None;
    if (b->isFlat()) opzioni.features |= QStyleOptionButton::Flat;
    return b->style()->subElementRect(QStyle::SE_PushButtonContents, &opzioni, b).size();
}

} // namespace AdattaTesto
