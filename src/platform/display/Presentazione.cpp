#include "platform/display/Presentazione.h"

#include <QGuiApplication>
#include <QRegion>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <thread>

#if defined(Q_OS_UNIX)
#include <pthread.h>
#include <sched.h>
#endif

#if defined(Q_OS_LINUX)
#include <QDir>
#include <QFile>
#endif

#if defined(LUMETRA_CON_XCB)
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <xcb/xcb.h>
#endif

namespace Presentazione {

namespace {

// How long before the deadline the sleep ends; the rest is waited out actively. A thread woken
// from sleep runs 0.05 to 0.2 ms late at a real-time priority, up to a few ms late without.
constexpr qint64 MarginePrimaNs = 500'000;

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

// The priority PrioritaAlta gives: low among real-time priorities, above every ordinary thread,
// below the system's own.
[[maybe_unused]] int PrioritaAlzata() {
#if defined(Q_OS_UNIX)
    return std::min(10, sched_get_priority_max(SCHED_FIFO));
#else
    return 0;
#endif
}

// The thread id of Qt's reader of the X connection in this process, 0 without one. Qt names
// its threads after their class.
[[maybe_unused]] int LettoreX() {
#if defined(Q_OS_LINUX) && defined(LUMETRA_CON_XCB)
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return 0;
    const QDir compiti(QStringLiteral("/proc/self/task"));
    for (const QString& tid : compiti.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile nome(compiti.filePath(tid + QStringLiteral("/comm")));
        if (nome.open(QIODevice::ReadOnly) && nome.readAll().trimmed() == "QXcbEventQueue")
            return tid.toInt();
    }
#endif
    return 0;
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

PrioritaAlta::PrioritaAlta() {
#if defined(Q_OS_UNIX)
    sched_param attuale{};
    if (pthread_getschedparam(pthread_self(), &politica_, &attuale) != 0) return;
    priorita_ = attuale.sched_priority;
    sched_param alta{};
    alta.sched_priority = PrioritaAlzata();
    ottenuta_ = pthread_setschedparam(pthread_self(), SCHED_FIFO, &alta) == 0;
#endif
}

PrioritaAlta::~PrioritaAlta() {
#if defined(Q_OS_UNIX)
    if (!ottenuta_) return;
    sched_param prima{};
    prima.sched_priority = priorita_;
    pthread_setschedparam(pthread_self(), politica_, &prima);
#endif
}

PrioritaPresentazione::PrioritaPresentazione() {
#if defined(Q_OS_LINUX)
    if (!propria_.Ottenuta()) return;
    const int tid = LettoreX();
    if (tid <= 0) return;
    sched_param attuale{};
    politicaLettore_ = sched_getscheduler(tid);
    if (politicaLettore_ < 0 || sched_getparam(tid, &attuale) != 0) return;
    prioritaLettore_ = attuale.sched_priority;
    sched_param alta{};
    alta.sched_priority = PrioritaAlzata();
    if (sched_setscheduler(tid, SCHED_FIFO, &alta) == 0) lettore_ = tid;
#endif
}

PrioritaPresentazione::~PrioritaPresentazione() {
#if defined(Q_OS_LINUX)
    if (lettore_ <= 0) return;
    sched_param prima{};
    prima.sched_priority = prioritaLettore_;
    sched_setscheduler(lettore_, politicaLettore_, &prima);
#endif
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
