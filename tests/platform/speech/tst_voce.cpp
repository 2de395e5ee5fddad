/*
 * Tests speech from tagged text to spoken words: reading the tags, mapping the pitch, synthesizing
 * audio with word positions, and playing it word by word. The synthesis tests look at the returned
 * audio directly, comparing lengths, silences and the slices of text that the positions mark. The
 * Voce tests run in real time instead: they start a sentence with Parla and follow its signals
 * through the event loop. Speed and pitch come from the tags in those tests and are passed as
 * plain numbers in the others.
 */
#include "platform/speech/SintesiVoce.h"
#include "platform/speech/TagVoce.h"
#include "platform/speech/Voce.h"

#include <QSignalSpy>
#include <QtTest>

// The synthesis tests need the Italian voice data. Only the duration test asks for it by name; in
// the others a missing voice shows up as a failed check on the result.
class TestVoce : public QObject {
    Q_OBJECT
private slots:
    void tag_data();
    void tag();
    void tono_100NaturaleEPiuAltoPiuAcuto();
    void durata_cresceAlCalareDellaVelocita();
    void parole_conLaPosizioneNelTesto();
    void lenta_allungataSenzaSilenziTraLeParole();
    void trainer_pronunciatoAllItaliana();
    void voce_paroleInOrdineFinoAllaFine();
    void voce_fermaSubito();
};

// The raw strings hold the backslashes as the parser sees them. Between two tags, the first
// backslash closes one and the second opens the next.
void TestVoce::tag_data() {
    QTest::addColumn<QString>("ingresso");
    QTest::addColumn<int>("velocita"); // -1: not given
    QTest::addColumn<int>("tono");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<int>("volume"); // -1: not given
    QTest::newRow("prefisso 130/100")
        << R"(\Spd=130\\Pit=100\Premi spazio)" << 130 << 100 << "Premi spazio" << -1;
    QTest::newRow("prefisso 50/400") << R"(\Spd=50\\Pit=400\Ciao)" << 50 << 400 << "Ciao" << -1;
    QTest::newRow("senza tag") << "Ciao a tutti" << -1 << -1 << "Ciao a tutti" << -1;
    QTest::newRow("minuscole") << R"(\spd=140\ciao)" << 140 << -1 << "ciao" << -1;
    QTest::newRow("volume, altri tag ignorati")
        << R"(\Vol=80\\Spd=90\\Emp\Testo)" << 90 << -1 << "Testo" << 80;
    // Removing the tag leaves a space on both sides, and only one of them may remain.
    QTest::newRow("tag in mezzo ignorato") << R"(Ciao \Pau=300\ mondo)" << -1 << -1 << "Ciao mondo" << -1;
    // Speed counts only ahead of the text: here the tag is removed but sets nothing.
    QTest::newRow("velocita dopo il testo") << R"(Ciao \Spd=200\mondo)" << -1 << -1 << "Ciao mondo" << -1;
    // A value that is not a number, or is empty, counts as not given rather than as 0.
    QTest::newRow("valore non numerico") << R"(\Spd=abc\\Pit=\Testo)" << -1 << -1 << "Testo" << -1;
    // Without a closing backslash the tag ends at the space, so the words after it are still
    // spoken, but its value is not used.
    QTest::newRow("tag non chiuso") << R"(\Spd=130 Testo)" << -1 << -1 << "Testo" << -1;
    QTest::newRow("solo barra") << R"(Testo \)" << -1 << -1 << "Testo" << -1;
    // A backslash inside quotes does not close the tag. If it did, part of the quoted text would
    // be read aloud.
    QTest::newRow("virgolette con barra") << R"(\Map="a\b"="c"\due)" << -1 << -1 << "due" << -1;
    // Inside the text, unlike between tags, a double backslash stands for one literal backslash.
    QTest::newRow("barra doppia nel testo") << R"(C:\\cartella)" << -1 << -1 << R"(C:\cartella)" << -1;
    // Values out of range are brought to the nearest limit, not dropped: speed 10 becomes 50 and
    // pitch 9000 becomes 400.
    QTest::newRow("fuori scala") << R"(\Spd=10\\Pit=9000\x)" << 50 << 400 << "x" << -1;
    QTest::newRow("vuoto") << "" << -1 << -1 << "" << -1;
    // Volume 0 is a real value and must stay distinct from a volume not given, which the table
    // writes as -1.
    QTest::newRow("muto") << R"(\Spd=130\\Pit=100\\Vol=0\Ciao)" << 130 << 100 << "Ciao" << 0;
}

void TestVoce::tag() {
    QFETCH(QString, ingresso);
    QFETCH(int, velocita);
    QFETCH(int, tono);
    QFETCH(QString, testo);
    QFETCH(int, volume);
    const TestoVoce t = AnalizzaTag(ingresso);
    QCOMPARE(t.volume.value_or(-1), volume);
    QCOMPARE(t.velocita.value_or(-1), velocita);
    QCOMPARE(t.tono.value_or(-1), tono);
    QCOMPARE(t.testo, testo);
}

void TestVoce::tono_100NaturaleEPiuAltoPiuAcuto() {
    // The three fixed points do not lie on one line: 50 to 100 Hz takes half of the 0 to 100
    // scale, and 100 to 400 Hz the other half.
    QCOMPARE(SintesiVoce::TonoEspeak(100), 50);
    QCOMPARE(SintesiVoce::TonoEspeak(50), 0);
    QCOMPARE(SintesiVoce::TonoEspeak(400), 100);
    // Starts below 0 because the first result, at 50 Hz, is 0 and still has to count as a rise.
    int precedente = -1;
    // Above 100 Hz, 30 steps of 10 Hz share 50 units, so rounding must not give two neighbours the
    // same value.
    for (int hz = 50; hz <= 400; hz += 10) {
        const int t = SintesiVoce::TonoEspeak(hz);
        QVERIFY2(t > precedente, qPrintable(QString::number(hz)));
        precedente = t;
    }
}

namespace {
const QString Frase = QStringLiteral("Premi spazio tutte le volte che vedi apparire una 'b'");
}

void TestVoce::durata_cresceAlCalareDellaVelocita() {
    QVERIFY2(SintesiVoce::Disponibile(), "espeak-ng con la voce italiana non disponibile");
    qint64 precedente = 0;
    QMap<int, qint64> durate;
    // The order matters: speeds go from fast to slow, so each length has to exceed the one before
    // it.
    for (int velocita : {250, 200, 130, 100, 80, 65, 50}) {
        const auto audio = SintesiVoce::Sintetizza(Frase, velocita, 100);
        QVERIFY(audio);
        durate[velocita] = audio->DurataMs();
        QVERIFY2(audio->DurataMs() > precedente, qPrintable(QStringLiteral("velocità %1").arg(velocita)));
        precedente = audio->DurataMs();
    }
    // Below espeak-ng's minimum the speech really is slower: 50 takes about 80/50 of 80.
    QVERIFY(durate[50] > durate[80] * 14 / 10);
    // 80/65 is about 1.23, and asking for 1.1 leaves some margin: if speed 80 takes 4000 ms, 65
    // must take more than 4400.
    QVERIFY(durate[65] > durate[80] * 11 / 10);
    qInfo() << "durata (ms) per velocità:" << durate;
}

void TestVoce::parole_conLaPosizioneNelTesto() {
    // The accents tell character positions from UTF-8 bytes: "è" starts at character 7 but at byte
    // 8, so byte offsets would cut the wrong pieces.
    const QString testo = QStringLiteral("Perché è già così");
    // 130 is spoken directly, while 50 is below the engine's minimum, so there the word times have
    // to follow the slowed audio.
    for (int velocita : {130, 50}) {
        const auto audio = SintesiVoce::Sintetizza(testo, velocita, 100);
        QVERIFY(audio);
        QStringList parole;
        qint64 ms = -1;
        for (const ParolaVoce& p : audio->parole) {
            // fine is the position just after the word, so the difference is its length.
            parole << testo.mid(p.inizio, p.fine - p.inizio);
            QVERIFY(p.ms > ms);
            QVERIFY(p.ms < audio->DurataMs());
            ms = p.ms;
        }
        QCOMPARE(parole, (QStringList{"Perché", "è", "già", "così"}));
    }
}

namespace {

// The longest run of near silence (10 ms windows below 1 % of full scale) between the first
// and the last sound of the audio, in milliseconds.
qint64 SilenzioPiuLungoMs(const AudioVoce& audio) {
    const auto* c = reinterpret_cast<const qint16*>(audio.pcm.constData());
    // A window is a hundredth of a second of samples, 220 at 22050 Hz. A remainder shorter than a
    // window is left out.
    const qsizetype n = audio.pcm.size() / 2, finestra = audio.frequenza / 100;
    std::vector<bool> sonoro;
    for (qsizetype s = 0; s + finestra <= n; s += finestra) {
        double energia = 0;
        for (qsizetype k = s; k < s + finestra; ++k)
            energia += double(c[k]) * c[k];
        sonoro.push_back(std::sqrt(energia / double(finestra)) > 327.0);
    }
    const auto primo = std::find(sonoro.begin(), sonoro.end(), true);
    // base() of the reverse search points just past the last loud window. For loud, quiet, quiet,
    // loud, quiet the loop covers the first four and gives 20 ms, leaving out the tail. With no
    // loud window at all the loop does not run and the result is 0.
    const auto ultimo = std::find(sonoro.rbegin(), sonoro.rend(), true).base();
    qint64 piuLungo = 0, corrente = 0;
    for (auto it = primo; it < ultimo; ++it) {
        corrente = *it ? 0 : corrente + 10;
        piuLungo = std::max(piuLungo, corrente);
    }
    return piuLungo;
}

} // namespace

void TestVoce::lenta_allungataSenzaSilenziTraLeParole() {
#ifndef LUMETRA_CON_SOUNDTOUCH
    // QSKIP leaves the slot here, so the checks below apply only to builds with SoundTouch.
    QSKIP("without SoundTouch (the Windows build) a slow voice is slowed by pauses between words");
#endif
    // Below 80 the voice is stretched in time, not broken by pauses: 50 lasts 80/50 of 80, and
    // no silence inside the sentence grows past what 80 already has, scaled, nor past 300 ms.
    QMap<int, qint64> durate, silenzi;
    const QString detta =
        QStringLiteral("Premi spazio tutte le volte che vedi apparire l'iniziale della parola bambola");
    for (int velocita : {50, 80, 130, 250}) {
        const auto audio = SintesiVoce::Sintetizza(detta, velocita, 100);
        QVERIFY(audio);
        durate[velocita] = audio->DurataMs();
        silenzi[velocita] = SilenzioPiuLungoMs(*audio);
        // "l'iniziale" counts as one word; split at the apostrophe it would make 13.
        QCOMPARE(audio->parole.size(), 12);
        QVERIFY(audio->parole.last().ms < audio->DurataMs());
    }
    qInfo() << "durata (ms):" << durate << "silenzio più lungo nella frase (ms):" << silenzi;
    // The expected ratio is 80/50 = 1.6, accepted strictly between 1.5 and 1.7. Multiplying by 10
    // keeps it in whole numbers: 4000 ms at speed 80 allows from 6001 to 6799 at 50.
    QVERIFY(durate[50] * 10 > durate[80] * 15 && durate[50] * 10 < durate[80] * 17);
    QVERIFY(silenzi[50] < 300);
    // The 20 ms are two measuring windows, for pauses that fall across window edges. A 60 ms pause
    // at speed 80 may reach 122 ms at 50.
    QVERIFY(silenzi[50] <= silenzi[80] * 17 / 10 + 20);
}

void TestVoce::trainer_pronunciatoAllItaliana() {
    // "trainer" is said trèiner, as Italians say it: the whole word, in any letter case, goes
    // to the voice as the phonemes the voice itself gives to the Italian spelling.
    const QString fonemi = SintesiVoce::Fonemi(QString::fromUtf8("trèiner"));
    QVERIFY(!fonemi.isEmpty());
    // If the voice already said both spellings alike, the replacement would change nothing and the
    // checks below would prove little.
    QVERIFY(SintesiVoce::Fonemi(QStringLiteral("trainer")) != fonemi);
    QCOMPARE(SintesiVoce::TestoPerLaVoce(QStringLiteral("il trainer, il Trainer")),
             QStringLiteral("il [[%1]], il [[%1]]").arg(fonemi));
    // "trainer" inside a longer word has to stay as written.
    QCOMPARE(SintesiVoce::TestoPerLaVoce(QStringLiteral("trainerino strainer")),
             QStringLiteral("trainerino strainer"));
    // The words reported are still the text's.
    const QString testo = QStringLiteral("il trainer ti avverte");
    // The voice receives phonemes in place of "trainer", so positions have to be mapped back to
    // the original: "trainer" is 3 to 10 and "ti" starts at 11, whatever the length of the
    // replacement.
    const auto audio = SintesiVoce::Sintetizza(testo, 130, 100);
    QVERIFY(audio);
    QStringList parole;
    for (const ParolaVoce& p : audio->parole)
        parole << testo.mid(p.inizio, p.fine - p.inizio);
    QCOMPARE(parole, (QStringList{"il", "trainer", "ti", "avverte"}));
}

void TestVoce::voce_paroleInOrdineFinoAllaFine() {
    Voce v;
    QSignalSpy avanzato(&v, &Voce::Avanzato), finito(&v, &Voce::Finito);
    v.Parla(QStringLiteral(R"(\Spd=250\\Pit=100\Uno due tre)"));
    QCOMPARE(v.Testo(), QStringLiteral("Uno due tre"));
    QVERIFY(v.Attiva());
    QVERIFY(finito.wait(10000));
    QCOMPARE(finito.size(), 1);
    // The signal carries how many characters of the text have been said so far. Values may repeat
    // but never go back, and the last is the whole length, 11 here, counted without the tags.
    QList<qsizetype> detti;
    for (const auto& a : avanzato)
        detti << a.at(0).value<qsizetype>();
    QVERIFY(std::is_sorted(detti.begin(), detti.end()));
    QCOMPARE(detti.last(), v.Testo().size());
    QVERIFY(detti.size() >= 2); // word by word, not all at once
    QVERIFY(!v.Attiva());
}

void TestVoce::voce_fermaSubito() {
    Voce v;
    QSignalSpy finito(&v, &Voce::Finito);
    // Ten words at 50 per minute take about 12 seconds, so the sentence cannot end by itself
    // during the test.
    v.Parla(QStringLiteral(R"(\Spd=50\\Pit=100\Una frase lunga che non finirà mai di essere detta)"));
    QVERIFY(v.Attiva());
    v.Ferma();
    QVERIFY(!v.Attiva());
    // Runs the event loop for a while, since a Finito still queued after Ferma would otherwise go
    // unseen.
    QTest::qWait(200);
    QCOMPARE(finito.size(), 0);
}

QTEST_MAIN(TestVoce)
#include "tst_voce.moc"
