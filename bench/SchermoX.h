#pragma once
// What the benchmarks need to measure under a real X server: an Xvfb of their own, a watcher of
// screen rectangles in a process of its own (osserva_schermo), key presses through XTest, and
// busy processes on every core. Include it after the Qt headers: the X headers' macros are
// undefined at the end.

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRect>
#include <QStandardPaths>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <csignal>
#include <ctime>
#include <sched.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#if defined(LUMETRA_CON_XTEST)
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#undef KeyPress
#undef KeyRelease
#undef FocusIn
#undef FocusOut
#undef None
#undef Bool
#undef Status
#undef Expose
#undef Unsorted
#endif

inline qint64 MonotonicoNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Runs the event loop for ms milliseconds.
inline void Attendi(int ms) {
    QEventLoop attesa;
    QTimer::singleShot(ms, Qt::PreciseTimer, &attesa, &QEventLoop::quit);
    attesa.exec();
}

// The moments events of one type arrive at the objects it filters, before they handle them.
class MomentiEventi : public QObject {
public:
    explicit MomentiEventi(QEvent::Type tipo) : tipo_(tipo) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == tipo_) momenti.push_back(MonotonicoNs());
        return false;
    }
    std::vector<qint64> momenti;

private:
    QEvent::Type tipo_;
};

// The machine's load averages over 1, 5 and 15 minutes (/proc/loadavg), to print beside a figure
// measured on a shared machine.
inline QString CaricoMacchina() {
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("?");
    return QString::fromLatin1(f.readLine()).section(u' ', 0, 2);
}

// An X server of our own on a free display number; Avvia is false when Xvfb is missing.
struct Xvfb {
    QProcess processo;
    QString display;
    bool Avvia(const QString& geometria = QStringLiteral("1280x800x24")) {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty()) return false;
        for (int n = 140; n < 240; ++n) {
            if (QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)) ||
                QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
                continue;
            processo.start(xvfb, QStringList{QStringLiteral(":%1").arg(n), QStringLiteral("-screen"),
                                             QStringLiteral("0"), geometria, QStringLiteral("-nolisten"),
                                             QStringLiteral("tcp")});
            if (!processo.waitForStarted(5000)) return false;
            for (int i = 0; i < 100; ++i) {
                if (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))) {
                    display = QStringLiteral(":%1").arg(n);
                    return true;
                }
                if (processo.state() != QProcess::Running) break;
                QThread::msleep(50);
            }
            processo.kill();
            processo.waitForFinished();
        }
        return false;
    }
    // Puts the running server at a real-time priority (a display server of a desktop may run so)
    // or back at the ordinary one; false when the system refuses.
    bool Prioritario(bool si) {
        sched_param p{};
        p.sched_priority = si ? 15 : 0;
        return sched_setscheduler(static_cast<pid_t>(processo.processId()), si ? SCHED_FIFO : SCHED_OTHER,
                                  &p) == 0;
    }
    ~Xvfb() {
        if (processo.state() != QProcess::NotRunning) {
            processo.terminate();
            processo.waitForFinished(3000);
        }
    }
};

// One busy process per core for as long as the object lives ("every core kept busy"): plain
// loops at the normal priority, as a build or another program would load the machine.
class CaricoCpu {
public:
    explicit CaricoCpu(bool attivo) {
        if (!attivo) return;
        const unsigned n = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < n; ++i) {
            const pid_t p = fork();
            if (p == 0) {
                volatile unsigned long x = 0;
                for (;;)
                    x = x + 1;
            }
            if (p > 0) figli_.push_back(p);
        }
    }
    ~CaricoCpu() {
        for (pid_t p : figli_)
            kill(p, SIGKILL);
        for (pid_t p : figli_)
            waitpid(p, nullptr, 0);
    }
    int Processi() const { return static_cast<int>(figli_.size()); }

private:
    std::vector<pid_t> figli_;
};

// The watcher of screen rectangles: a process of its own, polling the X server.
class OsservaSchermo {
public:
    struct Cambio {
        int regione;
        qint64 visto;   // the poll that saw the change
        qint64 primaNs; // the poll before it
    };
    // Starts watching for the given seconds; true once the watcher is ready.
    // display: the X server's name, when it is not this process's DISPLAY.
    bool Avvia(double secondi, const std::vector<QRect>& regioni, const QString& display = {}) {
        if (!display.isEmpty()) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("DISPLAY"), display);
            processo_.setProcessEnvironment(env);
        }
        QStringList argomenti{QString::number(secondi)};
        for (const QRect& r : regioni)
            argomenti << QString::number(r.x()) << QString::number(r.y()) << QString::number(r.width())
                      << QString::number(r.height());
        processo_.start(QCoreApplication::applicationDirPath() + QStringLiteral("/osserva_schermo"),
                        argomenti);
        if (!processo_.waitForStarted(5000)) return false;
        while (processo_.waitForReadyRead(5000))
            if (processo_.canReadLine() && processo_.readLine().startsWith("pronto")) return true;
        return false;
    }
    // Waits for the end of the watch and returns every change seen.
    std::vector<Cambio> Fine() {
        processo_.waitForFinished(600000);
        std::vector<Cambio> cambi;
        for (const QByteArray& riga : processo_.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> c = riga.split(' ');
            if (c.size() == 3) cambi.push_back({c[0].toInt(), c[1].toLongLong(), c[2].toLongLong()});
        }
        statistica_ = QString::fromLocal8Bit(processo_.readAllStandardError()).trimmed();
        return cambi;
    }
    QString Statistica() const { return statistica_; }

private:
    QProcess processo_;
    QString statistica_;
};

#if defined(LUMETRA_CON_XTEST)
// Keys and pointer through XTest on a connection of its own: they travel through the X server
// and the program's input path as a real keyboard's would.
class TastieraX {
public:
    bool Apri() {
        d_ = XOpenDisplay(nullptr);
        int ev, er, maj, min;
        return d_ && XTestQueryExtension(d_, &ev, &er, &maj, &min);
    }
    ~TastieraX() {
        if (d_) XCloseDisplay(d_);
    }
    // Press and release; returns the moment the press was sent.
    qint64 Premi(unsigned long keysym) {
        const auto codice = XKeysymToKeycode(d_, keysym);
        const qint64 t = MonotonicoNs();
        XTestFakeKeyEvent(d_, codice, 1, 0);
        XFlush(d_);
        XTestFakeKeyEvent(d_, codice, 0, 0);
        XFlush(d_);
        return t;
    }
    qint64 Spazio() { return Premi(XK_space); }
    void Puntatore(int x, int y) {
        XTestFakeMotionEvent(d_, -1, x, y, 0);
        XFlush(d_);
    }

private:
    Display* d_ = nullptr;
};
#endif
