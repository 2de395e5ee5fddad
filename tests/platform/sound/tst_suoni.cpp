/*
 * Tests the path of a sound from WAVE bytes to its end: decoding to 16-bit PCM, falling back to
 * the default clip, playing, and reporting the end. The helpers build small files in memory, so
 * the decoding rows need nothing on disk, and read the decoded samples back as numbers or as a
 * loudness. The tests on si.wav and no.wav need both files in the build directory before the run.
 * Playback is checked through the Finito signal, which arrives while the test runs the event loop
 * in a wait. The last test goes through the application state and looks only at which paths were
 * asked for.
 */
#include "feedback/ModuloColoriSuoni.h"
#include "platform/sound/FileWave.h"
#include "platform/sound/LettoreSuoniQt.h"
#include "platform/sound/UscitaAudio.h"
#include "support/TestSupport.h"

#include <QSignalSpy>
#include <QtEndian>
#include <QtTest>
#include <cmath>

namespace {

// A RIFF/WAVE file around the given sample bytes.
QByteArray Wave(int formato, int canali, int frequenza, int bit, const QByteArray& campioni,
                bool datiPrima = false) {
    // WAVE numbers are little-endian, so they are converted explicitly and the bytes come out the
    // same on any host.
    auto u16 = [](quint16 v) {
        QByteArray b(2, '\0');
        qToLittleEndian(v, b.data());
        return b;
    };
    auto u32 = [](quint32 v) {
        QByteArray b(4, '\0');
        qToLittleEndian(v, b.data());
        return b;
    };
    // After the 16-byte length come format, channels, rate, bytes per second, bytes per frame and
    // bits. For 44100 Hz, 2 channels and 24 bits, that is 264600 bytes per second and 6 per frame.
    QByteArray fmt = "fmt " + u32(16) + u16(quint16(formato)) + u16(quint16(canali)) +
                     u32(quint32(frequenza)) + u32(quint32(frequenza * canali * bit / 8)) +
                     u16(quint16(canali * bit / 8)) + u16(quint16(bit));
    QByteArray dati = "data" + u32(quint32(campioni.size())) + campioni;
    // RIFF chunks start on even offsets, so an odd chunk gets a pad byte that its length field
    // does not count: three 8-bit samples declare 3 and occupy 4.
    if (campioni.size() % 2) dati += '\0';
    // The LIST chunk comes ahead of the others in all these files, so a decoder that expects "fmt
    // " right after "WAVE" fails every good row.
    const QByteArray corpo =
        "WAVE" + QByteArray("LIST") + u32(4) + "INFO" + (datiPrima ? dati + fmt : fmt + dati);
    return "RIFF" + u32(quint32(corpo.size())) + corpo;
}

QByteArray Campioni16(std::initializer_list<qint16> v) {
    QByteArray b;
    for (qint16 s : v) {
        char c[2];
        qToLittleEndian(s, c);
        b.append(c, 2);
    }
    return b;
}

// Samples stay interleaved, so one stereo frame gives two entries, left then right.
QList<qint16> Letti(const SuonoPcm& s) {
    QList<qint16> out;
    const auto* c = reinterpret_cast<const qint16*>(s.pcm.constData());
    for (qsizetype k = 0; k < s.pcm.size() / 2; ++k)
        out << c[k];
    return out;
}

// Root mean square of the samples between two times, over all channels together. At 22050 Hz mono,
// 0 to 0.15 s covers samples 0 to 3306. Only the end is limited to the length of the clip, so
// daSec must not be negative. An empty span gives 0, the same as silence.
double Rms(const SuonoPcm& s, double daSec, double aSec) {
    const auto* c = reinterpret_cast<const qint16*>(s.pcm.constData());
    const int fr = s.formato.frequenza * s.formato.canali;
    const qsizetype da = qsizetype(daSec * fr),
                    a = std::min<qsizetype>(s.pcm.size() / 2, qsizetype(aSec * fr));
    double somma = 0;
    for (qsizetype k = da; k < a; ++k)
        somma += double(c[k]) * c[k];
    return a > da ? std::sqrt(somma / double(a - da)) : 0;
}

const QString Cartella = QStringLiteral(LUMETRA_BUILD_DIR "/suoni/");

} // namespace

// Qt Test runs the private slots in order of declaration, and a slot ending in _data fills the
// rows for the slot of the same name.
class TestSuoni : public QObject {
    Q_OBJECT
private slots:
    void decodifica_data();
    void decodifica();
    void fileDannati_nessunSuono_data();
    void fileDannati_nessunSuono();
    void fileDelProgramma_breviEConSilenzioInFondo_data();
    void fileDelProgramma_breviEConSilenzioInFondo();
    void lettore_fileMancanteSuonaIlPredefinito();
    void lettore_secondoSuonoTagliaIlPrimo();
    void uscita_senzaDispositivoArrivaInFondo();
    void suoniSpenti_nessunFileToccato();
};

void TestSuoni::decodifica_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("canali");
    QTest::addColumn<int>("frequenza");
    QTest::addColumn<QList<qint16>>("campioni");
    QTest::newRow("16 bit mono") << Wave(1, 1, 22050, 16, Campioni16({0, 1000, -1000, 32767})) << 1 << 22050
                                 << QList<qint16>{0, 1000, -1000, 32767};
    // 8-bit samples are unsigned around 128: 0x80 becomes 0, 0xff becomes 127 * 256 = 32512 and
    // 0x00 becomes -32768. The explicit length keeps the zero byte, which would otherwise end the
    // string.
    QTest::newRow("8 bit") << Wave(1, 1, 8000, 8, QByteArray("\x80\xff\x00", 3)) << 1 << 8000
                           << QList<qint16>{0, 127 << 8, -32768};
    // One frame of two 24-bit samples, lowest byte first: 0x001000 and 0xf00000. Keeping the upper
    // 16 bits gives 0x0010 and 0xf000.
    QTest::newRow("24 bit stereo") << Wave(1, 2, 44100, 24, QByteArray("\x00\x10\x00\x00\x00\xf0", 6)) << 2
                                   << 44100 << QList<qint16>{0x0010, qint16(0xf000)};
    float f[2] = {0.5f, -1.0f};
    QByteArray virgola(8, '\0');
    qToLittleEndian(f[0], virgola.data());
    qToLittleEndian(f[1], virgola.data() + 4);
    // Full scale for floats is 32767 with rounding: 0.5 gives 16383.5, hence 16384, and -1.0 gives
    // -32767, not -32768.
    QTest::newRow("float") << Wave(3, 1, 48000, 32, virgola) << 1 << 48000 << QList<qint16>{16384, -32767};
    // Samples cannot be converted until the format is known, so the decoder has to remember a data
    // chunk that comes first.
    QTest::newRow("dati prima del formato")
        << Wave(1, 1, 11025, 16, Campioni16({7, 8}), true) << 1 << 11025 << QList<qint16>{7, 8};
    // A data chunk cut short still plays what is there.
    QTest::newRow("troncato") << Wave(1, 1, 22050, 16, Campioni16({5, 6, 7})).chopped(2) << 1 << 22050
                              << QList<qint16>{5, 6};
}

void TestSuoni::decodifica() {
    QFETCH(QByteArray, file);
    QFETCH(int, canali);
    QFETCH(int, frequenza);
    QFETCH(QList<qint16>, campioni);
    const auto s = DecodificaWave(file);
    QVERIFY(s);
    QCOMPARE(s->formato.canali, canali);
    QCOMPARE(s->formato.frequenza, frequenza);
    // A partial frame at the end would shift the channels of whatever follows, so the size has to
    // be a whole number of frames.
    QCOMPARE(s->pcm.size() % s->formato.BytePerFotogramma(), 0);
    QCOMPARE(Letti(*s), campioni);
}

void TestSuoni::fileDannati_nessunSuono_data() {
    QTest::addColumn<QByteArray>("file");
    const QByteArray buono = Wave(1, 1, 22050, 16, Campioni16({1, 2}));
    QTest::newRow("vuoto") << QByteArray();
    QTest::newRow("non RIFF") << QByteArray("ID3\x03 questo è un mp3");
    QTest::newRow("solo intestazione") << buono.left(12);
    // The cut keeps the 12-byte header, the 12-byte LIST chunk and the 24-byte format chunk, and
    // drops the data chunk altogether.
    QTest::newRow("senza dati") << Wave(1, 1, 22050, 16, QByteArray()).left(12 + 12 + 24);
    QTest::newRow("compresso") << Wave(2, 1, 22050, 4, QByteArray("\x11\x22", 2));
    QTest::newRow("zero canali") << Wave(1, 0, 22050, 16, Campioni16({1}));
    // The format chunk claims 0xffffffff bytes but the file ends right there, at 20. Adding such a
    // length to an offset must neither wrap around nor lead to a read past the end.
    QTest::newRow("lunghezze false") << QByteArray("RIFF\xff\xff\xff\x7fWAVEfmt \xff\xff\xff\xff", 20);
}

void TestSuoni::fileDannati_nessunSuono() {
    QFETCH(QByteArray, file);
    QVERIFY(!DecodificaWave(file));
}

void TestSuoni::fileDelProgramma_breviEConSilenzioInFondo_data() {
    QTest::addColumn<QString>("nome");
    QTest::newRow("si") << "si.wav";
    QTest::newRow("no") << "no.wav";
}

void TestSuoni::fileDelProgramma_breviEConSilenzioInFondo() {
    QFETCH(QString, nome);
    const auto s = LeggiWave(Cartella + nome);
    QVERIFY2(s, qPrintable(Cartella + nome));
    const double durata = s->formato.DurataMs(s->pcm.size()) / 1e3;
    QVERIFY(durata < 0.5);
    QVERIFY(Rms(*s, 0, 0.15) > 1500);              // clearly heard
    // Comparing with 0.0 leaves no tolerance: one nonzero sample in the last 120 ms fails the
    // test.
    QCOMPARE(Rms(*s, durata - 0.12, durata), 0.0); // padded with silence
    const SuonoPcm predefinito = SuonoPredefinito();
    const double d = predefinito.formato.DurataMs(predefinito.pcm.size()) / 1e3;
    QVERIFY(d < 0.6 && Rms(predefinito, 0, 0.1) > 1500 && Rms(predefinito, d - 0.12, d) == 0);
}

void TestSuoni::lettore_fileMancanteSuonaIlPredefinito() {
    QTemporaryDir cartella;
    // The RIFF and WAVE marks are right but no valid chunk follows, so this file is opened and
    // then rejected in decoding, unlike manca.wav, which does not exist.
    ScriviFile(cartella.filePath(QStringLiteral("rotto.wav")), "RIFF1234WAVEjunk");
    LettoreSuoniQt lettore;
    // The third path is a directory: it exists but cannot be read as a file.
    for (const QString& file : {cartella.filePath(QStringLiteral("manca.wav")),
                                cartella.filePath(QStringLiteral("rotto.wav")), cartella.path()}) {
        lettore.Riproduci(file);
        QVERIFY2(lettore.UltimoPredefinito(), qPrintable(file));
        QVERIFY(lettore.InRiproduzione());
        // The length shows that the default clip itself was handed to the output, not just that
        // the flag was set.
        QCOMPARE(lettore.Uscita().DurataMs(),
                 SuonoPredefinito().formato.DurataMs(SuonoPredefinito().pcm.size()));
    }
    // The flag speaks of the latest call only, so a good file has to clear it.
    lettore.Riproduci(Cartella + QStringLiteral("si.wav"));
    QVERIFY(!lettore.UltimoPredefinito());
}

void TestSuoni::lettore_secondoSuonoTagliaIlPrimo() {
    LettoreSuoniQt lettore;
    // The spy stays on one output object, so the player has to reuse it from one sound to the
    // next.
    QSignalSpy finito(&lettore.Uscita(), &UscitaAudio::Finito);
    lettore.Riproduci(Cartella + QStringLiteral("si.wav"));
    QCOMPARE(lettore.Uscita().DurataMs(), 470);
    lettore.Riproduci(Cartella + QStringLiteral("no.wav"));
    // No event loop has run since the first Riproduci, so si.wav is still playing and counts as
    // cut.
    QCOMPARE(lettore.Interrotti(), 1);
    QCOMPARE(lettore.Uscita().DurataMs(), 430); // the second one plays, from its start
    QVERIFY(finito.wait(5000));
    QCOMPARE(finito.size(), 1); // the first never reached its end
    QVERIFY(!lettore.InRiproduzione());
    // A sound after the end cuts nothing.
    lettore.Riproduci(Cartella + QStringLiteral("si.wav"));
    QCOMPARE(lettore.Interrotti(), 1);
}

void TestSuoni::uscita_senzaDispositivoArrivaInFondo() {
    // Whatever the machine has (no audio server in the tests), a clip ends and reports it.
    UscitaAudio uscita;
    QSignalSpy finito(&uscita, &UscitaAudio::Finito);
    const SuonoPcm s = SuonoPredefinito();
    uscita.Avvia(s.pcm, s.formato);
    QVERIFY(uscita.Attiva());
    QVERIFY(finito.wait(5000));
    QVERIFY(!uscita.Attiva());
    uscita.Avvia(s.pcm, s.formato);
    uscita.Ferma();
    QVERIFY(!uscita.Attiva());
    // Waits the full length of the clip plus 100 ms, so an end still scheduled after Ferma would
    // show up. The one signal counted is from the first playback.
    QTest::qWait(int(s.formato.DurataMs(s.pcm.size())) + 100);
    QCOMPARE(finito.size(), 1);
}

void TestSuoni::suoniSpenti_nessunFileToccato() {
    Ambiente a;
    // With sounds off the request must stop before the player, so its list of paths stays empty.
    a.stato->ProfiloUtente.Suoni = false;
    SuonoSi(*a.stato);
    SuonoNo(*a.stato);
    QCOMPARE(a.suoni->riprodotti, QStringList());
    a.stato->ProfiloUtente.Suoni = true;
    SuonoSi(*a.stato);
    SuonoNo(*a.stato);
    SuonoSi(*a.stato);
    // The outer parentheses are needed because the preprocessor would split the macro's arguments
    // at the commas inside the braces.
    QCOMPARE(a.suoni->riprodotti, (QStringList{a.stato->CartellaProgramma + "suoni/si.wav",
                                               a.stato->CartellaProgramma + "suoni/no.wav",
                                               a.stato->CartellaProgramma + "suoni/si.wav"}));
}

QTEST_MAIN(TestSuoni)
#include "tst_suoni.moc"
