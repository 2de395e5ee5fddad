// When the recognition screen's changes reach the screen: each drawn before anything else
// follows, never ahead of its due time on the presentation's schedule, and keys typed while a
// tick waits for that time scored against what was still shown.

#include "../AiutoSchermo.h"
#include "exercises/letters/Form1.h"
#include "platform/display/Presentazione.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <atomic>
#include <thread>

#if defined(Q_OS_UNIX)
#include <pthread.h>
#include <sched.h>
#endif

namespace {

struct Cambio {
    QString testo;
    qint64 istante;
    qsizetype richiesteAssistente;
    qsizetype suoni;
};

DefinizioneLetta Definizione(const QStringList& stimoli) {
    DefinizioneLetta d;
    d.Bersaglio = QStringLiteral("b");
    d.Stimoli = stimoli;
    return d;
}

#if defined(Q_OS_LINUX)
// The policy of the thread of this process named nome (Qt names its threads after their
// class), or -1 when there is none.
int PoliticaDelThreadDetto(const QByteArray& nome) {
    const QDir compiti(QStringLiteral("/proc/self/task"));
    for (const QString& tid : compiti.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(compiti.filePath(tid + QStringLiteral("/comm")));
        if (f.open(QIODevice::ReadOnly) && f.readAll().trimmed() == nome)
            return sched_getscheduler(tid.toInt());
    }
    return -1;
}

int PoliticaDelThread() {
    int politica = 0;
    sched_param p{};
    pthread_getschedparam(pthread_self(), &politica, &p);
    return politica;
}
#endif

} // namespace

class TestPresentazione : public QObject {
    Q_OBJECT
private slots:
    void ogniCambioDisegnatoPrimaDelResto();
    void tickMaiPrimaDellaScadenza();
    void tastoDuranteLAttesaContaSulloStimoloMostrato();
    void prioritaAlzataSoloDuranteLaCorsa();
};

// Ticks and presses driven by hand: one drawing per change, with the text then shown; the
// answer's icon is drawn before its sound and the end of the run before the assistant is asked
// to congratulate.
void TestPresentazione::ogniCambioDisegnatoPrimaDelResto() {
    Ambiente amb;
    Form1 f(*amb.stato);
    Apri(f);
    f.Motore().ImpostaDefinizione(Definizione({"b", "d"}), QStringLiteral("prova"));
    f.PreparaEsercizio();
    Avvia(f, amb);
    amb.agente->Azzera();
    std::vector<Cambio> cambi;
    connect(&f, &SchermoRiconoscimento::StimoloSulloSchermo, &f, [&](const QString& testo, qint64 t) {
        QCOMPARE(testo, f.Label2->text());
        cambi.push_back({testo, t, amb.agente->richieste.size(), amb.suoni->riprodotti.size()});
    });
    f.Timer1_Timer(); // b
    Spazio(f);        // answered: the right icon
    f.Timer1_Timer(); // blank
    f.Timer1_Timer(); // d
    f.Timer1_Timer(); // the end, which removes the last stimulus
    QCOMPARE(cambi.size(), size_t(5));
    const QStringList attesi{"b", " ", "", "d", ""};
    for (size_t i = 0; i < cambi.size(); ++i) {
        QCOMPARE(cambi[i].testo, attesi[int(i)]);
        if (i) QVERIFY(cambi[i].istante >= cambi[i - 1].istante);
    }
    QVERIFY(cambi.back().istante <= Presentazione::OraNs());
    QCOMPARE(cambi.back().richiesteAssistente, qsizetype(0));
    // The answer's icon is on the screen before its sound is asked for.
    QCOMPARE(cambi[1].suoni, qsizetype(0));
    QCOMPARE(amb.suoni->riprodotti.size(), qsizetype(1));
    QVERIFY(amb.agente->richieste.contains(QStringLiteral("Play Congratulate")));
}

// The real Timer1 at its fastest (250 ms) is armed ahead of each tick: every change still
// reaches the screen at or after its due time, origin + k intervals.
void TestPresentazione::tickMaiPrimaDellaScadenza() {
    Ambiente amb;
    amb.stato->ProfiloUtente.Velocita = 1;
    Form1 f(*amb.stato);
    Apri(f);
    f.Motore().ImpostaDefinizione(Definizione({"b", "d", "b"}), QStringLiteral("prova"));
    f.PreparaEsercizio();
    std::vector<qint64> istanti;
    connect(&f, &SchermoRiconoscimento::StimoloSulloSchermo, &f,
            [&](const QString&, qint64 t) { istanti.push_back(t); });
    Avvia(f, amb);
    const qint64 origine = f.OriginePresentazioneNs();
    const qint64 intervallo = f.Timer1->interval() * qint64(1'000'000);
    QCOMPARE(intervallo, qint64(250'000'000));
    QTRY_COMPARE_WITH_TIMEOUT(f.Motore().fase(), MotoreRiconoscimento::Fase::Finito, 10000);
    QCOMPARE(istanti.size(), size_t(6)); // the sixth tick ends the run
    for (size_t k = 0; k < istanti.size(); ++k)
        QVERIFY2(istanti[k] >= origine + qint64(k + 1) * intervallo,
                 qPrintable(QStringLiteral("tick %1 drawn %2 ms early")
                                .arg(k + 1)
                                .arg((origine + qint64(k + 1) * intervallo - istanti[k]) / 1e6)));
}

// A space typed after Timer1 has fired but before the stimulus is due to go: the target is
// still on the screen, so the press is a hit, not a target missed.
void TestPresentazione::tastoDuranteLAttesaContaSulloStimoloMostrato() {
    Ambiente amb;
    amb.stato->ProfiloUtente.Velocita = 1;
    Form1 f(*amb.stato);
    Apri(f);
    f.Motore().ImpostaDefinizione(Definizione({"b"}), QStringLiteral("prova"));
    f.PreparaEsercizio();
    Avvia(f, amb);
    const qint64 scomparsa = f.OriginePresentazioneNs() + 2 * f.Timer1->interval() * qint64(1'000'000);
    // The key is posted from another thread while the GUI thread waits for the tick's time.
    QWidget* destinatario = QApplication::focusWidget() ? QApplication::focusWidget() : &f;
    std::atomic<qint64> postato{0};
    std::thread dito([&] {
        Presentazione::AttendiFino(scomparsa - 3'000'000);
        QCoreApplication::postEvent(destinatario, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space,
                                                                Qt::NoModifier, QStringLiteral(" ")));
        postato = Presentazione::OraNs();
    });
    QTRY_COMPARE_WITH_TIMEOUT(f.Motore().fase(), MotoreRiconoscimento::Fase::Finito, 10000);
    dito.join();
    if (postato > scomparsa - f.MargineTastiNs) QSKIP("the machine was too busy to type within the wait");
    QCOMPARE(f.Motore().Individuati, 1);
    QCOMPARE(f.Motore().Errori, 0);
}

// The raised priority lasts while the presentation runs: every change is drawn at it, and the
// thread has its own back when the run ends, when it is interrupted and when the screen is left.
// Under X (it_presentazione_x.sh) the same holds for Qt's reader of the X connection, which
// brings the server's answer the drawing thread waits for.
void TestPresentazione::prioritaAlzataSoloDuranteLaCorsa() {
#if defined(Q_OS_LINUX)
    if (!Presentazione::PrioritaAlta().Ottenuta()) QSKIP("this system refuses a raised priority");
    const bool conX = QGuiApplication::platformName() == QLatin1String("xcb");
    // The drawing thread's policy, and under X the reader's.
    const auto politiche = [conX] {
        std::vector<int> p{PoliticaDelThread()};
        if (conX) p.push_back(PoliticaDelThreadDetto("QXcbEventQueue"));
        return p;
    };
    const std::vector<int> ordinarie = politiche();
    const std::vector<int> alzate(ordinarie.size(), SCHED_FIFO);
    QVERIFY2(!conX || ordinarie.back() >= 0, "Qt's reader of the X connection not found");
    for (int p : ordinarie)
        QVERIFY(p != SCHED_FIFO);
    Ambiente amb;
    amb.stato->ProfiloUtente.Velocita = 1;
    Form1 f(*amb.stato);
    Apri(f);
    f.Motore().ImpostaDefinizione(Definizione({"b", "d"}), QStringLiteral("prova"));
    f.PreparaEsercizio();
    std::vector<std::vector<int>> durante;
    connect(&f, &SchermoRiconoscimento::StimoloSulloSchermo, &f,
            [&](const QString&, qint64) { durante.push_back(politiche()); });
    Avvia(f, amb);
    QTRY_COMPARE_WITH_TIMEOUT(f.Motore().fase(), MotoreRiconoscimento::Fase::Finito, 10000);
    QCOMPARE(durante.size(), size_t(4));
    for (const std::vector<int>& p : durante)
        QCOMPARE(p, alzate);
    QCOMPARE(politiche(), ordinarie);

    f.Ripeti_Click();
    Avvia(f, amb);
    QCOMPARE(politiche(), alzate);
    f.mnuInterrompi_Click();
    QCoreApplication::processEvents();
    QCOMPARE(politiche(), ordinarie);
    f.mnuRiavvia_Click();
    QCoreApplication::processEvents();
    QCOMPARE(politiche(), alzate);
    f.close();
    QCOMPARE(politiche(), ordinarie);
#else
    QSKIP("no thread priorities of this kind here");
#endif
}

QTEST_MAIN(TestPresentazione)
#include "tst_presentazione.moc"
