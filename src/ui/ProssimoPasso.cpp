/*
 * Lays a column of large buttons over a screen's area, hidden until Mostra sizes, places and
 * raises it. Centra does the placing, both from Mostra and whenever the area is resized: it gets
 * the character's rectangle from Personaggio and lets Posto choose a position that avoids it.
 */
#include "ui/ProssimoPasso.h"

#include "feedback/Merlino.h"

#include <QEvent>
#include <QPushButton>
#include <QVBoxLayout>

ProssimoPasso::ProssimoPasso(QWidget* area) : QWidget(area), colonna_(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("ProssimoPasso"));
    setAccessibleName(QStringLiteral("Che cosa fare"));
    colonna_->setSpacing(24);
    colonna_->setContentsMargins(0, 0, 0, 0);
    // A parent's resize is not delivered to its children, so the block watches the area's events
    // to stay placed.
    area->installEventFilter(this);
    hide();
}

QPushButton* ProssimoPasso::Aggiungi(const QString& nome, const QString& testo,
                                     std::function<void()> azione) {
    auto* b = new QPushButton(testo, this);
    b->setObjectName(nome);
    b->setAccessibleName(testo);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(22);
    f.setBold(true);
    b->setFont(f);
    b->setMinimumHeight(QFontMetrics(f).height() * 2);
    colonna_->addWidget(b);
    connect(b, &QPushButton::clicked, this, [azione = std::move(azione)] { azione(); });
    return b;
}

void ProssimoPasso::Mostra(QPushButton* ripeti, bool conRipeti) {
    // Done before Centra, because the layout's size hint leaves out hidden buttons.
    if (ripeti) ripeti->setVisible(conRipeti);
    Centra();
    raise();
    show();
}

void ProssimoPasso::Centra() {
    const QWidget* area = parentWidget();
    adjustSize();
    // Half the area or the hint plus 80, whichever is wider, but never more than the area: in an
    // area 800 wide, a hint of 300 gives 400 and a hint of 500 gives 580.
    const int larghezza = std::min(area->width(), std::max(sizeHint().width() + 80, area->width() / 2));
    const int altezza = sizeHint().height();
    setGeometry(Posto(QSize(larghezza, altezza), QRect(QPoint(), area->size()), Personaggio()));
}

QRect ProssimoPasso::Personaggio() const {
    // The character stands at its spot on the screen (the window) this area belongs to.
    const QWidget* area = parentWidget();
    const QRect r = Merlino::Ingombro();
    // Shifts from window to area coordinates: if the area starts 30 pixels below the window's top,
    // the window's origin maps to (0, -30) and the rectangle moves up by 30.
    return r.translated(area->mapFrom(area->window(), QPoint()));
}

QRect ProssimoPasso::Posto(QSize dimensione, const QRect& area, const QRect& personaggio) {
    constexpr int Distacco = 8;
    QRect centro(QPoint(), dimensione);
    centro.moveCenter(area.center());
    if (!centro.intersects(personaggio)) return centro;
    // Below the character, as near the middle as it can; else to its right; else as low as
    // the area allows (the least overlap).
    QRect giu = centro;
    // QRect's bottom() is the last row inside, hence the 1: a character ending at row 199 puts the
    // block at 208, unless its centred place is already lower.
    giu.moveTop(std::max(centro.top(), personaggio.bottom() + 1 + Distacco));
    if (area.contains(giu)) return giu;
    QRect destra = centro;
    destra.moveLeft(std::max(centro.left(), personaggio.right() + 1 + Distacco));
    if (area.contains(destra)) return destra;
    giu.moveBottom(area.bottom());
    return giu;
}

bool ProssimoPasso::eventFilter(QObject* oggetto, QEvent* evento) {
    // The event is only observed; the area still receives it.
    if (oggetto == parentWidget() && evento->type() == QEvent::Resize) Centra();
    return QWidget::eventFilter(oggetto, evento);
}
