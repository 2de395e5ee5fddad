// Timing of the letter exercise on the real screen with its real timer: when each stimulus
// appears and disappears against its schedule over a 40-stimulus run at speeds 4 and 6, and
// how long a space press takes to show its icon and to ask for its sound.
//
// The schedule: the timer starts at t0 (the end of the start's pause); stimulus k appears at
// t0 + (2k - 1) * I and disappears at t0 + 2k * I; the tick that removes the last one is the
// end of the run (its end test comes first), at t0 + 80 * I. "tick" is the
// moment the tick handler has changed the stimulus label, "painted" the moment the label has
// been painted with its new text (the frame the pupil sees).
#include "app/Cartelle.h"
#include "app/ServiziReali.h"
#include "app/Stato.h"
#include "exercises/ControlliRiconoscimento.h"
#include "exercises/letters/Form1.h"
#include "platform/sound/LettoreSuoni.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

QElapsedTimer orologio;

double OraMs() {
    return orologio.nsecsElapsed() / 1e6;
}

// Notes when a sound is asked for, then passes it on to the real player (if there is one).
class SuoniCronometrati : public LettoreSuoni {
public:
    explicit SuoniCronometrati(std::shared_ptr<LettoreSuoni> vero) : vero_(std::move(vero)) {}
    void Riproduci(const QString& percorso) override {
        richieste.push_back(OraMs());
        if (vero_) vero_->Riproduci(percorso);
    }
    std::vector<double> richieste;

private:
    std::shared_ptr<LettoreSuoni> vero_;
};

// The moments any control of a screen is painted: the first paint after a change is the frame
// that shows it.
class OsservaDipinti : public QObject {
public:
    explicit OsservaDipinti(QWidget* schermo) : schermo_(schermo) { qApp->installEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && w->window() == schermo_) dipinti.push_back(OraMs());
        }
        return false;
    }
    // The first paint at or after t, or -1.
    double Dopo(double t) const {
        auto it = std::lower_bound(dipinti.begin(), dipinti.end(), t);
        return it == dipinti.end() ? -1 : *it;
    }
    std::vector<double> dipinti;

private:
    QWidget* schermo_;
};

// Lets the event loop run (sleeping while idle, as in the program) for the given time.
void Attendi(double ms) {
    QEventLoop attesa;
    QTimer::singleShot(static_cast<int>(ms), Qt::PreciseTimer, &attesa, &QEventLoop::quit);
    attesa.exec();
}

struct Statistica {
    double media = 0, massimo = 0;
};

Statistica Scarti(const std::vector<double>& misurati, const std::vector<double>& attesi) {
    Statistica s;
    const size_t n = std::min(misurati.size(), attesi.size());
    size_t contati = 0;
    for (size_t i = 0; i < n; ++i) {
        if (misurati[i] < 0) continue; // never painted
        ++contati;
        const double d = misurati[i] - attesi[i];
        s.media += d;
        s.massimo = std::max(s.massimo, std::abs(d));
    }
    if (contati) s.media /= contati;
    return s;
}

Form1* NuovoSchermo(StatoApplicazione& stato) {
    auto* f = new Form1(stato);
    f->show();
    Attendi(200); // activation, layout, first paints
    return f;
}

// Starts the run and returns t0, the moment the timer was started (the start handler returns
// right after it, once the row and the counters are set).
double Avvia(Form1& f) {
    f.Command1->click();
    return OraMs();
}

struct Corsa {
    int velocita;
    Statistica comparsaTick, scomparsaTick, comparsaDipinta, scomparsaDipinta;
    double derivaFine = 0;
    int stimoli = 0;
};

Corsa MisuraCorsa(StatoApplicazione& stato, int velocita) {
    stato.ProfiloUtente.Velocita = static_cast<int16_t>(velocita);
    Form1* f = NuovoSchermo(stato);
    f->mnuCasuale->trigger();
    f->Text1->setText(QStringLiteral("b"));
    f->Text2->setText(QStringLiteral("d"));
    f->HScroll1->setValue(4);
    f->Command2->click();
    Attendi(300);

    std::vector<double> comparse, scomparse;
    double fine = -1;
    QEventLoop attesa;
    QObject::connect(f->Timer1, &QTimer::timeout, f, [&] {
        // Connected after the screen's own handler: the label has its new text.
        const double t = OraMs();
        if (!f->Timer1->isActive()) {
            fine = t;
            scomparse.push_back(t);
            attesa.quit();
        } else if (f->Label2->text().isEmpty())
            scomparse.push_back(t);
        else
            comparse.push_back(t);
    });
    OsservaDipinti osserva(f);
    const double t0 = Avvia(*f);
    const double intervallo = velocita * 250.0;
    attesa.exec();
    Attendi(100);

    std::vector<double> attesiC, attesiS;
    for (int k = 1; k <= 40; ++k) {
        attesiC.push_back(t0 + (2 * k - 1) * intervallo);
        attesiS.push_back(t0 + 2 * k * intervallo);
    }
    std::vector<double> dipintiC, dipintiS;
    for (double t : comparse)
        dipintiC.push_back(osserva.Dopo(t));
    for (double t : scomparse)
        dipintiS.push_back(osserva.Dopo(t));
    Corsa c;
    c.velocita = velocita;
    c.stimoli = static_cast<int>(comparse.size());
    c.comparsaTick = Scarti(comparse, attesiC);
    c.scomparsaTick = Scarti(scomparse, attesiS);
    c.comparsaDipinta = Scarti(dipintiC, attesiC);
    c.scomparsaDipinta = Scarti(dipintiS, attesiS);
    c.derivaFine = fine - (t0 + 80 * intervallo);
    f->close();
    delete f;
    return c;
}

struct Risposte {
    std::vector<double> icona, suono;
    int premute = 0;
};

// Space pressed 150 ms after each stimulus appears, on b d b d ...: every press changes the
// icon (right, wrong, right ...), so each one has its own paint.
Risposte MisuraRisposte(StatoApplicazione& stato, SuoniCronometrati& suoni) {
    stato.ProfiloUtente.Velocita = 4;
    Form1* f = NuovoSchermo(stato);
    DefinizioneLetta d;
    d.Bersaglio = QStringLiteral("b");
    for (int i = 0; i < 20; ++i)
        d.Stimoli << (i % 2 ? QStringLiteral("d") : QStringLiteral("b"));
    // Start from the wrong icon, so that the first right press changes it.
    f->ComandoIconaSi->hide();
    f->ComandoIconaNo->show();
    f->Motore().ImpostaDefinizione(d, QStringLiteral("bench"));
    f->PreparaEsercizio();
    Attendi(300);

    Risposte r;
    std::vector<double> premuto;
    double dipinto = -1;
    for (IconaRisposta* icona : {f->ComandoIconaSi, f->ComandoIconaNo})
        QObject::connect(icona, &IconaRisposta::Disegnata, f, [&] {
            if (dipinto < 0) dipinto = OraMs();
        });
    QEventLoop attesa;
    QObject::connect(f->Timer1, &QTimer::timeout, f, [&] {
        if (!f->Timer1->isActive()) QTimer::singleShot(600, &attesa, &QEventLoop::quit);
        if (f->Label2->text().isEmpty()) return;
        QTimer::singleShot(150, f, [&, f] {
            // A key event as the window system delivers it: queued for the focused window.
            dipinto = -1;
            const size_t suoniPrima = suoni.richieste.size();
            QWidget* fuoco = QApplication::focusWidget();
            if (!fuoco || fuoco->window() != f) fuoco = f;
            premuto.push_back(OraMs());
            QCoreApplication::postEvent(
                fuoco, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")));
            QCoreApplication::postEvent(
                fuoco, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")));
            // Read the outcome half a second later, well before the next stimulus.
            QTimer::singleShot(500, f, [&, suoniPrima] {
                ++r.premute;
                if (dipinto >= 0) r.icona.push_back(dipinto - premuto.back());
                if (suoni.richieste.size() > suoniPrima)
                    r.suono.push_back(suoni.richieste.back() - premuto.back());
            });
        });
    });
    Avvia(*f);
    attesa.exec();
    f->close();
    delete f;
    return r;
}

void Stampa(const char* nome, const std::vector<double>& v) {
    if (v.empty()) {
        std::printf("| %s | 0 | - | - | - |\n", nome);
        return;
    }
    std::vector<double> s = v;
    std::sort(s.begin(), s.end());
    double media = 0;
    for (double x : s)
        media += x;
    media /= s.size();
    std::printf("| %s | %zu | %.2f | %.2f | %.2f |\n", nome, s.size(), media, s[s.size() / 2], s.back());
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir radice;
    qputenv("XDG_DATA_HOME", radice.path().toLocal8Bit());
    QApplication app(argc, argv);
    orologio.start();

    StatoApplicazione stato;
    InstallaServiziReali(stato.servizi);
    stato.CartellaProgramma = QStringLiteral(LUMETRA_BUILD_DIR) + u'/';
    auto suoni = std::make_shared<SuoniCronometrati>(stato.servizi.suoni);
    stato.servizi.suoni = suoni;
    Cartelle::CreaCartelle();

    std::printf("Stimulus timing, 40 stimuli, real Form1 and Timer1 (platform %s)\n",
                qPrintable(QGuiApplication::platformName()));
    std::printf("deviation = measured - scheduled, ms (mean signed / largest absolute)\n\n");
    std::printf(
        "| speed | interval ms | stimuli | onset tick | offset tick | onset painted | offset painted | "
        "end drift ms |\n|---:|---:|---:|---|---|---|---|---:|\n");
    for (int velocita : {4, 6}) {
        const Corsa c = MisuraCorsa(stato, velocita);
        std::printf("| %d | %d | %d | %+.2f / %.2f | %+.2f / %.2f | %+.2f / %.2f | %+.2f / %.2f | %+.2f |\n",
                    c.velocita, c.velocita * 250, c.stimoli, c.comparsaTick.media, c.comparsaTick.massimo,
                    c.scomparsaTick.media, c.scomparsaTick.massimo, c.comparsaDipinta.media,
                    c.comparsaDipinta.massimo, c.scomparsaDipinta.media, c.scomparsaDipinta.massimo,
                    c.derivaFine);
        std::fflush(stdout);
    }

    const Risposte r = MisuraRisposte(stato, *suoni);
    std::printf("\nSpace press (key event posted) to feedback, %d presses, ms\n\n", r.premute);
    std::printf("| feedback | n | mean | median | largest |\n|---|---:|---:|---:|---:|\n");
    Stampa("icon painted", r.icona);
    Stampa("sound requested", r.suono);
    return 0;
}
