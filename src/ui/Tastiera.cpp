#include "ui/Tastiera.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QWidget>

namespace Tastiera {

namespace {

bool Dentro(const QWidget* w, const QWidget* contenitore) {
    return !contenitore || w == contenitore || contenitore->isAncestorOf(w);
}

// A group of options is one Tab stop, its selected option: the arrows move within it.
bool OpzioneNonScelta(const QWidget* w) {
    const auto* o = qobject_cast<const QRadioButton*>(w);
    if (!o || o->isChecked() || !o->autoExclusive()) return false;
    for (const QRadioButton* altra :
         o->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        if (altra != o && altra->autoExclusive() && altra->isChecked() && altra->isVisibleTo(o->window()))
            return true;
    return false;
}

} // namespace

bool PuoPrendereFuoco(const QWidget* w) {
    if (!w || w->isWindow() || !w->isEnabled()) return false;
    if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy() || OpzioneNonScelta(w)) return false;
    return w->isVisibleTo(w->window());
}

QWidget* Primo(QWidget* finestra, const QWidget* dentro) {
    if (!finestra) return nullptr;
    for (QWidget* w = finestra->nextInFocusChain(); w && w != finestra; w = w->nextInFocusChain())
        if (w->window() == finestra && PuoPrendereFuoco(w) && Dentro(w, dentro)) return w;
    return nullptr;
}

QWidget* Successivo(QWidget* da, bool avanti, const QWidget* dentro) {
    if (!da) return nullptr;
    QWidget* finestra = da->window();
    QWidget* w = da;
    // The chain is a ring through every widget of the window: one turn at most.
    do {
        w = avanti ? w->nextInFocusChain() : w->previousInFocusChain();
        if (w && w != da && w->window() == finestra && PuoPrendereFuoco(w) && Dentro(w, dentro)) return w;
    } while (w && w != da);
    return nullptr;
}

bool PremiConInvio(QWidget* fuoco, const QKeyEvent* tasto) {
    if (tasto->key() != Qt::Key_Return && tasto->key() != Qt::Key_Enter) return false;
    if (tasto->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    auto* pulsante = qobject_cast<QAbstractButton*>(fuoco);
    if (!pulsante || !(qobject_cast<QPushButton*>(fuoco) || qobject_cast<QToolButton*>(fuoco))) return false;
    // A held key presses once.
    if (tasto->isAutoRepeat()) return true;
    if (!pulsante->isEnabled() || !pulsante->isVisible()) return false;
    pulsante->click();
    return true;
}

namespace {

// The actions among o's descendants. A hidden widget's subtree is passed over, its menus
// apart: no shortcut acts there, and the reading screen keeps thousands of labels out of view
// in such a holder, which would make every key press cost as much as the text is long.
bool AzioneConScorciatoia(const QObject* o, const QKeySequence& sequenza) {
    for (const QObject* figlio : o->children()) {
        if (const auto* a = qobject_cast<const QAction*>(figlio)) {
            if (a->isEnabled() && a->shortcuts().contains(sequenza)) return true;
            continue;
        }
        const auto* w = qobject_cast<const QWidget*>(figlio);
        if (w && w->isHidden() && !qobject_cast<const QMenu*>(w) && !qobject_cast<const QMenuBar*>(w))
            continue;
        if (AzioneConScorciatoia(figlio, sequenza)) return true;
    }
    return false;
}

} // namespace

bool ScorciatoiaDellaFinestra(const QWidget* finestra, const QKeyEvent* tasto) {
    if (!finestra) return false;
    const QKeySequence sequenza(tasto->keyCombination());
    if (AzioneConScorciatoia(finestra, sequenza)) return true;
    for (const QAction* a : finestra->actions())
        if (a->isEnabled() && a->shortcuts().contains(sequenza)) return true;
    return false;
}

bool TastiComuni(QWidget* finestra, QObject* oggetto, QEvent* evento, const std::function<bool()>& esc) {
    const QEvent::Type tipo = evento->type();
    if (tipo != QEvent::KeyPress && tipo != QEvent::ShortcutOverride) return false;
    auto* w = qobject_cast<QWidget*>(oggetto);
    QWidget* fuoco = QApplication::focusWidget();
    // A key event travels up from the focus widget to its parents: it is taken only once, at
    // the control it was meant for.
    if (!w || w->window() != finestra || !(w == fuoco || (!fuoco && w == finestra))) return false;
    auto* tasto = static_cast<QKeyEvent*>(evento);
    if (tipo == QEvent::ShortcutOverride) {
        // Left unaccepted, the key goes to the menu's shortcut instead of the text box
        // (Ctrl+C would copy, Ctrl+E move to the end of the line).
        if (ScorciatoiaDellaFinestra(finestra, tasto)) {
            tasto->ignore();
            return true;
        }
        return false;
    }
    if (PremiConInvio(w, tasto)) return true;
    return tasto->key() == Qt::Key_Escape && tasto->modifiers() == Qt::NoModifier && !tasto->isAutoRepeat() &&
           esc();
}

namespace {

class FiltroTasti : public QObject {
public:
    FiltroTasti(QWidget* finestra, std::function<bool()> esc)
        : QObject(finestra), finestra_(finestra), esc_(std::move(esc)) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        return TastiComuni(finestra_, oggetto, evento, esc_);
    }

private:
    QWidget* finestra_;
    std::function<bool()> esc_;
};

} // namespace

void Gestisci(QWidget* finestra, std::function<bool()> esc) {
    new FiltroTasti(finestra, std::move(esc));
}

} // namespace Tastiera
