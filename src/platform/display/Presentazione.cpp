#include "platform/display/Presentazione.h"

#include <QGuiApplication>
#include <QRegion>
#include <QWidget>
#include <chrono>
#include <thread>

#if defined(LUMETRA_CON_XCB)
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <xcb/xcb.h>
#endif

namespace Presentazione {

namespace {

// How long before the deadline the sleep ends; the rest is waited out actively. A thread woken
// from sleep here runs 0.1 to 2 ms late.
constexpr qint64 MarginePrimaNs = 2'500'000;

// With an X server: the request that returns only after every earlier one (our pixels) has
// been carried out.
void AttendiServer() {
#if defined(LUMETRA_CON_XCB)
    static const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
    if (!x11) return;
    auto* app = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = app ? app->connection() : nullptr;
    if (!c) return;
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
#endif
}

} // namespace

qint64 OraNs() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

void AttendiFino(qint64 scadenzaNs) {
    const qint64 sonno = scadenzaNs - MarginePrimaNs - OraNs();
    if (sonno > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(sonno));
    while (OraNs() < scadenzaNs) {
    }
}

qint64 DipingiOra(QWidget* widget, const QRegion& area) {
    if (!widget || !widget->isVisible() || area.isEmpty()) return OraNs();
    // repaint() paints into the window's buffer and flushes that area to the window system at
    // once; the server round trip makes sure it has been drawn.
    widget->repaint(area);
    AttendiServer();
    return OraNs();
}

} // namespace Presentazione
