#pragma once
// What a window asks of the desktop's window manager beyond what the toolkit's flags say.
// Without an X server (Windows, the tests' headless platform) these do nothing.

class QWidget;

namespace StatoFinestra {

// Keeps the window out of the task bar and the pager. Call from the window's showEvent: the
// state is read by the window manager when the window is mapped, which follows that event.
void FuoriDalleBarre(QWidget* finestra);

// Tells the window manager never to offer the window the focus (for a window that takes no
// keys). Call from the window's showEvent, like FuoriDalleBarre.
void MaiAttiva(QWidget* finestra);

// True when a window manager places the windows (always on Windows; on X11 when one has
// announced itself on the root window; never on the tests' headless platform).
bool GestoreFinestre();

} // namespace StatoFinestra
