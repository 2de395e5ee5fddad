/*
 * Custom-painted controls and a font helper: a push button whose caption wraps, and a right or
 * wrong answer icon drawn as vectors. Both repaint from their current size, so they follow any
 * resizing.
 */
#include "exercises/recognition/ControlliRiconoscimento.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>
#include <QStylePainter>

PulsanteIstruzione::PulsanteIstruzione(QWidget* parent) : QPushButton(parent) {}

void PulsanteIstruzione::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionButton opzione;
    initStyleOption(&opzione);
    // The style draws the button without its caption, which is then painted separately because
    // QPushButton doesn't wrap text.
    opzione.text.clear();
    p.drawControl(QStyle::CE_PushButton, opzione);
    p.setFont(font());
    p.setPen(palette().color(QPalette::ButtonText));
    p.drawText(AreaTesto(), Qt::AlignCenter | Qt::TextWordWrap, text());
}

// The margin comes from the style but is at least 2 pixels: with a margin of 4, a 100 by 40 button
// leaves 92 by 32 for the text.
QRect PulsanteIstruzione::AreaTesto() const {
    QStyleOptionButton opzione;
    initStyleOption(&opzione);
    const int margine = std::max(2, style()->pixelMetric(QStyle::PM_ButtonMargin, &opzione, this));
    return rect().adjusted(margine, margine, -margine, -margine);
}

IconaRisposta::IconaRisposta(bool giusta, QWidget* parent) : QWidget(parent), giusta_(giusta) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void IconaRisposta::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn on a 100 × 100 grid, stretched to the control.
    p.scale(width() / 100.0, height() / 100.0);
    const QColor fondo = giusta_ ? QColor(46, 160, 67) : QColor(215, 48, 39);
    QRadialGradient sfumatura(QPointF(38, 32), 70);
    sfumatura.setColorAt(0, fondo.lighter(150));
    sfumatura.setColorAt(1, fondo);
    p.setPen(QPen(fondo.darker(150), 3));
    p.setBrush(sfumatura);
    // The inset leaves room for the outline: half of its width of 3 reaches 2.5, still inside the
    // grid.
    p.drawEllipse(QRectF(4, 4, 92, 92));
    QPen segno(Qt::white, 13, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(segno);
    p.setBrush(Qt::NoBrush);
    if (giusta_) {
        QPainterPath spunta;
        spunta.moveTo(27, 52);
        spunta.lineTo(44, 69);
        spunta.lineTo(74, 34);
        p.drawPath(spunta);
    } else {
        p.drawLine(QPointF(32, 32), QPointF(68, 68));
        p.drawLine(QPointF(68, 32), QPointF(32, 68));
    }
    // The painter is closed before the signal, so a connected slot finds the drawing complete and
    // no painter active on the widget.
    p.end();
    emit Disegnata();
}

QFont Carattere(const QString& nome, double punti, bool grassetto) {
    QFont f(nome);
    f.setPointSizeF(punti);
    f.setBold(grassetto);
    return f;
}
