// Reaction times as the letter screen records them, against presses at known moments while the
// screen's event loop is busy. The real Form1 with its real Timer1 under an Xvfb of its own
// (offscreen without Xvfb), the real clock of the services. For each of 20 stimuli a handler
// runs some time after the onset; it notes the moment of the press, keeps the event loop busy
// for 30 ms and only then lets the key arrive:
//   - "stamped": a key event posted with that moment as its window-system timestamp (its low
//     32 bits, as X11 sends it);
//   - "not stamped": the same key without a timestamp: the screen can only take the moment it
//     is delivered, which shows what the busy loop would add;
//   - "XTest": a real space press sent through the X server by another thread while the loop is
//     busy; the server stamps it itself, in whole milliseconds.
// True reaction time = press - onset, the onset being the moment the screen reports the
// stimulus painted (StimoloSulloSchermo). Error = recorded - true.
#include "Schermate.h"
#include "ServiziReali.h"
#include "core/Cartelle.h"
#include "core/Stato.h"
#include "exercises/letters/Form1.h"
#include "exercises/recognition/ControlliRiconoscimento.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <optional>
#include <vector>

#include "SchermoX.h"

namespace {

enum class Modo { Stampato, SenzaStampa, XTest };

const char* NomeModo(Modo m) {
    switch (m) {
    case Modo::Stampato:
        return "stamped";
    case Modo::SenzaStampa:
        return "not stamped";
    case Modo::XTest:
        return "XTest through the X server";
    }
    return "";
}

constexpr int Stimoli = 20;
constexpr int Velocita = 2; // 500 ms per tick: the stimulus stays long enough for a slow press

void Occupa(qint64 ns) {
    const qint64 fine = MonotonicoNs() + ns;
    while (MonotonicoNs() < fine) {
    }
}

void Posta(QWidget* f, QEvent::Type tipo, quint64 timestamp) {
    QWidget* w = QApplication::focusWidget();
    if (!w || w->window() != f) w = f;
    auto* e = new QKeyEvent(tipo, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    e->setTimestamp(timestamp);
    QCoreApplication::postEvent(w, e);
}

struct Esito {
    int premute = 0, registrate = 0;
    double media = 0, minimo = 0, massimo = 0; // error, ms
    double ritardoConsegna = 0;                // mean press -> delivery, ms
};

Esito Misura(StatoApplicazione& stato, Modo modo, int occupatoMs) {
    Esito r;
    stato.ProfiloUtente.Velocita = Velocita;
    auto* f = new Form1(stato);
    f->show();
    Attendi(300);
    f->activateWindow();
    DefinizioneLetta d;
    d.Bersaglio = QStringLiteral("b");
    for (int i = 0; i < Stimoli; ++i)
        d.Stimoli << (i % 3 ? QStringLiteral("d") : QStringLiteral("b"));
    f->Motore().ImpostaDefinizione(d, QStringLiteral("bench"));
    f->PreparaEsercizio();
    Attendi(300);

#if defined(LUMETRA_CON_XTEST)
    TastieraX tastiera;
    if (modo == Modo::XTest) {
        if (!tastiera.Apri()) {
            std::fprintf(stderr, "XTest non disponibile\n");
            delete f;
            return r;
        }
        tastiera.Puntatore(20, f->height() / 2); // the pointer, so the focus, inside the window
    }
#endif
    // From the press to the moment the key reaches the screen.
    MomentiEventi consegna(QEvent::KeyPress);
    qApp->installEventFilter(&consegna);

    // Per stimulus shown: its onset and the moment it was pressed, ns on the monotonic clock.
    std::vector<qint64> comparse, premute;
    QEventLoop fine;
    int k = 0;
    QObject::connect(f, &SchermoRiconoscimento::StimoloSulloSchermo, f, [&](const QString& testo, qint64 t) {
        if (!f->Timer1->isActive()) {
            QTimer::singleShot(300, &fine, &QEventLoop::quit);
            return;
        }
        if (testo.trimmed().isEmpty()) return;
        comparse.push_back(t);
        // 150 .. 340 ms after the onset, a different delay each time.
        const int ritardo = 150 + (k++ * 37) % 200;
        QTimer::singleShot(ritardo, Qt::PreciseTimer, f, [&, modo, occupatoMs] {
            const qint64 occupato = occupatoMs * qint64(1000000);
            if (modo == Modo::XTest) {
#if defined(LUMETRA_CON_XTEST)
                // The press comes a third into the busy time, from a thread of its own.
                std::thread dito([&] {
                    std::this_thread::sleep_for(std::chrono::nanoseconds(occupato / 3));
                    TastieraX propria;
                    if (propria.Apri()) premute.push_back(propria.Spazio());
                });
                Occupa(occupato);
                dito.join();
#endif
                return;
            }
            const double oraMs = OraEventiMs();
            const auto stampa = static_cast<quint64>(std::floor(oraMs));
            const qint64 premuto = static_cast<qint64>(std::llround(double(stampa) * 1e6));
            premute.push_back(premuto);
            Occupa(occupato);
            const quint64 ts = modo == Modo::SenzaStampa ? 0 : (stampa & 0xFFFFFFFFull);
            Posta(f, QEvent::KeyPress, ts);
            Posta(f, QEvent::KeyRelease, ts ? ts + 80 : 0);
        });
    });
    f->Command1->click(); // returns after the two-second pause, with Timer1 started
    fine.exec();
    qApp->removeEventFilter(&consegna);

    const TabellaAttivita& tabella = stato.EserciziEseguiti;
    const ProveCorsa* corsa = tabella.ProveDi(tabella.NumeroEsercizi);
    std::vector<double> errori;
    double consegne = 0;
    r.premute = static_cast<int>(premute.size());
    for (size_t i = 0; corsa && i < corsa->prove.size() && i < premute.size() && i < comparse.size(); ++i) {
        const Prova& p = corsa->prove[i];
        if (!p.tempoMs) continue;
        const double vero = (premute[i] - comparse[i]) / 1e6;
        errori.push_back(*p.tempoMs - vero);
        // The first delivery after the press (a key from the X server also passes its window).
        const auto c = std::upper_bound(consegna.momenti.begin(), consegna.momenti.end(), premute[i]);
        if (c != consegna.momenti.end()) consegne += (*c - premute[i]) / 1e6;
    }
    r.registrate = static_cast<int>(errori.size());
    if (!errori.empty()) {
        r.media = std::accumulate(errori.begin(), errori.end(), 0.0) / errori.size();
        r.minimo = *std::min_element(errori.begin(), errori.end());
        r.massimo = *std::max_element(errori.begin(), errori.end());
        r.ritardoConsegna = consegne / errori.size();
    }
    f->close();
    delete f;
    return r;
}

} // namespace

int main(int argc, char** argv) {
    Xvfb x;
    const bool conX = x.Avvia();
    QTemporaryDir radice, runtime;
    QFile::setPermissions(runtime.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (conX) {
        qputenv("DISPLAY", x.display.toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_DATA_HOME", radice.path().toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    QApplication app(argc, argv);

    StatoApplicazione stato;
    PreparaNavigazione(stato);
    InstallaServiziReali(stato.servizi);
    stato.servizi.suoni.reset(); // the feedback sounds play no part in the timing
    stato.CartellaProgramma = QStringLiteral(LUMETRA_BUILD_DIR) + u'/';
    Cartelle::CreaCartelle();

    std::printf("Reaction times recorded by the real Form1 (%s), %d stimuli at speed %d; "
                "error = recorded - (press - onset), ms\n\n",
                conX ? qPrintable(QStringLiteral("xcb under Xvfb ") + x.display) : "offscreen", Stimoli,
                Velocita);
    std::printf("| key | loop busy ms | presses | recorded | error mean | error min | error max | "
                "press -> delivery mean ms |\n|---|---:|---:|---:|---:|---:|---:|---:|\n");
    struct Caso {
        Modo modo;
        int occupato;
    };
    std::vector<Caso> casi{{Modo::Stampato, 0}, {Modo::Stampato, 30}, {Modo::SenzaStampa, 30}};
#if defined(LUMETRA_CON_XTEST)
    if (conX) casi.push_back({Modo::XTest, 30});
#endif
    for (const Caso& c : casi) {
        const Esito e = Misura(stato, c.modo, c.occupato);
        std::printf("| %s | %d | %d | %d | %+.3f | %+.3f | %+.3f | %.2f |\n", NomeModo(c.modo), c.occupato,
                    e.premute, e.registrate, e.media, e.minimo, e.massimo, e.ritardoConsegna);
        std::fflush(stdout);
    }
    return 0;
}
