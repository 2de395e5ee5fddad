/*
 * Keeps the choice of window system, a plain function of four given values, apart from reading and
 * setting the environment, so it can be tried with values of any kind.
 */
#include "platform/window/Piattaforma.h"

#include <QtGlobal>

QByteArray PiattaformaPreferita(const AmbienteGrafico& a) {
    if (!a.qtQpaPlatform.isEmpty()) return {};
    // The session type decides when WAYLAND_DISPLAY is empty.
    const bool wayland =
        !a.waylandDisplay.isEmpty() || a.tipoSessione.compare("wayland", Qt::CaseInsensitive) == 0;
    if (!wayland || a.display.isEmpty()) return {};
    return QByteArrayLiteral("xcb;wayland");
}

void ScegliPiattaforma() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS) && !defined(Q_OS_ANDROID)
    const AmbienteGrafico a{qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY"),
                            qgetenv("XDG_SESSION_TYPE")};
    const QByteArray scelta = PiattaformaPreferita(a);
    if (!scelta.isEmpty()) qputenv("QT_QPA_PLATFORM", scelta);
#endif
}
