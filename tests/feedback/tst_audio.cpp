#include "platform/agent/AgenteQt.h"
#include "platform/agent/PersonaggioMago.h"
#include "platform/sound/LettoreSuoniQt.h"
#include "platform/sound/UscitaAudio.h"
#include "platform/speech/Voce.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>
#include <cstdio>
#include <cstdlib>

// Real playing through the desktop's audio server. Run by it_audio.sh, which starts a
// PulseAudio null sink, records what is played and measures the recording; on its own
// (no server of ours) it is skipped.
class TestAudio : public QObject {
    Q_OBJECT
private slots:
    void init();
    void parla_data();
    void parla();
    void muto();
    void suono_data();
    void suono();
    void taglio();
};

namespace {
const QString Frase = QStringLiteral("Premi spazio tutte le volte che vedi apparire una 'b'");
const QString Suoni = QStringLiteral(LUMETRA_BUILD_DIR "/suoni/");
} // namespace

void TestAudio::init() {
    if (qEnvironmentVariable("LUMETRA_AUDIO_REALE") != QLatin1String("1"))
        QSKIP("riproduzione reale: la esegue it_audio.sh con il suo server PulseAudio");
}

void TestAudio::parla_data() {
    QTest::addColumn<int>("velocita");
    for (int v : {50, 80, 130, 250})
        QTest::addRow("%d", v) << v;
}

void TestAudio::parla() {
    QFETCH(int, velocita);
    ControlloAgenteQt c;
    QVERIFY(c.Load(QStringLiteral("Merlin"), QStringLiteral("Merlin.acs")));
    auto* m = static_cast<PersonaggioMago*>(c.Item(QStringLiteral("Merlin")));
    QSignalSpy primo(&m->voce(), &Voce::PrimoCampione), finito(&m->voce(), &Voce::Finito);
    QElapsedTimer t;
    t.start();
    m->Speak(QStringLiteral(R"(\Spd=%1\\Pit=100\)").arg(velocita) + Frase);
    QVERIFY(primo.wait(5000));
    const qint64 primoMs = t.elapsed();
    QVERIFY2(m->voce().Udibile(), "la voce non è arrivata al server audio");
    QVERIFY(finito.wait(30000));
    const qint64 fineMs = t.elapsed();
    // Read by it_audio.sh.
    std::printf("VOCE velocita=%d primo_campione_ms=%lld durata_audio_ms=%lld fine_ms=%lld ritardo_ms=%lld\n",
                velocita, static_cast<long long>(primoMs),
                static_cast<long long>(m->voce().Audio().DurataMs()), static_cast<long long>(fineMs),
                static_cast<long long>(m->voce().RitardoMs()));
    std::fflush(stdout);
}

void TestAudio::muto() {
    // "Attiva parlato" off: the assistant's prefix carries \Vol=0\; the words still come.
    ControlloAgenteQt c;
    QVERIFY(c.Load(QStringLiteral("Merlin"), QStringLiteral("Merlin.acs")));
    auto* m = static_cast<PersonaggioMago*>(c.Item(QStringLiteral("Merlin")));
    QSignalSpy avanzato(&m->voce(), &Voce::Avanzato), finito(&m->voce(), &Voce::Finito);
    m->Speak(QStringLiteral(R"(\Spd=130\\Pit=100\\Vol=0\)") + Frase);
    QVERIFY(finito.wait(30000));
    QVERIFY(avanzato.size() >= 2);
}

void TestAudio::suono_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("si") << Suoni + "si.wav";
    QTest::newRow("no") << Suoni + "no.wav";
    QTest::newRow("mancante") << Suoni + "non-esiste.wav";
}

void TestAudio::suono() {
    QFETCH(QString, file);
    LettoreSuoniQt lettore;
    QSignalSpy primo(&lettore.Uscita(), &UscitaAudio::PrimoCampione),
        finito(&lettore.Uscita(), &UscitaAudio::Finito);
    lettore.Riproduci(file);
    QVERIFY(lettore.Uscita().Udibile());
    QVERIFY(finito.wait(5000));
    QCOMPARE(primo.size(), 1);
}

void TestAudio::taglio() {
    LettoreSuoniQt lettore;
    QSignalSpy finito(&lettore.Uscita(), &UscitaAudio::Finito);
    lettore.Riproduci(Suoni + "si.wav");
    QTest::qWait(80);
    lettore.Riproduci(Suoni + "no.wav");
    QCOMPARE(lettore.Interrotti(), 1);
    QVERIFY(lettore.Uscita().Udibile());
    QVERIFY(finito.wait(5000));
    QCOMPARE(finito.size(), 1);
}

// Qt Multimedia's PulseAudio backend of this Qt release now and then crashes while tearing
// down at process exit (a plain QAudioSink program does the same): end without the teardown,
// once every result has been written.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestAudio prova;
    const int esito = QTest::qExec(&prova, argc, argv);
    std::fflush(nullptr);
    std::_Exit(esito);
}

#include "tst_audio.moc"
