#include "ui/SchermoSospeso.h"

#include "ui/Schermo.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>

namespace {

const char* const ProprietaBox = "lumetra_boxAperti";

// What a user (or an assistive technology acting for one) can operate. Labels and pictures
// stay as they are: greying them would change the screen's look for nothing.
bool Operabile(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           qobject_cast<const QMenuBar*>(w) || qobject_cast<const QTabBar*>(w);
}

// True unless o lies in another window of f's own (a menu's commands are f's).
bool DellaFinestra(const QObject* o, const QWidget* f) {
    for (const QObject* p = o->parent(); p && p != f; p = p->parent()) {
        const auto* w = qobject_cast<const QWidget*>(p);
        if (w && w->isWindow() && !qobject_cast<const QMenu*>(w)) return false;
    }
    return true;
}

} // namespace

// Keeps the window from closing or being deleted while the box is open; remembers the request.
class SchermoSospeso::Guardia : public QObject {
public:
    using QObject::QObject;
    bool chiusa = false;
    bool propria = false; // a screen's own close, not a request of the window system
    bool eliminata = false;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Close) {
            chiusa = true;
            auto* schermo = qobject_cast<Schermo*>(o);
            propria = propria || (schermo && schermo->ChiusuraPropria());
            e->ignore();
            return true;
        }
        if (e->type() == QEvent::DeferredDelete) {
            eliminata = true;
            return true;
        }
        return false;
    }
};

SchermoSospeso::SchermoSospeso(QWidget* proprietario) {
    if (!proprietario) return;
    finestra_ = proprietario->window();
    QWidget* f = finestra_;
    f->setProperty(ProprietaBox, f->property(ProprietaBox).toInt() + 1);
    // Disabling the control that has the keyboard moves the keyboard on: it is given back after.
    fuoco_ = f->focusWidget();
    for (QWidget* w : f->findChildren<QWidget*>()) {
        // Another window's controls (a box already open, a window of the screen's own) are
        // that window's business.
        if (w->window() != f || !Operabile(w) || !w->isEnabled()) continue;
        controlli_.emplace_back(w);
        w->setEnabled(false);
    }
    // The menu commands (a disabled menu bar still lets an action be triggered directly) and
    // the screen's own shortcuts.
    QList<QAction*> azioni = f->findChildren<QAction*>();
    azioni += f->actions();
    for (QAction* a : std::as_const(azioni)) {
        if (!a->isEnabled() || !DellaFinestra(a, f)) continue;
        comandi_.emplace_back(a);
        a->setEnabled(false);
    }
    guardia_ = new Guardia(f);
    f->installEventFilter(guardia_);
}

SchermoSospeso::~SchermoSospeso() {
    if (!finestra_) return;
    QWidget* f = finestra_;
    f->setProperty(ProprietaBox, std::max(0, f->property(ProprietaBox).toInt() - 1));
    for (const QPointer<QAction>& a : comandi_)
        if (a) a->setEnabled(true);
    for (const QPointer<QWidget>& w : controlli_)
        if (w) w->setEnabled(true);
    if (fuoco_ && fuoco_->window() == f && fuoco_->isEnabled()) fuoco_->setFocus(Qt::OtherFocusReason);
    const bool chiusa = guardia_->chiusa, propria = guardia_->propria, eliminata = guardia_->eliminata;
    delete guardia_;
    // What was asked while the box was open is done now, once the box's caller has returned
    // to the event loop (the caller may still use the screen).
    if (eliminata)
        f->deleteLater();
    else if (chiusa)
        QMetaObject::invokeMethod(
            f,
            [f, propria] {
                // The screen's own close again, or the window system's request, which the
                // screen answers in its own way.
                if (auto* schermo = qobject_cast<Schermo*>(f); schermo && propria)
                    schermo->close();
                else
                    f->close();
            },
            Qt::QueuedConnection);
}

bool SchermoSospeso::Sospeso(const QWidget* w) {
    return w && w->window()->property(ProprietaBox).toInt() > 0;
}
