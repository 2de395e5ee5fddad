#pragma once
// The keyboard rules every screen shares: which control Tab moves to (only the controls of an
// open frame while one covers the screen), Enter pressing the focused button as Space does,
// and the menu shortcuts that win over the editing keys of a text box.

#include <functional>

class QEvent;
class QKeyEvent;
class QObject;
class QWidget;

namespace Tastiera {

// A control that Tab can give the keyboard to: shown within its window, enabled, taking focus
// by Tab; of a group of options only the selected one.
bool PuoPrendereFuoco(const QWidget* controllo);

// The first control of the window's Tab order that can take the keyboard; with dentro, the
// first one inside that container. nullptr when there is none.
QWidget* Primo(QWidget* finestra, const QWidget* dentro = nullptr);

// The control after (or before) da in the Tab order, inside dentro when given; nullptr when
// no other control can take the keyboard.
QWidget* Successivo(QWidget* da, bool avanti, const QWidget* dentro = nullptr);

// Enter on a push button or tool button presses it; true when it did.
bool PremiConInvio(QWidget* fuoco, const QKeyEvent* tasto);

// True when the key combination is the shortcut of one of the window's enabled actions.
bool ScorciatoiaDellaFinestra(const QWidget* finestra, const QKeyEvent* tasto);

// The keys every window of the program shares, for an event filter on the application that sees
// each key before the control: Enter presses the focused button, Esc runs esc (which says whether
// it closed something), the window's menu shortcuts win over a text box's own keys. True when
// the event was taken.
bool TastiComuni(QWidget* finestra, QObject* oggetto, QEvent* evento, const std::function<bool()>& esc);

// The same keys for a window that is not a screen, with Esc running esc; for as long as the window
// lives.
void Gestisci(QWidget* finestra, std::function<bool()> esc);

} // namespace Tastiera
