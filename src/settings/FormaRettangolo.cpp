/*
 * Draws an outline as a transparent overlay: the setters keep colour and width and ask for a
 * repaint, and paintEvent fills four bands, leaving the middle untouched.
 */
#include "settings/FormaRettangolo.h"

#include <QPainter>
#include <algorithm>

FormaRettangolo::FormaRettangolo(QWidget* contenitore) : QWidget(contenitore) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void FormaRettangolo::setBorderColor(const QColor& c) {
    colore_ = c;
    update();
}

void FormaRettangolo::setBorderWidth(int w) {
    spessore_ = std::max(1, w);
    update();
}

void FormaRettangolo::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int w = spessore_;
    // Four bands of the border's width along the edges, so the outline stays inside the bounds.
    const QRect r = rect();
    p.fillRect(QRect(r.left(), r.top(), r.width(), std::min(w, r.height())), colore_);
    // bottom() is the last row inside, hence the + 1: at height 100 and width 4 the band covers
    // rows 96 to 99.
    p.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), std::min(w, r.height())), colore_);
    p.fillRect(QRect(r.left(), r.top(), std::min(w, r.width()), r.height()), colore_);
    p.fillRect(QRect(r.right() - w + 1, r.top(), std::min(w, r.width()), r.height()), colore_);
}
