#include "ui/Schermo.h"

#include "core/Stato.h"
#include "core/Unita.h"
#include "feedback/Merlino.h"
#include "platform/window/StatoFinestra.h"
#include "ui/Accessibilita.h"
#include "ui/Tastiera.h"
#include "ui/clsResize.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMoveEvent>
#include <QPalette>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>
#include <functional>

namespace {

// The scroll bars of text boxes, lists and grids are read by a screen reader too.
void NominaBarreDiScorrimento(QWidget* schermo) {
    for (QAbstractScrollArea* a : schermo->findChildren<QAbstractScrollArea*>()) {
        if (a->verticalScrollBar()->accessibleName().isEmpty())
            a->verticalScrollBar()->setAccessibleName(QStringLiteral("Scorrimento verticale"));
        if (a->horizontalScrollBar()->accessibleName().isEmpty())
            a->horizontalScrollBar()->setAccessibleName(QStringLiteral("Scorrimento orizzontale"));
    }
}

} // namespace

Schermo::Schermo(StatoApplicazione& s, double larghezzaDesign, double altezzaDesign, bool senzaBordo)
    : QWidget(nullptr), stato(s) {
    Accessibilita::Finestra(this);
    if (senzaBordo) setWindowFlag(Qt::FramelessWindowHint);
    area_ = new QWidget(this);
    area_->setObjectName(QStringLiteral("Area"));
    area_->setAutoFillBackground(true);
    const QRect r = Unita::RettangoloPx(0, 0, larghezzaDesign, altezzaDesign);
    resize(r.size());
    SistemaArea();
    qApp->installEventFilter(this);
}

Schermo::~Schermo() {
    qApp->removeEventFilter(this);
    if (stato.LayoutCorrente == layout_.get()) stato.LayoutCorrente = nullptr;
}

QMenuBar* Schermo::BarraMenu() {
    if (!barra_) {
        barra_ = new QMenuBar(this);
        barra_->setNativeMenuBar(false);
        barra_->setAccessibleName(QStringLiteral("Menu"));
        // The menu bar keeps the system's colours: a screen's background (a random or a
        // pupil's colour, blue for one) would leave its black captions unreadable.
        QPalette sistema = barra_->palette();
        sistema.setColor(QPalette::Window, sistema.color(QPalette::Window));
        barra_->setPalette(sistema);
        // The design size is the inner area: the window grows by the menu bar's height.
        resize(width(), height() + barra_->sizeHint().height());
        SistemaArea();
    }
    return barra_;
}

void Schermo::SistemaArea() {
    const int alto = barra_ ? barra_->sizeHint().height() : 0;
    if (barra_) barra_->setGeometry(0, 0, width(), alto);
    area_->setGeometry(0, alto, width(), std::max(0, height() - alto));
}

void Schermo::ImpostaSfondo(const QColor& colore) {
    QPalette p = area_->palette();
    p.setColor(QPalette::Window, colore);
    area_->setPalette(p);
    QPalette w = palette();
    w.setColor(QPalette::Window, colore);
    setPalette(w);
}

void Schermo::OccupaSchermo() {
    setGeometry(Unita::Schermo());
    // A borderless screen is the pupil's whole display: the window manager is asked for
    // full-screen state, so that no panel covers it and nothing else is stacked above it.
    if (windowFlags().testFlag(Qt::FramelessWindowHint)) setWindowState(windowState() | Qt::WindowFullScreen);
}

namespace {

// Calls back on every exposure of a window: a framing window manager that keeps the window
// where it is (static gravity) sends it no move, only the exposure inside its new frame.
class SuEsposizione : public QObject {
public:
    SuEsposizione(QObject* genitore, std::function<void()> azione)
        : QObject(genitore), azione_(std::move(azione)) {}

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        if (evento->type() == QEvent::Expose) azione_();
        return QObject::eventFilter(oggetto, evento);
    }

private:
    std::function<void()> azione_;
};

} // namespace

void Schermo::OccupaSchermoConCornice() {
    cornice_ = std::nullopt;
    if (QWindow* w = windowHandle(); w && !osservaCornice_) {
        osservaCornice_ = new SuEsposizione(this, [this] {
            if (cornice_) AdattaAllaCornice();
        });
        w->installEventFilter(osservaCornice_);
    }
    AdattaAllaCornice();
}

void Schermo::AdattaAllaCornice() {
    const QWindow* w = windowHandle();
    const QMargins cornice = w ? w->frameMargins() : QMargins();
    if (cornice_ == cornice) return;
    cornice_ = cornice;
    const QScreen* s = QGuiApplication::primaryScreen();
    const QRect area = StatoFinestra::GestoreFinestre() && s ? s->availableGeometry() : Unita::Schermo();
    setGeometry(area.marginsRemoved(cornice));
}

void Schermo::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    // A framing window manager moves the window into its new frame.
    if (cornice_) AdattaAllaCornice();
}

void Schermo::PreparaLayout() {
    layout_ = std::make_unique<clsResize>();
    stato.LayoutCorrente = layout_.get();
    layout_->setSourceForm(area_);
    layout_->SizeFormToScreen(75);
}

void Schermo::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Activation belongs to the opening of the screen: a restored or re-stacked window is
    // shown again by the window system and must find its run as it left it.
    if (attivato_) return;
    attivato_ = true;
    // The activation handler runs after the handler that opened this screen has returned.
    QTimer::singleShot(0, this, [this] {
        if (scaricato_) return;
        Attiva();
        NominaBarreDiScorrimento(this);
        if (!scaricato_ && isVisible()) FuocoSulPrimo();
    });
}

void Schermo::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    SistemaArea();
    if (layout_) layout_->ResizeControls();
    ControlliRidimensionati();
    if (cornice_) AdattaAllaCornice();
}

void Schermo::LiberaDalPersonaggio(std::initializer_list<QWidget*> controlli) {
    const QRect personaggio = Merlino::Ingombro();
    constexpr int Distacco = 8;
    QRect insieme;         // the controls together, in the screen's coordinates
    QRect dentro = rect(); // where they stay visible: inside their frames
    bool coperti = false;
    for (QWidget* c : controlli) {
        QWidget* genitore = c ? c->parentWidget() : nullptr;
        if (!genitore) continue;
        const QRect r(genitore->mapTo(this, c->pos()), c->size());
        coperti = coperti || r.intersects(personaggio);
        insieme |= r;
        dentro &= QRect(genitore->mapTo(this, QPoint()), genitore->size());
    }
    if (!coperti) return;
    const QPoint destra(personaggio.right() + 1 + Distacco - insieme.left(), 0);
    const QPoint giu(0, personaggio.bottom() + 1 + Distacco - insieme.top());
    const bool aDestra = destra.x() < giu.y() && dentro.contains(insieme.translated(destra));
    for (QWidget* c : controlli)
        if (c) c->move(c->pos() + (aDestra ? destra : giu));
}

bool Schermo::close() {
    chiusuraPropria_ = true;
    const bool chiuso = QWidget::close();
    chiusuraPropria_ = false;
    return chiuso;
}

void Schermo::closeEvent(QCloseEvent* e) {
    if (!chiusuraPropria_ && !scaricato_) {
        // Asked by the window system: the screen decides, once the event has been handled,
        // since its way out may ask a question.
        e->ignore();
        if (!chiusuraInCoda_) {
            chiusuraInCoda_ = true;
            QTimer::singleShot(0, this, [this] {
                chiusuraInCoda_ = false;
                if (!scaricato_) ChiusuraRichiesta();
            });
        }
        return;
    }
    if (!scaricato_) {
        scaricato_ = true;
        Scarica();
    }
    e->accept();
}

void Schermo::FuocoSulPrimo() {
    QWidget* w = PrimoControllo();
    QWidget* frame = FrameAperto();
    if (!Tastiera::PuoPrendereFuoco(w) || (frame && !frame->isAncestorOf(w)))
        w = Tastiera::Primo(this, frame);
    if (w)
        w->setFocus(Qt::OtherFocusReason);
    else
        setFocus(Qt::OtherFocusReason);
}

bool Schermo::eventFilter(QObject* oggetto, QEvent* evento) {
    return Tastiera::TastiComuni(this, oggetto, evento, [this] { return Esc(); }) ||
           QWidget::eventFilter(oggetto, evento);
}

bool Schermo::focusNextPrevChild(bool avanti) {
    // While a frame covers the screen the controls below it are out of reach.
    QWidget* frame = FrameAperto();
    QWidget* da = focusWidget();
    if (!da || (frame && !frame->isAncestorOf(da))) da = frame ? frame : this;
    QWidget* w = Tastiera::Successivo(da, avanti, frame);
    if (!w) w = Tastiera::Primo(this, frame);
    if (!w) return false;
    w->setFocus(avanti ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}
