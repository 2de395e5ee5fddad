// The recognition engine driven tick by tick and key by key.

#include "VistaFinta.h"
#include "exercises/groups/Form2.h"
#include "exercises/letters/Form1.h"
#include "support/TestSupport.h"

#include <QtTest>

namespace {

// Drives MotoreRiconoscimento without a window or a real timer: the tests call Tick and Tasto by
// hand and read the outcome from a fake view, the engine's counters and the activity table. A run
// starts through ImpostaDefinizione, IniziaAvvio and Avvia; between the last two lies a pause in
// which it can still be interrupted, replaced or closed. Ticks then alternate between showing a
// stimulus and blanking it, and the tick after the last stimulus ends the run, so three stimuli
// take six ticks. The functions for initial words, generated stimuli and centring are tested
// directly.
DefinizioneLetta Def(const QString& bersaglio, const QStringList& stimoli) {
    return {bersaglio, stimoli};
}

struct Banco {
    // The default variant is the one for letters; the test on groups passes Form2's instead.
    explicit Banco(const VarianteRiconoscimento& v = Form1::Variante())
        : motore(v, {amb.stato->ProfiloUtente, amb.stato->EserciziEseguiti, amb.stato->servizi.orologio},
                 vista) {}
    // Members are built in the order declared here, and the engine takes the profile, the table,
    // the clock and the view from the two above it. Moving motore up would make it read an
    // environment not yet built.
    Ambiente amb;
    VistaFinta vista;
    MotoreRiconoscimento motore;
    TabellaAttivita& tab() { return amb.stato->EserciziEseguiti; }
    // Runs are numbered from 1, so the count is also the row of the newest run; before the first
    // run this is row 0.
    int riga() { return tab().NumeroEsercizi; }
    // Columns, as rigaDellaCorsa shows them: 0 date and time, 1 name, 2 speed, 3 font, 4 number of
    // stimuli, 5 found, 6 errors, 7 "sì" once the run has reached its end and "no" until then.
    QString cella(int c) { return tab().Cella(riga(), c); }
    // Goes through a whole start with nothing happening during the pause, so Avvia must return
    // true. It returns false when a new definition or Chiudi has cancelled the start.
    void Parti(const QString& bersaglio, const QStringList& stimoli,
               const QString& nome = QStringLiteral("x")) {
        motore.ImpostaDefinizione(Def(bersaglio, stimoli), nome);
        motore.IniziaAvvio();
        QVERIFY(motore.Avvia());
    }
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i)
            motore.Tick();
    }
    int Suoni() { return static_cast<int>(vista.suoni.size()); }
};

} // namespace

// Tests that need an engine build their own Banco, so no run, row or counter passes from one slot
// to the next.
class TestMotore : public QObject {
    Q_OBJECT
private slots:
    void definizioneSenzaStimoliFinisceAlPrimoTick();
    void unoStimolo();
    void bersaglioMancatoContaUnIntervalloDopo_tranneLUltimo();
    void spazioSulVuotoOSecondoSpazioIgnorati();
    void altroTastoTogliaLoStimoloSenzaPunti();
    void maiuscoleNelloStimoloENellIstruzione_data();
    void maiuscoleNelloStimoloENellIstruzione();
    void stimoloSpazioGiaRisposto();
    void puntiNegativi();
    void interrompiSulBersaglioPoiRiavvia();
    void uscitaConNo();
    void rigaDellaCorsa();
    void centunesimaCorsaHaLaSuaRiga();
    void nuovaDefinizioneDuranteLaCorsa();
    void nuovaDefinizioneDuranteLaPausaAnnullaLAvvio();
    void interrompiDuranteLaPausa();
    void chiusoDuranteLaPausa();
    void barraDeiGruppiEConfrontoIntero();
    void iniziale();
    void generazione();
    void centratura();
    void intervallo_data();
    void intervallo();
};

void TestMotore::definizioneSenzaStimoliFinisceAlPrimoTick() {
    Banco b;
    b.Parti(QStringLiteral("x"), {}, QStringLiteral("prova.es1"));
    QVERIFY(b.vista.timer);
    QVERIFY(b.vista.interrompi);
    // With nothing to show, the first tick already ends the run. It still counts as completed: one
    // congratulation, zeros in the counters and "sì" in column 7.
    b.Tick();
    QCOMPARE(b.motore.fase(), MotoreRiconoscimento::Fase::Finito);
    QVERIFY(!b.vista.timer);
    QVERIFY(!b.vista.interrompi);
    QCOMPARE(b.vista.complimenti, 1);
    QCOMPARE(b.motore.Posizione, 0);
    QCOMPARE(b.vista.stimolo, QString());
    QCOMPARE(b.cella(4), QStringLiteral("0"));
    QCOMPARE(b.cella(5), QStringLiteral("0"));
    QCOMPARE(b.cella(6), QStringLiteral("0"));
    QCOMPARE(b.cella(7), QStringLiteral("sì"));
    // A stray tick after the end changes nothing.
    b.Tick();
    QCOMPARE(b.vista.complimenti, 1);
}

void TestMotore::unoStimolo() {
    Banco b;
    b.Parti(QStringLiteral("b"), {QStringLiteral("b")});
    b.Tick();
    QCOMPARE(b.vista.stimolo, QStringLiteral("b"));
    QCOMPARE(b.motore.Posizione, 1);
    b.motore.Tasto(u' ');
    QCOMPARE(b.motore.Individuati, 1);
    QCOMPARE(b.vista.icona, 1);
    QCOMPARE(b.vista.suoni, QStringList{"si"});
    // An answered stimulus is replaced by a single space, while a blank interval shows an empty
    // string; the checks on vista.stimolo depend on that difference.
    QCOMPARE(b.vista.stimolo, QStringLiteral(" "));
    // The row is updated at the key press, before the run ends.
    QCOMPARE(b.cella(5), QStringLiteral("1"));
    b.Tick();
    QCOMPARE(b.motore.fase(), MotoreRiconoscimento::Fase::Finito);
    QCOMPARE(b.cella(7), QStringLiteral("sì"));
    QCOMPARE(b.motore.Errori, 0);
    QCOMPARE(b.vista.punti, QStringLiteral("1"));
}

// Both b and B are targets, since case is ignored, yet leaving both unanswered gives one error. A
// miss is judged by the tick that blanks the stimulus, and the last stimulus is removed by the end
// of the run, which does not judge it.
void TestMotore::bersaglioMancatoContaUnIntervalloDopo_tranneLUltimo() {
    Banco b;
    b.Parti(QStringLiteral("b"), {QStringLiteral("b"), QStringLiteral("d"), QStringLiteral("B")});
    b.Tick(); // b shown
    QCOMPARE(b.motore.Errori, 0);
    b.Tick(); // blank: the unanswered b counts
    QCOMPARE(b.motore.Errori, 1);
    QCOMPARE(b.cella(6), QStringLiteral("1"));
    b.Tick(); // d shown
    b.Tick(); // a non-target left alone is no error
    QCOMPARE(b.motore.Errori, 1);
    b.Tick(); // B shown, last
    QCOMPARE(b.vista.stimolo, QStringLiteral("B"));
    b.Tick(); // the end removes it untested
    QCOMPARE(b.motore.fase(), MotoreRiconoscimento::Fase::Finito);
    QCOMPARE(b.motore.Errori, 1);
    QCOMPARE(b.motore.Posizione, 3);
    QCOMPARE(b.vista.stimolo, QString());
    QCOMPARE(b.Suoni(), 0);
}

void TestMotore::spazioSulVuotoOSecondoSpazioIgnorati() {
    Banco b;
    b.Parti(QStringLiteral("b"), {QStringLiteral("d"), QStringLiteral("b")});
    b.motore.Tasto(u' '); // before the first stimulus
    b.Tick();             // d
    b.motore.Tasto(u' '); // wrong
    QCOMPARE(b.motore.Errori, 1);
    QCOMPARE(b.vista.icona, -1);
    b.motore.Tasto(u' '); // second press on the same stimulus
    b.motore.Tasto(u'x');
    QCOMPARE(b.motore.Errori, 1);
    b.Tick();             // blank
    b.motore.Tasto(u' '); // during the blank
    QCOMPARE(b.motore.Errori, 1);
    QCOMPARE(b.motore.Individuati, 0);
    // Of the five keys pressed, only the first one on the visible d counts: one error, one sound
    // and a score of 0 - 1 = -1.
    QCOMPARE(b.vista.suoni, QStringList{"no"});
    QCOMPARE(b.vista.punti, QStringLiteral("-1"));
}

void TestMotore::altroTastoTogliaLoStimoloSenzaPunti() {
    Banco b;
    b.Parti(QStringLiteral("b"), {QStringLiteral("b"), QStringLiteral("d")});
    b.Tick();
    // The icon is noted before the key press because the test asks only that it stay unchanged,
    // whatever it was at the start.
    const int icona = b.vista.icona;
    b.motore.Tasto(u'b');
    QCOMPARE(b.vista.stimolo, QStringLiteral(" "));
    b.Tick(); // the removed target is no miss either
    QCOMPARE(b.motore.Individuati, 0);
    QCOMPARE(b.motore.Errori, 0);
    QCOMPARE(b.Suoni(), 0);
    QCOMPARE(b.vista.icona, icona);
}

// TipoCarattere 0 shows capitals, 1 small letters and 2 the stimulus as written. With 0 the whole
// instruction turns to capitals, not just the target in it.
void TestMotore::maiuscoleNelloStimoloENellIstruzione_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("mostrato");
    QTest::addColumn<QString>("istruzione");
    const QString base = QStringLiteral("Premi spazio tutte le volte che vedi apparire una 'b'");
    QTest::newRow("maiuscolo") << 0 << "B" << base.toUpper();
    QTest::newRow("minuscolo") << 1 << "b" << base;
    QTest::newRow("come scritto") << 2 << "b" << base;
}

void TestMotore::maiuscoleNelloStimoloENellIstruzione() {
    QFETCH(int, tipo);
    QFETCH(QString, mostrato);
    QFETCH(QString, istruzione);
    Banco b;
    b.amb.stato->ProfiloUtente.TipoCarattere = static_cast<int16_t>(tipo);
    b.Parti(QStringLiteral("b"), {QStringLiteral("b"), QStringLiteral("B")});
    QCOMPARE(b.motore.Istruzione(), istruzione);
    b.Tick();
    QCOMPARE(b.vista.stimolo, mostrato);
    b.motore.Tasto(u' ');
    QCOMPARE(b.motore.Individuati, 1);
    // The first tick blanks the answered stimulus and the second shows the stored "B", which only
    // type 1 changes.
    b.Tick(2);
    QCOMPARE(b.vista.stimolo, tipo == 1 ? QStringLiteral("b") : QStringLiteral("B"));
}

// A stimulus that is itself a space looks like one already answered, so keys pressed on it bring
// neither points nor errors. It is not the target either, so its removal is no miss.
void TestMotore::stimoloSpazioGiaRisposto() {
    Banco b;
    b.Parti(QStringLiteral("b"), {QStringLiteral(" "), QStringLiteral("d")});
    b.Tick();
    QCOMPARE(b.vista.stimolo, QStringLiteral(" "));
    b.motore.Tasto(u' ');
    b.motore.Tasto(u'x');
    b.Tick();
    QCOMPARE(b.motore.Errori, 0);
    QCOMPARE(b.motore.Individuati, 0);
    QCOMPARE(b.Suoni(), 0);
}

// Three hits and five wrong presses give 3 - 5 = -2: the score goes below zero instead of stopping
// there.
void TestMotore::puntiNegativi() {
    Banco b;
    QStringList stimoli;
    for (int i = 0; i < 3; ++i)
        stimoli << QStringLiteral("b");
    for (int i = 0; i < 5; ++i)
        stimoli << QStringLiteral("d");
    b.Parti(QStringLiteral("b"), stimoli);
    // Each pass shows, answers and removes one stimulus, so the eighth also ends the run; the
    // single tick further down comes after the end.
    for (int i = 0; i < 8; ++i) {
        b.Tick();
        b.motore.Tasto(u' ');
        b.Tick();
    }
    QCOMPARE(b.motore.Individuati, 3);
    QCOMPARE(b.motore.Errori, 5);
    QCOMPARE(b.vista.punti, QStringLiteral("-2"));
    QCOMPARE(b.vista.barra,
             QStringLiteral("Lettere nell'esercizio = 8       Lettere individuate = 3       Errori = 5"));
    QCOMPARE(b.cella(5), QStringLiteral("3"));
    QCOMPARE(b.cella(6), QStringLiteral("5"));
    b.Tick();
    QCOMPARE(b.cella(7), QStringLiteral("sì"));
}

// Interrompi clears the screen without judging the stimulus, and Posizione has already moved past
// it. Riavvia therefore goes on with the next one, and the interrupted target is neither a hit nor
// a miss.
void TestMotore::interrompiSulBersaglioPoiRiavvia() {
    Banco b;
    b.Parti(QStringLiteral("b"), {QStringLiteral("b"), QStringLiteral("d")});
    b.Tick();
    b.motore.Interrompi();
    QVERIFY(!b.vista.timer);
    QVERIFY(b.vista.riavvia);
    QVERIFY(b.vista.interrompi);
    QCOMPARE(b.vista.stimolo, QString());
    b.motore.Tasto(u' '); // nothing on the screen
    b.motore.Riavvia();
    QVERIFY(b.vista.timer);
    QVERIFY(!b.vista.riavvia);
    b.Tick(); // next stimulus at once: the skipped target is no error
    QCOMPARE(b.vista.stimolo, QStringLiteral("d"));
    QCOMPARE(b.motore.Errori, 0);
    QCOMPARE(b.motore.Individuati, 0);
    // Interrupting on the last stimulus: resuming ends the run on the next tick.
    b.motore.Interrompi();
    b.motore.Riavvia();
    b.Tick();
    QCOMPARE(b.motore.fase(), MotoreRiconoscimento::Fase::Finito);
    QCOMPARE(b.cella(7), QStringLiteral("sì"));
}

// SospendiPerUscita returns whether the timer was running, and the caller must hand that value
// back to RiprendiDopoUscita. It tells a run stopped just for the question, which goes on after
// No, from one that was already paused.
void TestMotore::uscitaConNo() {
    Banco b;
    b.Parti(QStringLiteral("b"), {QStringLiteral("b"), QStringLiteral("d")});
    b.Tick();
    // Running: the timer stops for the question and starts again after No.
    bool era = b.motore.SospendiPerUscita();
    QVERIFY(era);
    QVERIFY(!b.vista.timer);
    b.motore.RiprendiDopoUscita(era);
    QVERIFY(b.vista.timer);
    QCOMPARE(b.vista.stimolo, QStringLiteral("b"));
    // Paused: it stays paused.
    b.motore.Interrompi();
    era = b.motore.SospendiPerUscita();
    QVERIFY(!era);
    b.motore.RiprendiDopoUscita(era);
    QVERIFY(!b.vista.timer);
    QVERIFY(b.vista.riavvia);
    QCOMPARE(b.motore.fase(), MotoreRiconoscimento::Fase::Interrotto);
}

void TestMotore::rigaDellaCorsa() {
    Banco b;
    b.amb.stato->ProfiloUtente.Velocita = 8;
    // Before the first run the counters go to row 0, which is never saved.
    b.motore.ImpostaDefinizione(Def(QStringLiteral("b"), {QStringLiteral("b"), QStringLiteral("d")}),
                                QStringLiteral("Casuale - b d"));
    QCOMPARE(b.tab().NumeroEsercizi, 0);
    QCOMPARE(b.tab().Cella(0, 5), QStringLiteral("0"));
    b.motore.IniziaAvvio();
    QVERIFY(b.motore.Avvia());
    QCOMPARE(b.tab().NumeroEsercizi, 1);
    // The expected time is asked of the test clock after the start, so the comparison needs a
    // clock that gives the same text both times. The "8" is the speed set above and the "2" the
    // number of stimuli.
    const RigaAttivita attesa = {
        b.amb.orologio->DataOraTesto(), "Casuale - b d", "8", "arial 36", "2", "0", "0", "no"};
    QCOMPARE(b.tab().righe[1], attesa);
    QCOMPARE(b.vista.barra,
             QStringLiteral("Lettere nell'esercizio = 2       Lettere individuate = 0       Errori = 0"));
    // Setting the definition and starting the run centre the view once between them.
    QCOMPARE(b.vista.centrature, 1);
}

void TestMotore::centunesimaCorsaHaLaSuaRiga() {
    Banco b;
    // Each pass is a complete run: the first tick shows the only target, space hits it and the
    // second tick ends the run. Row 100 is checked afterwards too, so that the last run cannot
    // have taken the place of the one before.
    for (int i = 1; i <= 101; ++i) {
        b.motore.ImpostaDefinizione(Def(QStringLiteral("b"), {QStringLiteral("b")}), QString::number(i));
        b.motore.IniziaAvvio();
        QVERIFY(b.motore.Avvia());
        b.Tick();
        b.motore.Tasto(u' ');
        b.Tick();
    }
    QCOMPARE(b.tab().NumeroEsercizi, 101);
    QCOMPARE(b.tab().Cella(101, 1), QStringLiteral("101"));
    QCOMPARE(b.tab().Cella(101, 5), QStringLiteral("1"));
    QCOMPARE(b.tab().Cella(101, 7), QStringLiteral("sì"));
    QCOMPARE(b.tab().Cella(100, 1), QStringLiteral("100"));
}

void TestMotore::nuovaDefinizioneDuranteLaCorsa() {
    Banco b;
    b.Parti(QStringLiteral("b"), {QStringLiteral("b"), QStringLiteral("d"), QStringLiteral("b")});
    // Three ticks show b, blank it and show d, so the new definition arrives with a stimulus on
    // the screen. The run it cuts short keeps "no" in its row.
    b.Tick(3);
    b.motore.ImpostaDefinizione(Def(QStringLiteral("p"), {QStringLiteral("q")}), QStringLiteral("nuovo"));
    QVERIFY(!b.vista.timer);
    QVERIFY(!b.vista.interrompi);
    QCOMPARE(b.vista.stimolo, QString());
    QCOMPARE(b.motore.fase(), MotoreRiconoscimento::Fase::Pronto);
    QCOMPARE(b.tab().Cella(1, 7), QStringLiteral("no"));
    QCOMPARE(b.motore.NumeroStimoli, 1);
    // The new definition starts its own run and row.
    b.motore.IniziaAvvio();
    QVERIFY(b.motore.Avvia());
    QCOMPARE(b.tab().NumeroEsercizi, 2);
    b.Tick();
    QCOMPARE(b.vista.stimolo, QStringLiteral("q"));
}

// A pause belongs to the definition it was started for. Once that is replaced, Avvia returns
// false, adds no row and leaves the timer off; otherwise the new exercise would start without
// being asked for.
void TestMotore::nuovaDefinizioneDuranteLaPausaAnnullaLAvvio() {
    Banco b;
    b.motore.ImpostaDefinizione(Def(QStringLiteral("b"), {QStringLiteral("b")}), QStringLiteral("x"));
    b.motore.IniziaAvvio();
    b.motore.ImpostaDefinizione(Def(QStringLiteral("d"), {QStringLiteral("d")}), QStringLiteral("y"));
    QVERIFY(!b.motore.Avvia());
    QCOMPARE(b.tab().NumeroEsercizi, 0);
    QVERIFY(!b.vista.timer);
    QCOMPARE(b.motore.fase(), MotoreRiconoscimento::Fase::Pronto);
}

// Unlike a new definition or Chiudi, Interrompi does not cancel a start in its pause: Avvia still
// returns true and adds the row, but leaves the timer off.
void TestMotore::interrompiDuranteLaPausa() {
    Banco b;
    b.motore.ImpostaDefinizione(Def(QStringLiteral("b"), {QStringLiteral("b")}), QStringLiteral("x"));
    b.motore.IniziaAvvio();
    b.motore.Interrompi();
    QVERIFY(b.vista.riavvia);
    QVERIFY(b.motore.Avvia());
    // The run is recorded but waits for "Riavvia".
    QCOMPARE(b.tab().NumeroEsercizi, 1);
    QVERIFY(!b.vista.timer);
    QCOMPARE(b.motore.fase(), MotoreRiconoscimento::Fase::Interrotto);
    b.motore.Riavvia();
    QVERIFY(b.vista.timer);
    b.Tick();
    QCOMPARE(b.vista.stimolo, QStringLiteral("b"));

    // "Riavvia" chosen while the pause still runs: the timer waits for the pause's end.
    Banco c;
    c.motore.ImpostaDefinizione(Def(QStringLiteral("b"), {QStringLiteral("b")}), QStringLiteral("x"));
    c.motore.IniziaAvvio();
    c.motore.Interrompi();
    c.motore.Riavvia();
    QVERIFY(!c.vista.timer);
    QVERIFY(!c.vista.riavvia);
    // Riavvia has already undone the interruption, so Avvia starts the timer itself and no further
    // call is needed.
    QVERIFY(c.motore.Avvia());
    QVERIFY(c.vista.timer);
}

void TestMotore::chiusoDuranteLaPausa() {
    Banco b;
    b.motore.ImpostaDefinizione(Def(QStringLiteral("b"), {QStringLiteral("b")}), QStringLiteral("x"));
    b.motore.IniziaAvvio();
    b.motore.Chiudi();
    // An Avvia that comes after Chiudi must do nothing: no row for a run nobody saw, and no timer
    // on a closed screen.
    QVERIFY(!b.motore.Avvia());
    QCOMPARE(b.tab().NumeroEsercizi, 0);
    QVERIFY(!b.vista.timer);
}

// The group variant changes the wording of the instruction and of the status bar. A hit needs the
// whole group, apart from case: "oltree" is an error for the target "oltre", while "OLTRE" is
// found.
void TestMotore::barraDeiGruppiEConfrontoIntero() {
    Banco b(Form2::Variante());
    b.Parti(QStringLiteral("oltre"), {QStringLiteral("oltree"), QStringLiteral("OLTRE"), QString()});
    QCOMPARE(b.motore.Istruzione(),
             QStringLiteral("Premi spazio tutte le volte che vedi apparire il gruppo 'oltre'"));
    QCOMPARE(b.motore.IstruzioneDetta(),
             QStringLiteral("Premi spazio tutte le volte che vedi apparire il gruppo oltre"));
    b.Tick();
    b.motore.Tasto(u' '); // a longer group that contains the target is no hit
    QCOMPARE(b.motore.Errori, 1);
    b.Tick(2);
    b.motore.Tasto(u' ');
    QCOMPARE(b.motore.Individuati, 1);
    b.Tick(); // blank
    b.Tick(); // the empty group: the screen stays blank one more interval
    QCOMPARE(b.vista.stimolo, QString());
    // The empty group has used up its turn although nothing is visible, so space finds no stimulus
    // to answer and the error count stays at 1.
    QCOMPARE(b.motore.Posizione, 3);
    b.motore.Tasto(u' ');
    QCOMPARE(b.motore.Errori, 1);
    QCOMPARE(b.motore.fase(), MotoreRiconoscimento::Fase::InCorso);
    b.Tick(); // the end follows one interval later
    QCOMPARE(b.motore.fase(), MotoreRiconoscimento::Fase::Finito);
    QCOMPARE(b.vista.barra,
             QStringLiteral("Gruppi nell'esercizio = 3       Gruppi individuati = 1       Errori = 1"));
}

// The lookup ignores case, so "Z" finds zattera, and gives an empty string for a letter without a
// word, such as H or an accented é.
void TestMotore::iniziale() {
    QCOMPARE(ParolaPerIniziale(QStringLiteral("b")), QStringLiteral("bambola"));
    QCOMPARE(ParolaPerIniziale(QStringLiteral("Z")), QStringLiteral("zattera"));
    QCOMPARE(ParolaPerIniziale(QStringLiteral("q")), QStringLiteral("quattro"));
    QCOMPARE(ParolaPerIniziale(QStringLiteral("H")), QString());
    QCOMPARE(ParolaPerIniziale(QStringLiteral("é")), QString());

    Banco b;
    // The list of stimuli can stay empty because only the instructions are read here and no run
    // starts.
    b.motore.ImpostaDefinizione(Def(QStringLiteral("b"), {}), QStringLiteral("x"));
    QCOMPARE(b.motore.IstruzioneDetta(),
             QStringLiteral("Premi spazio tutte le volte che vedi apparire l'iniziale della parola bambola"));
    // A target without a word keeps the earlier word, but the assistant names the letter.
    b.motore.ImpostaDefinizione(Def(QStringLiteral("h"), {}), QStringLiteral("x"));
    QCOMPARE(b.motore.IstruzioneDetta(),
             QStringLiteral("Premi spazio tutte le volte che vedi apparire la lettera h"));
    QCOMPARE(b.motore.ParolaIniziale, QStringLiteral("bambola"));
    QCOMPARE(b.motore.Istruzione(), QStringLiteral("Premi spazio tutte le volte che vedi apparire una 'h'"));
}

void TestMotore::generazione() {
    CasualeFinto c;
    c.valori = {0.0, 0.25, 0.5, 0.75, 0.999, 0.26};
    QCOMPARE(GeneraStimoli(QStringLiteral("b"), QStringLiteral("d"), 6, c),
             (QStringList{"B", "b", "D", "d", "d", "b"}));
    CasualeFinto g;
    // Groups in mixed case are recased as a whole: "iL" comes out as "IL" or "il", not as given.
    g.valori = {0.1, 0.3, 0.6, 0.9};
    QCOMPARE(GeneraStimoli(QStringLiteral("iL"), QStringLiteral("Li"), 4, g),
             (QStringList{"IL", "il", "LI", "li"}));
}

void TestMotore::centratura() {
    const Angolo a = PosizioneCentrata(9285, 7020, 1000.6, 501.4);
    // (9285 - 1000.6) = 8284.4 -> 8284 -> 4142; (7020 - 501.4) = 6518.6 -> 6518 -> 3259
    QCOMPARE(a.left, 4142);
    QCOMPARE(a.top, 3259);
    // The content is one unit wider than its space: 100 - 101 = -1, whose half must come out as 0,
    // where a halving that rounds down would give -1. For the height, 100 - 50 = 50 gives 25.
    const Angolo b = PosizioneCentrata(100, 100, 101, 50);
    QCOMPARE(b.left, 0);
    QCOMPARE(b.top, 25);
}

// The interval is the speed times 250 ms, so 6 gives 1500. A damaged 0 counts as 1, which keeps
// the interval above zero, and 30000 is held at 131, that is 32750 ms.
void TestMotore::intervallo_data() {
    QTest::addColumn<int>("velocita");
    QTest::addColumn<int>("ms");
    QTest::newRow("4") << 4 << 1000;
    QTest::newRow("6") << 6 << 1500;
    QTest::newRow("16") << 16 << 4000;
    QTest::newRow("danneggiato 0") << 0 << 250;
    QTest::newRow("danneggiato grande") << 30000 << 131 * 250;
}

void TestMotore::intervallo() {
    QFETCH(int, velocita);
    QFETCH(int, ms);
    Banco b;
    // The profile holds the speed in 16 bits; the largest value in the table, 30000, still fits,
    // so the cast changes none of them.
    b.amb.stato->ProfiloUtente.Velocita = static_cast<int16_t>(velocita);
    QCOMPARE(b.motore.IntervalloTimer(), ms);
}

// Runs under a QCoreApplication, so no test here may create a widget; Form1 and Form2 serve only
// for their Variante().
QTEST_GUILESS_MAIN(TestMotore)
#include "tst_motore.moc"
