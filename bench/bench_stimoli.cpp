// Timing of the letter exercise as the pupil sees it: the real Form1 with its real Timer1 in a
// real X server (an Xvfb started here), watched from outside by osserva_schermo, which polls
// the stimulus area of the screen about every 0.1 ms on the monotonic clock. Then space presses
// typed through XTest (X server, xcb, Qt's input path, like a keyboard's) and the moment the
// answer icon changes on the screen. Each measured idle, then with a busy process on every core.
//
// The schedule: tick j of the presentation is due at origin + j * I (I = Velocita * 250 ms);
// odd ticks show stimulus (j + 1) / 2, even ticks remove it; tick 80 is the end of the run.
// The origin is the screen's own (OriginePresentazioneNs: the start of Timer1 plus its lead).
#include "Schermate.h"
#include "ServiziReali.h"
#include "core/Cartelle.h"
#include "core/Stato.h"
#include "exercises/letters/Form1.h"
#include "exercises/recognition/ControlliRiconoscimento.h"
#include "platform/display/Presentazione.h"
#include "platform/sound/LettoreSuoni.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <numeric>
#include <vector>

#include "SchermoX.h"

namespace {

// Notes when a sound is asked for, then passes it on to the real player.
class SuoniCronometrati : public LettoreSuoni {
public:
    explicit SuoniCronometrati(std::shared_ptr<LettoreSuoni> vero) : vero_(std::move(vero)) {}
    void Riproduci(const QString& percorso) override {
        richieste.push_back(MonotonicoNs());
        if (vero_) vero_->Riproduci(percorso);
    }
    std::vector<qint64> richieste;

private:
    std::shared_ptr<LettoreSuoni> vero_;
};

struct Statistica {
    int n = 0;
    double media = 0, sd = 0, massimo = 0, mediana = 0;
};

Statistica Calcola(std::vector<double> v) {
    Statistica s;
    s.n = static_cast<int>(v.size());
    if (v.empty()) return s;
    s.media = std::accumulate(v.begin(), v.end(), 0.0) / v.size();
    for (double x : v)
        s.sd += (x - s.media) * (x - s.media);
    s.sd = v.size() > 1 ? std::sqrt(s.sd / (v.size() - 1)) : 0;
    std::sort(v.begin(), v.end());
    s.massimo = v.back();
    s.mediana = v[v.size() / 2];
    return s;
}

// The screen's rectangle of a control, in root coordinates.
QRect SulloSchermo(QWidget* w, QRect r) {
    return QRect(w->mapToGlobal(r.topLeft()), r.size());
}

Form1* NuovoSchermo(StatoApplicazione& stato) {
    auto* f = new Form1(stato);
    f->show();
    Attendi(300);
    f->activateWindow();
    return f;
}

struct Corsa {
    Statistica comparse, scomparse, programma, scatti;
    double ultima = 0;     // lateness of the last change (the end of the run), ms
    double pendenza = 0;   // least-squares slope of the lateness, ms per minute
    double intervalli = 0; // largest deviation of a change-to-change interval from I, ms
    int cambi = 0, attesi = 0;
    QString osservatore;
};

// The run of 40 generated stimuli at the given speed, watched on the screen.
Corsa MisuraCorsa(StatoApplicazione& stato, int velocita, bool carico) {
    stato.ProfiloUtente.Velocita = static_cast<int16_t>(velocita);
    Form1* f = NuovoSchermo(stato);
    f->mnuCasuale->trigger();
    f->Text1->setText(QStringLiteral("b"));
    f->Text2->setText(QStringLiteral("d"));
    f->HScroll1->setValue(4);
    f->Command2->click();
    Attendi(300);
    const int stimoli = f->Motore().NumeroStimoli;
    const qint64 intervallo = velocita * 250 * qint64(1000000);

    // The middle of the screen, where every stimulus is centred.
    QWidget* area = f->Label2->parentWidget();
    const QRect centro(area->width() / 2 - 200, area->height() / 2 - 120, 400, 240);
    std::vector<qint64> segnalati;
    QEventLoop fine;
    QObject::connect(f, &SchermoRiconoscimento::StimoloSulloSchermo, f, [&](const QString&, qint64 t) {
        segnalati.push_back(t);
        if (!f->Timer1->isActive()) QTimer::singleShot(300, &fine, &QEventLoop::quit);
    });

    // The moments Timer1's timer event arrives, before the screen's own handler runs.
    MomentiEventi scatti(QEvent::Timer);
    f->Timer1->installEventFilter(&scatti);
    CaricoCpu cpu(carico);
    OsservaSchermo osserva;
    const double durata = 2.5 + 2.0 * stimoli * intervallo / 1e9 + 1.5;
    Corsa c;
    if (!osserva.Avvia(durata, {SulloSchermo(area, centro)})) {
        std::fprintf(stderr, "osserva_schermo non parte\n");
        return c;
    }
    f->Command1->click(); // returns after the two-second pause, with Timer1 started
    const qint64 origine = f->OriginePresentazioneNs();
    fine.exec();
    const std::vector<OsservaSchermo::Cambio> cambi = osserva.Fine();
    c.osservatore = osserva.Statistica();

    // Every due tick against the first change seen after the middle of the interval before it.
    std::vector<double> comparse, scomparse, ritardi, tempi, programma;
    c.attesi = 2 * stimoli;
    size_t k = 0;
    qint64 precedente = -1;
    for (int j = 1; j <= 2 * stimoli; ++j) {
        const qint64 dovuto = origine + j * intervallo;
        while (k < cambi.size() && cambi[k].visto < dovuto - intervallo / 2)
            ++k;
        if (k == cambi.size()) break;
        const double ritardo = (cambi[k].visto - dovuto) / 1e6;
        (j % 2 ? comparse : scomparse).push_back(ritardo);
        ritardi.push_back(ritardo);
        tempi.push_back((dovuto - origine) / 6e10);
        if (precedente >= 0)
            c.intervalli = std::max(c.intervalli, std::abs((cambi[k].visto - precedente - intervallo) / 1e6));
        precedente = cambi[k].visto;
        ++c.cambi;
        ++k;
    }
    size_t s = 0;
    for (int j = 1; j <= 2 * stimoli; ++j) {
        const qint64 dovuto = origine + j * intervallo;
        while (s < segnalati.size() && segnalati[s] < dovuto - intervallo / 2)
            ++s;
        if (s == segnalati.size()) break;
        programma.push_back((segnalati[s++] - dovuto) / 1e6);
    }
    // Timer1 is set to fire AnticipoTimerNs before each due time.
    std::vector<double> anticipo;
    for (size_t i = 0; i < scatti.momenti.size(); ++i)
        anticipo.push_back((scatti.momenti[i] -
                            (origine + qint64(i + 1) * intervallo - SchermoRiconoscimento::AnticipoTimerNs)) /
                           1e6);
    c.scatti = Calcola(anticipo);
    c.comparse = Calcola(comparse);
    c.scomparse = Calcola(scomparse);
    c.programma = Calcola(programma);
    if (!ritardi.empty()) {
        c.ultima = ritardi.back();
        const double mt = std::accumulate(tempi.begin(), tempi.end(), 0.0) / tempi.size();
        const double mr = std::accumulate(ritardi.begin(), ritardi.end(), 0.0) / ritardi.size();
        double num = 0, den = 0;
        for (size_t i = 0; i < tempi.size(); ++i) {
            num += (tempi[i] - mt) * (ritardi[i] - mr);
            den += (tempi[i] - mt) * (tempi[i] - mt);
        }
        c.pendenza = den > 0 ? num / den : 0;
    }
    f->close();
    delete f;
    return c;
}

struct Risposte {
    Statistica icona, suono, disegnata; // disegnata: the program's own moment the icon was drawn
    int premute = 0;
};

// Space typed through XTest 150 ms after each of 20 stimuli appears, on b d b d ...: every
// press changes the icon (right, wrong, right ...). The time runs from sending the press to the
// icon's change seen on the screen, and to the sound's request.
Risposte MisuraTasti(StatoApplicazione& stato, SuoniCronometrati& suoni, bool carico) {
    Risposte r;
    stato.ProfiloUtente.Velocita = 4;
    Form1* f = NuovoSchermo(stato);
    DefinizioneLetta d;
    d.Bersaglio = QStringLiteral("b");
    for (int i = 0; i < 20; ++i)
        d.Stimoli << (i % 2 ? QStringLiteral("d") : QStringLiteral("b"));
    f->ComandoIconaSi->hide();
    f->ComandoIconaNo->show();
    f->Motore().ImpostaDefinizione(d, QStringLiteral("bench"));
    f->PreparaEsercizio();
    Attendi(300);
    const qint64 intervallo = 1000 * qint64(1000000);
    QEventLoop fine;
    std::vector<qint64> segnalati;
    QObject::connect(f, &SchermoRiconoscimento::StimoloSulloSchermo, f, [&](const QString& testo, qint64 t) {
        if (testo == u" ") segnalati.push_back(t);
        if (!f->Timer1->isActive()) QTimer::singleShot(300, &fine, &QEventLoop::quit);
    });
    TastieraX tastiera;
    if (!tastiera.Apri()) {
        std::fprintf(stderr, "XTest non disponibile\n");
        return r;
    }
    // The pointer inside the window, away from the icon and the stimulus.
    tastiera.Puntatore(20, f->height() / 2);
    CaricoCpu cpu(carico);
    OsservaSchermo osserva;
    const QRect icona = SulloSchermo(f->ComandoIconaSi->parentWidget(), f->ComandoIconaSi->geometry());
    if (!osserva.Avvia(2.5 + 40 + 1.5, {icona})) return r;
    const size_t suoniPrima = suoni.richieste.size();
    f->Command1->click();
    const qint64 origine = f->OriginePresentazioneNs();
    std::vector<qint64> premute;
    std::thread dita([&] {
        TastieraX propria;
        if (!propria.Apri()) return;
        for (int k = 1; k <= 20; ++k) {
            const qint64 quando = origine + (2 * k - 1) * intervallo + 150 * qint64(1000000);
            std::this_thread::sleep_for(
                std::chrono::nanoseconds(std::max<qint64>(0, quando - MonotonicoNs())));
            premute.push_back(propria.Spazio());
        }
    });
    fine.exec();
    dita.join();
    const std::vector<OsservaSchermo::Cambio> cambi = osserva.Fine();
    std::vector<double> ai, as, ad;
    for (qint64 t : premute) {
        auto d = std::find_if(segnalati.begin(), segnalati.end(), [&](qint64 x) { return x > t; });
        if (d != segnalati.end() && *d - t < 500'000'000) ad.push_back((*d - t) / 1e6);
        auto c = std::find_if(cambi.begin(), cambi.end(), [&](const auto& x) { return x.visto > t; });
        if (c != cambi.end() && c->visto - t < 500'000'000) ai.push_back((c->visto - t) / 1e6);
        auto s = std::find_if(suoni.richieste.begin() + suoniPrima, suoni.richieste.end(),
                              [&](qint64 x) { return x > t; });
        if (s != suoni.richieste.end() && *s - t < 500'000'000) as.push_back((*s - t) / 1e6);
    }
    r.premute = static_cast<int>(premute.size());
    r.icona = Calcola(ai);
    r.suono = Calcola(as);
    r.disegnata = Calcola(ad);
    f->close();
    delete f;
    return r;
}

} // namespace

int main(int argc, char** argv) {
    // Each condition: the machine as it is ("idle") or with a busy process on every core, and the
    // X server at the ordinary or at a real-time priority.
    struct Condizione {
        bool carico, serverPrioritario;
    };
    std::vector<Condizione> condizioni{{false, false}, {false, true}, {true, false}, {true, true}};
    for (int i = 1; i < argc; ++i) {
        const auto togli = [&](auto escluso) { std::erase_if(condizioni, escluso); };
        if (qstrcmp(argv[i], "--solo-riposo") == 0) togli([](Condizione c) { return c.carico; });
        if (qstrcmp(argv[i], "--solo-carico") == 0) togli([](Condizione c) { return !c.carico; });
        if (qstrcmp(argv[i], "--solo-server-ordinario") == 0)
            togli([](Condizione c) { return c.serverPrioritario; });
    }
    Xvfb x;
    if (!x.Avvia()) {
        std::fprintf(stderr, "Serve Xvfb (pacchetto xvfb)\n");
        return 1;
    }
    QTemporaryDir radice, runtime;
    QFile::setPermissions(runtime.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("DISPLAY", x.display.toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("XDG_DATA_HOME", radice.path().toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    QApplication app(argc, argv);

    StatoApplicazione stato;
    PreparaNavigazione(stato);
    InstallaServiziReali(stato.servizi);
    stato.CartellaProgramma = QStringLiteral(LUMETRA_BUILD_DIR) + u'/';
    auto suoni = std::make_shared<SuoniCronometrati>(stato.servizi.suoni);
    stato.servizi.suoni = suoni;
    Cartelle::CreaCartelle();

    std::printf("Stimuli on the X screen: real Form1 and Timer1 under Xvfb %s, watched by osserva_schermo\n",
                qPrintable(x.display));
    std::printf(
        "lateness = seen on the screen - due, ms; loaded = %u busy processes, one per core, at the "
        "ordinary priority; load = the machine's load averages (1, 5, 15 min) at the end of the run\n",
        std::max(1u, std::thread::hardware_concurrency()));
    std::printf("the program's raised priority during a run: %s\n\n",
                Presentazione::PrioritaAlta().Ottenuta() ? "granted" : "refused (ordinary priority)");
    std::printf(
        "| machine | X server | load | changes | onset mean / SD / max | offset mean / SD / max | last "
        "change | drift ms/min | interval dev max | program's own mean / max | Timer1 late mean / max "
        "|\n|---|---|---|---:|---|---|---:|---:|---:|---|---|\n");
    struct Tasti {
        Condizione condizione;
        Risposte r;
        QString carico;
    };
    std::vector<Tasti> risposte;
    const auto macchina = [](Condizione c) { return c.carico ? "loaded" : "idle"; };
    const auto server = [](Condizione c) { return c.serverPrioritario ? "real-time" : "ordinary"; };
    for (const Condizione& cond : condizioni) {
        if (!x.Prioritario(cond.serverPrioritario)) {
            std::fprintf(stderr, "priorità del server non impostabile\n");
            continue;
        }
        const Corsa c = MisuraCorsa(stato, 4, cond.carico);
        std::printf(
            "| %s | %s | %s | %d/%d | %+.2f / %.2f / %.2f | %+.2f / %.2f / %.2f | %+.2f | %+.3f | %.2f | "
            "%+.2f / %.2f | %+.2f / %.2f |\n",
            macchina(cond), server(cond), qPrintable(CaricoMacchina()), c.cambi, c.attesi, c.comparse.media,
            c.comparse.sd, c.comparse.massimo, c.scomparse.media, c.scomparse.sd, c.scomparse.massimo,
            c.ultima, c.pendenza, c.intervalli, c.programma.media, c.programma.massimo, c.scatti.media,
            c.scatti.massimo);
        std::fprintf(stderr, "osserva_schermo: %s\n", qPrintable(c.osservatore));
        std::fflush(stdout);
        const Risposte r = MisuraTasti(stato, *suoni, cond.carico);
        risposte.push_back({cond, r, CaricoMacchina()});
    }
    std::printf(
        "\nSpace through XTest -> feedback, ms\n\n| machine | X server | load | what | n | mean | median "
        "| SD | max |\n|---|---|---|---|---:|---:|---:|---:|---:|\n");
    for (const Tasti& t : risposte) {
        const Risposte& r = t.r;
        for (const auto& [nome, s] :
             {std::pair{"icon on the screen", r.icona}, std::pair{"icon drawn (program's own)", r.disegnata},
              std::pair{"sound requested", r.suono}})
            std::printf("| %s | %s | %s | %s | %d/%d | %.2f | %.2f | %.2f | %.2f |\n", macchina(t.condizione),
                        server(t.condizione), qPrintable(t.carico), nome, s.n, r.premute, s.media, s.mediana,
                        s.sd, s.massimo);
    }
    return 0;
}
