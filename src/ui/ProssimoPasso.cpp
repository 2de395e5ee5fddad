/*
 * Floats a column of large buttons over the screen area, which is its parent. Buttons are added
 * while it is hidden; Mostra then settles which are visible, centres the column and brings it to
 * the front. An event filter on the area centres it again at each resize.
 */
#include "ui/ProssimoPasso.h"

#include <QEvent>
#include <QPushButton>
#include <QVBoxLayout>

ProssimoPasso::ProssimoPasso(QWidget* area) : QWidget(area), colonna_(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("ProssimoPasso"));
    setAccessibleName(QStringLiteral("Che cosa fare"));
    colonna_->setSpacing(24);
    colonna_->setContentsMargins(0, 0, 0, 0);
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
    // Comes before Centra because a hidden button takes no room in the column's height.
    if (ripeti) ripeti->setVisible(conRipeti);
    Centra();
    raise();
    show();
}

void ProssimoPasso::Centra() {
    const QWidget* area = parentWidget();
    adjustSize();
    // In an area 1000 wide, a hint of 300 gives 500 (half the area) and a hint of 600 gives 680;
    // the area's width is the ceiling.
    const int larghezza = std::min(area->width(), std::max(sizeHint().width() + 80, area->width() / 2));
    const int altezza = sizeHint().height();
    setGeometry((area->width() - larghezza) / 2, (area->height() - altezza) / 2, larghezza, altezza);
}

bool ProssimoPasso::eventFilter(QObject* oggetto, QEvent* evento) {
    if (oggetto == parentWidget() && evento->type() == QEvent::Resize) Centra();
    return QWidget::eventFilter(oggetto, evento);
}
