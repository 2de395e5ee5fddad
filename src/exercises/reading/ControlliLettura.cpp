/*
 * Paints the reading screen's two custom controls and applies colours and fonts to widgets. The
 * border setters store a value and call update, so the change appears at the next paintEvent. The
 * colour helpers each change one palette role and keep the others.
 */
#include "exercises/reading/ControlliLettura.h"

#include "profile/PerIni.h"

#include <QIcon>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

namespace Lettura {

void ColoreTesto(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    w->setPalette(p);
}

void ColoreSfondoDi(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    // A child widget does not fill its background by default, so the Window colour would stay
    // unseen without this.
    w->setAutoFillBackground(true);
}

QFont FontProfilo(const ProfiloUtente& profilo) {
    QFont f(profilo.NomeFont);
    f.setPointSize(std::max<int>(1, profilo.DimensioneFont));
    return f;
}

} // namespace Lettura

Rettangolo::Rettangolo(QWidget* contenitore) : QWidget(contenitore) {
    // Clicks pass through to whatever lies under the rectangle.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Rettangolo::setBorderColor(const QColor& c) {
    colore_ = c;
    update();
}

void Rettangolo::setBorderWidth(int w) {
    spessore_ = w;
    update();
}

void Rettangolo::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The pen is centred on its path, hence the inset by half: with w = 4 in a 100 by 50 widget,
    // the path runs from 2 to 98 across and the stroke covers 0 to 100.
    const double w = std::max(1, spessore_);
    QPen penna(colore_, w);
    penna.setJoinStyle(Qt::MiterJoin);
    p.setPen(penna);
    p.setBrush(Qt::NoBrush);
    // The border lies inside the shape's bounds.
    p.drawRect(QRectF(w / 2, w / 2, width() - w, height() - w));
}

void BottoneIstruzione::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionButton opzioni;
    initStyleOption(&opzioni);
    // Text and icon are emptied so that the style draws only the button's face; the caption is
    // drawn afterwards, wrapped.
    opzioni.text.clear();
    opzioni.icon = QIcon();
    p.drawControl(QStyle::CE_PushButton, opzioni);
    p.setFont(font());
    p.setPen(palette().color(QPalette::ButtonText));
    p.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, text());
}
