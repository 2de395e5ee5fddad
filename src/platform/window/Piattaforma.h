#pragma once
// Which of Qt's window-system plugins the program asks for. In a Wayland session that also
// offers an X display (XWayland) the program runs through X11: there the assistant's windows
// keep their place, stay on top and never take the keyboard, which a Wayland client cannot
// ask for. Where there is no X display, native Wayland (when Qt's plugin for it is installed).

#include <QByteArray>

struct AmbienteGrafico {
    QByteArray qtQpaPlatform;  // QT_QPA_PLATFORM: the user's own choice wins
    QByteArray display;        // DISPLAY
    QByteArray waylandDisplay; // WAYLAND_DISPLAY
    QByteArray tipoSessione;   // XDG_SESSION_TYPE
};

// The QT_QPA_PLATFORM value to set before the application is made; empty: leave Qt's choice.
// Plugins are tried in order, so an X display that cannot be reached falls back to Wayland.
QByteArray PiattaformaPreferita(const AmbienteGrafico& ambiente);

// Reads the environment and sets QT_QPA_PLATFORM when it should (only on Linux and the other
// systems with X11 and Wayland).
void ScegliPiattaforma();
