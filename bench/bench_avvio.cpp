// Start-up: time from process start to the splash's first painted frame, and resident memory
// after start-up and after a generated letter exercise of 10 stimuli has run to its end.
//
// The program's start is measured from outside: this benchmark starts a copy of itself in a
// fresh process (a child doing exactly what main() does) and takes the time from just before
// the process is created to the moment the child reports that the splash's first paint has
// been carried out. Under a real X server (an Xvfb of our own, when Xvfb is installed) and with
// the offscreen platform. Each figure is the median of several starts, first start (settings
// tree created) and later starts (tree present) apart.
#include "Avvio.h"
#include "Schermate.h"
#include "ServiziReali.h"
#include "core/Stato.h"
#include "core/Titolo.h"
#include "exercises/recognition/SchermoRiconoscimento.h"
#include "profile/PerIni.h"
#include "ui/Navigatore.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <optional>
#include <vector>

#include "SchermoX.h"

namespace {

qint64 AdessoNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

long RssKiB() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& riga : f.readAll().split('\n'))
        if (riga.startsWith("VmRSS:")) return riga.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// Reports the end of the splash's first paint (the paint event has been handled once the
// event loop comes back).
class Osservatore : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (!fatto_ && e->type() == QEvent::Paint) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && w->window()->objectName() == QLatin1String("FormAvvio")) {
                fatto_ = true;
                QTimer::singleShot(0, this, [] {
                    std::printf("dipinto %lld\n", AdessoNs());
                    std::fflush(stdout);
                });
            }
        }
        return false;
    }
    bool fatto_ = false;
};

QWidget* Schermata(const char* nome) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QLatin1String(nome)) return w;
    return nullptr;
}

QAbstractButton* Pulsante(QWidget* schermata, const QString& testo) {
    for (auto* b : schermata->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->text().remove(u'&') == testo) return b;
    return nullptr;
}

bool Attendi(const std::function<bool()>& condizione, int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        if (condizione()) return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return condizione();
}

// The child: the program's own start-up, then the measurements it reports on stdout.
int Figlio(int argc, char** argv) {
    std::printf("main %lld\n", AdessoNs());
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("lumetra"));
    QApplication::setApplicationDisplayName(TitoloApplicazione());
    QApplication::setOrganizationName(QStringLiteral("Lumetra"));
    Osservatore osservatore;
    app.installEventFilter(&osservatore);
    InstallaTraduzioniQt();
    StatoApplicazione stato;
    PreparaNavigazione(stato);
    InstallaServiziReali(stato.servizi);
    stato.CartellaProgramma = QStringLiteral(LUMETRA_BUILD_DIR "/");
    IstanzaUnica istanza;
    if (AvviaProgramma(stato, istanza) != 0) return 1;
    if (!Attendi([&] { return osservatore.fatto_; }, 10000)) return 2;
    Attendi([] { return false; }, 500);
    std::printf("rss_avvio %ld\n", RssKiB());
    std::fflush(stdout);
    if (argc > 2 && qstrcmp(argv[2], "--esercizio") == 0) {
        // The road of a pupil's run, through the screens' own widgets: "Avvio", the letter
        // exercise, a generated definition ("b" among "d"), the start button, to the end.
        QWidget* w = nullptr;
        QAbstractButton* b = nullptr;
        auto attendiSchermata = [&](const char* nome) {
            return Attendi([&] { return (w = Schermata(nome)) != nullptr; }, 10000);
        };
        auto premi = [&](const QString& testo) {
            if (!Attendi([&] { return (b = Pulsante(w, testo)) != nullptr; }, 10000)) return false;
            b->click();
            return true;
        };
        if (!attendiSchermata("FormAvvio") || !premi(QStringLiteral("Avvio"))) return 3;
        if (!attendiSchermata("FormMenu") || !premi(QStringLiteral("sostituzioni di lettere simili")))
            return 4;
        if (!attendiSchermata("Form1")) return 5;
        auto* casuale = w->findChild<QAction*>(QStringLiteral("mnuCasuale"));
        auto* interrompi = w->findChild<QAction*>(QStringLiteral("mnuInterrompi"));
        auto* t1 = w->findChild<QLineEdit*>(QStringLiteral("Text1"));
        auto* t2 = w->findChild<QLineEdit*>(QStringLiteral("Text2"));
        auto* conferma = w->findChild<QAbstractButton*>(QStringLiteral("Command2"));
        auto* avvio = w->findChild<QAbstractButton*>(QStringLiteral("Command1"));
        if (!casuale || !interrompi || !t1 || !t2 || !conferma || !avvio) return 6;
        // Every stimulus is answered with the space bar 150 ms after it appears: under X through
        // XTest (the server, xcb and Qt's input path), offscreen as a key event for the focused
        // control; the answers play the right and wrong sounds through the real player.
        auto* schermo = qobject_cast<SchermoRiconoscimento*>(w);
        if (!schermo) return 6;
#if defined(LUMETRA_CON_XTEST)
        TastieraX tastiera;
        const bool conX = QGuiApplication::platformName() == QLatin1String("xcb") && tastiera.Apri();
#else
        const bool conX = false;
#endif
        int premute = 0;
        QObject::connect(schermo, &SchermoRiconoscimento::StimoloSulloSchermo, schermo,
                         [&, schermo](const QString& testo, qint64) {
                             if (testo.trimmed().isEmpty()) return;
                             QTimer::singleShot(150, schermo, [&, schermo] {
                                 ++premute;
#if defined(LUMETRA_CON_XTEST)
                                 if (conX) {
                                     tastiera.Spazio();
                                     return;
                                 }
#endif
                                 QWidget* fuoco = QApplication::focusWidget();
                                 if (!fuoco || fuoco->window() != schermo) fuoco = schermo;
                                 for (QEvent::Type tipo : {QEvent::KeyPress, QEvent::KeyRelease})
                                     QCoreApplication::postEvent(fuoco, new QKeyEvent(tipo, Qt::Key_Space,
                                                                                      Qt::NoModifier,
                                                                                      QStringLiteral(" ")));
                             });
                         });
        casuale->trigger();
        t1->setText(QStringLiteral("b"));
        t2->setText(QStringLiteral("d"));
        conferma->click();
        if (!Attendi([&] { return avvio->isVisible(); }, 10000)) return 7;
        // The click runs the two-second pause inside it; the run follows on the timer.
        QTimer::singleShot(0, avvio, [avvio] { avvio->click(); });
        if (!Attendi([&] { return interrompi->isVisible(); }, 10000)) return 8;
        if (!Attendi([&] { return !interrompi->isVisible(); }, 120000)) return 9;
        Attendi([] { return false; }, 1000);
        std::printf("rss_esercizio %ld\n", RssKiB());
        std::printf("premute %d %s\n", premute, conX ? "xtest" : "eventi");
        std::printf("risposte %s\n",
                    qPrintable(schermo->Motore().TestoBarra().simplified().replace(u' ', u'_')));
    }
    std::fflush(stdout);
    std::_Exit(0);
}

struct Misura {
    double ms = 0;     // process start -> first painted frame
    double mainMs = 0; // process start -> main() entered (loading of the program and its libraries)
    long rssKiB = 0;
    long rssEsercizioKiB = 0;
    QString premute, risposte; // space presses sent and how; the status line at the end
};

std::optional<Misura> UnAvvio(const QString& piattaforma, const QString& display, const QString& dati,
                              const QString& runtime, bool esercizio = false) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), piattaforma);
    if (!display.isEmpty()) env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("XDG_DATA_HOME"), dati);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.remove(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    const qint64 t0 = AdessoNs();
    QStringList argomenti{QStringLiteral("--figlio")};
    if (esercizio) argomenti << QStringLiteral("--esercizio");
    p.start(QCoreApplication::applicationFilePath(), argomenti);
    if (!p.waitForFinished(180000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "avvio non riuscito (esito %d): %s\n", p.exitCode(),
                     p.readAllStandardError().constData());
        return std::nullopt;
    }
    Misura m;
    for (const QByteArray& riga : p.readAllStandardOutput().split('\n')) {
        if (riga.startsWith("premute ")) m.premute = QString::fromLatin1(riga.mid(8));
        if (riga.startsWith("risposte ")) m.risposte = QString::fromLatin1(riga.mid(9)).replace(u'_', u' ');
        const QList<QByteArray> c = riga.split(' ');
        if (c.size() != 2) continue;
        if (c[0] == "dipinto") m.ms = (c[1].toLongLong() - t0) / 1e6;
        if (c[0] == "main") m.mainMs = (c[1].toLongLong() - t0) / 1e6;
        if (c[0] == "rss_avvio") m.rssKiB = c[1].toLong();
        if (c[0] == "rss_esercizio") m.rssEsercizioKiB = c[1].toLong();
    }

    if (m.ms <= 0) return std::nullopt;
    return m;
}

// A PulseAudio server of our own with a null sink, in the private runtime folder the child
// uses, so that the real player really opens its output and plays (silently).
class ServerAudio {
public:
    explicit ServerAudio(const QString& runtime) : runtime_(runtime) {
        const QString pulse = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (pulse.isEmpty()) return;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(pulse, {QStringLiteral("-D"), QStringLiteral("-n"), QStringLiteral("--exit-idle-time=-1"),
                        QStringLiteral("--system=false"),
                        QStringLiteral("--log-target=file:") + runtime + QStringLiteral("/pulse.log"),
                        QStringLiteral("--load=module-native-protocol-unix"),
                        QStringLiteral("--load=module-null-sink sink_name=prova"),
                        QStringLiteral("--load=module-always-sink")});
        p.waitForFinished(10000);
        for (int i = 0; i < 50 && !attivo_; ++i) {
            QProcess info;
            info.setProcessEnvironment(env);
            info.start(QStringLiteral("pactl"),
                       {QStringLiteral("set-default-sink"), QStringLiteral("prova")});
            info.waitForFinished(2000);
            attivo_ = info.exitStatus() == QProcess::NormalExit && info.exitCode() == 0;
            if (!attivo_) QThread::msleep(100);
        }
    }
    ~ServerAudio() {
        QFile pid(runtime_ + QStringLiteral("/pulse/pid"));
        if (pid.open(QIODevice::ReadOnly)) {
            const pid_t n = pid.readAll().trimmed().toInt();
            if (n > 0) kill(n, SIGTERM);
        }
    }
    bool Attivo() const { return attivo_; }

private:
    QString runtime_;
    bool attivo_ = false;
};

// Another program's start under the same X server, timed the same way for every program: from
// just before the process is created to the first change of the screen seen by osserva_schermo
// (the first frame of its first window), and its resident memory SecondiPari seconds after the
// start. GCompris needs several seconds for its first frame on a busy machine.
constexpr int SecondiPari = 15;
struct AvvioEsterno {
    double ms = -1;
    long rssKiB = 0;
};

long RssDi(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& riga : f.readAll().split('\n'))
        if (riga.startsWith("VmRSS:")) return riga.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

AvvioEsterno PrimoQuadro(const QString& programma, const QStringList& argomenti, const QString& display,
                         const QString& dati, const QString& runtime) {
    AvvioEsterno a;
    OsservaSchermo osserva;
    if (!osserva.Avvia(SecondiPari + 1, {QRect(0, 0, 1280, 800)}, display)) return a;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("XDG_DATA_HOME"), dati);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dati + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), dati + QStringLiteral("/cache"));
    env.insert(QStringLiteral("HOME"), dati);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    p.setProcessEnvironment(env);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    const qint64 t0 = MonotonicoNs();
    p.start(programma, argomenti);
    if (!p.waitForStarted(10000)) return a;
    // SecondiPari seconds of running: the memory then, and the first change of the screen after the
    // start.
    QThread::msleep(SecondiPari * 1000);
    a.rssKiB = RssDi(p.processId());
    p.kill();
    p.waitForFinished(5000);
    for (const OsservaSchermo::Cambio& c : osserva.Fine())
        if (c.visto > t0) {
            a.ms = (c.visto - t0) / 1e6;
            break;
        }
    return a;
}

bool Installato(const QString& pacchetto) {
    QProcess q;
    q.start(QStringLiteral("dpkg-query"), {QStringLiteral("-W"), QStringLiteral("-f=${Status}"), pacchetto});
    q.waitForFinished(10000);
    return q.readAllStandardOutput().contains("install ok installed");
}

// Installs a Debian package with apt-get (as root, or through sudo) when it is missing.
bool Installa(const QString& pacchetto) {
    if (Installato(pacchetto)) return true;
    std::fprintf(stderr, "installazione di %s...\n", qPrintable(pacchetto));
    QProcess q;
    QStringList argomenti{QStringLiteral("apt-get"),
                          QStringLiteral("install"),
                          QStringLiteral("-y"),
                          QStringLiteral("-qq"),
                          QStringLiteral("--no-install-recommends"),
                          pacchetto};
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DEBIAN_FRONTEND"), QStringLiteral("noninteractive"));
    q.setProcessEnvironment(env);
    if (geteuid() == 0)
        q.start(argomenti.takeFirst(), argomenti);
    else
        q.start(QStringLiteral("sudo"), argomenti);
    q.waitForFinished(1800000);
    return Installato(pacchetto);
}

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && qstrcmp(argv[1], "--figlio") == 0) return Figlio(argc, argv);
    QCoreApplication app(argc, argv);
    // --pari: also the peers' start; --solo-pari: only that.
    const bool soloPari = app.arguments().contains(QStringLiteral("--solo-pari"));
    const bool pari = soloPari || app.arguments().contains(QStringLiteral("--pari"));
    const int ripetizioni = 9;
    Xvfb x;
    std::vector<std::pair<QString, QString>> piattaforme;
    if (x.Avvia()) piattaforme.emplace_back(QStringLiteral("xcb"), x.display);
    piattaforme.emplace_back(QStringLiteral("offscreen"), QString());

    int errori = 0;
    if (!soloPari) {
        std::printf(
            "Avvio del programma: dalla creazione del processo al primo disegno della schermata iniziale\n");
        std::printf("(mediana di %d avvii; obiettivo: meno di 500 ms)\n\n", ripetizioni);
        std::printf("| piattaforma | avvio | fino a main() ms | primo disegno ms (mediana) | min | max | RSS "
                    "dopo l'avvio MiB |\n");
        std::printf("|---|---|---|---|---|---|---|\n");
        for (const auto& [piattaforma, display] : piattaforme) {
            for (const bool primo : {true, false}) {
                std::vector<double> tempi, mainT, rss;
                for (int i = 0; i < ripetizioni; ++i) {
                    QTemporaryDir dati, runtime;
                    QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                              QFileDevice::ExeOwner);
                    if (!primo) {
                        // A tree left by an earlier start.
                        if (!UnAvvio(piattaforma, display, dati.path(), runtime.path())) ++errori;
                    }
                    const auto m = UnAvvio(piattaforma, display, dati.path(), runtime.path());
                    if (!m) {
                        ++errori;
                        continue;
                    }
                    tempi.push_back(m->ms);
                    mainT.push_back(m->mainMs);
                    rss.push_back(m->rssKiB / 1024.0);
                }
                if (tempi.empty()) continue;
                std::printf("| %s | %s | %.1f | %.1f | %.1f | %.1f | %.1f |\n", qPrintable(piattaforma),
                            primo ? "primo (crea le cartelle)" : "successivo", Mediana(mainT), Mediana(tempi),
                            *std::min_element(tempi.begin(), tempi.end()),
                            *std::max_element(tempi.begin(), tempi.end()), Mediana(rss));
            }
        }

        // Memory after an exercise: one run per platform, at the fastest speed (4 quarters of a
        // second: 10 stimuli take 2 + 20 seconds).
        std::printf("\nMemoria residente dopo un esercizio di lettere generato (10 stimoli, velocità 4)\n\n");
        std::printf("| piattaforma | RSS dopo l'avvio MiB | RSS dopo l'esercizio MiB | spazi premuti | barra "
                    "alla fine | "
                    "server audio |\n|---|---|---|---|---|---|\n");
        for (const auto& [piattaforma, display] : piattaforme) {
            QTemporaryDir dati, runtime;
            QFile::setPermissions(runtime.path(),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            const QString utenti =
                dati.path() + QStringLiteral("/ImpostazioniProgrammiOrsel/Lumetra/utenti/");
            QDir().mkpath(utenti);
            ProfiloUtente veloce;
            veloce.Velocita = 4;
            PerIni::SalvaProfilo(veloce, utenti + QStringLiteral("_predefinito.ini"));
            ServerAudio audio(runtime.path());
            const auto m = UnAvvio(piattaforma, display, dati.path(), runtime.path(), true);
            if (!m || m->rssEsercizioKiB == 0) {
                ++errori;
                continue;
            }
            std::printf("| %s | %.1f | %.1f | %s | %s | %s |\n", qPrintable(piattaforma), m->rssKiB / 1024.0,
                        m->rssEsercizioKiB / 1024.0, qPrintable(m->premute), qPrintable(m->risposte),
                        audio.Attivo() ? "PulseAudio, uscita nulla" : "nessuno (muto)");
        }
    }

    // The peers, on request: each program's first frame on the screen of the same Xvfb, timed
    // the same way (median of 3 starts), and its memory SecondiPari seconds after the start.
    if (pari && !x.display.isEmpty()) {
        std::printf(
            "\nConfronto: dalla creazione del processo al primo cambiamento dello schermo (Xvfb, "
            "mediana di 3), memoria dopo %d s\n\n| programma | primo quadro ms | min | max | RSS dopo %d s "
            "MiB |\n|---|---|---|---|---|\n",
            SecondiPari, SecondiPari);
        const std::vector<std::pair<QString, QString>> programmi{
            {QStringLiteral("lumetra"), QStringLiteral(LUMETRA_BUILD_DIR "/lumetra")},
            {QStringLiteral("ktouch"), QStringLiteral("ktouch")},
            {QStringLiteral("gcompris-qt"), QStringLiteral("gcompris-qt")}};
        for (const auto& [pacchetto, comando] : programmi) {
            if (pacchetto != QLatin1String("lumetra") && !Installa(pacchetto)) {
                std::printf("| %s | non installabile | | | |\n", qPrintable(pacchetto));
                continue;
            }
            std::vector<double> tempi, rss;
            for (int i = 0; i < 3; ++i) {
                QTemporaryDir dati, runtime;
                QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                          QFileDevice::ExeOwner);
                // Debian puts games (gcompris-qt) in /usr/games, outside root's PATH.
                QString eseguibile = QStandardPaths::findExecutable(comando);
                if (eseguibile.isEmpty())
                    eseguibile = QStandardPaths::findExecutable(comando, {QStringLiteral("/usr/games")});
                const AvvioEsterno a = PrimoQuadro(eseguibile, {}, x.display, dati.path(), runtime.path());
                if (a.ms < 0) continue;
                tempi.push_back(a.ms);
                rss.push_back(a.rssKiB / 1024.0);
            }
            if (tempi.empty()) {
                std::printf("| %s | nessun quadro | | | |\n", qPrintable(pacchetto));
                continue;
            }
            std::printf("| %s | %.0f | %.0f | %.0f | %.1f |\n", qPrintable(pacchetto), Mediana(tempi),
                        *std::min_element(tempi.begin(), tempi.end()),
                        *std::max_element(tempi.begin(), tempi.end()), Mediana(rss));
            std::fflush(stdout);
        }
    }
    if (errori) std::printf("\n%d avvii non riusciti\n", errori);
    return errori ? 1 : 0;
}
