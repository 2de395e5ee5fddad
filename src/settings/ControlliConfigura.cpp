#include "settings/ControlliConfigura.h"

#include "ui/ControlliRiga.h"

#include <QPushButton>
#include <QScrollBar>

namespace ControlliConfigura {

QPushButton* NuovoBottone(const QString& testo, const QString& nome, QWidget* pagina) {
    auto* b = new QPushButton(testo, pagina);
    b->setObjectName(nome);
    b->setAccessibleName(testo);
    return b;
}

QCheckBox* NuovaCasella(const QString& testo, const QString& nome, QWidget* pagina) {
    auto* c = new CasellaRiga(testo, pagina);
    c->setObjectName(nome);
    c->setAccessibleName(testo);
    return c;
}

QScrollBar* NuovaBarra(const QString& nome, const QString& accessibile, int minimo, int massimo,
                       QWidget* pagina) {
    auto* s = new QScrollBar(Qt::Horizontal, pagina);
    s->setObjectName(nome);
    s->setAccessibleName(accessibile);
    s->setRange(minimo, massimo);
    s->setValue(minimo);
    // Reached by Tab and moved with the arrows, Page Up/Down, Home and End; a scroll bar's
    // keys run backwards unless told otherwise (Right would lower the value).
    s->setFocusPolicy(Qt::StrongFocus);
    s->setInvertedControls(false);
    return s;
}

void ColoreTesto(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    w->setPalette(p);
}

void ColoreSfondo(QWidget* w, const QColor& c) {
    // Buttons paint their background in their Button role otherwise.
    w->setBackgroundRole(QPalette::Window);
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
}

} // namespace ControlliConfigura
