// The letter screen through its widgets, with scripted services.

#include "../AiutoSchermo.h"
#include "exercises/letters/Form1.h"
#include "records/Report.h"

#include <QDirIterator>
#include <QMenuBar>
#include <QPointer>

// Drives the letter-recognition screen through its real widgets and menu actions, while assistant,
// sounds, messages, dialogs, random draws and clock are scripted services held by an Ambiente. A
// test builds the Ambiente first, then the Form1 that works on its state, and opens the form.
// Where a run is needed, an exercise is generated or loaded and started, and direct calls of
// Timer1_Timer move it on, so stimuli appear at known points without waiting for the timer.
// Outcomes are read from the widgets, from the engine behind Motore(), from the requests the
// services recorded and from the activity rows in EserciziEseguiti.
class TestForm1 : public QObject {
    Q_OBJECT
private slots:
    void caricamentoEAttivazione();
    // Qt Test pairs a slot with its "_data" twin by name and runs the test once per row, so
    // renaming one without the other leaves QFETCH with no data.
    void generazione_data();
    void generazione();
    void generazioneConCaselleVuote();
    void letterUguali();
    void istruzioneAdattataAlPulsante();
    void corsaCompletaConIconeSuoniERiga();
    void tastiDentroUnaCasellaDiTesto();
    void spazioDopoConfermaDaTastiera();
    void avvioMentreUnAltraFinestraEAttiva();
    void uscitaSalvaIlReport();
    void uscitaConNoRiprende();
    void uscitaDuranteLaPausa();
    void nuovaDefinizioneDuranteLaCorsaLaFerma();
    void salvataggio_data();
    void salvataggio();
    void salvataggioDueVolteENomiPericolosi();
    void caricamento();
    void caricamentoRifiutato_data();
    void caricamentoRifiutato();
    void caricamentoAnnullato();
    void soloParentesiFinisceAlPrimoTick();
    void stringaSuPiuRighe();
    void nomiAccessibili();
};

void TestForm1::caricamentoEAttivazione() {
    Ambiente amb;
    // Set before the form is built, so the form can read it at any stage; the interval of 1000 ms
    // checked below goes with this speed.
    amb.stato->ProfiloUtente.Velocita = 4;
    Form1 f(*amb.stato);
    // Checked before the form is opened, so loading the character and setting its language must
    // happen in the constructor. value(0) yields an empty string on an empty list, which fails the
    // comparison instead of aborting.
    QCOMPARE(amb.agente->richieste.value(0), QStringLiteral("Load Merlin Merlin.acs"));
    QVERIFY(amb.agente->richieste.contains(QStringLiteral("LanguageID 1040")));
    Apri(f);
    // Looked for only once the form is open; contains() leaves its place among the other requests
    // free.
    QVERIFY(amb.agente->richieste.contains(QStringLiteral("MoveTo 200 150")));
    QCOMPARE(f.geometry(), QGuiApplication::primaryScreen()->geometry());
    QVERIFY(!f.Command1->isVisible());
    QVERIFY(!f.mnuInterrompi->isVisible());
    QVERIFY(!f.mnuRiavvia->isVisible());
    QVERIFY(f.mnuEsci->isVisible());
    QCOMPARE(f.Timer1->interval(), 1000);
    QCOMPARE(f.Timer1->timerType(), Qt::PreciseTimer);
    QVERIFY(!f.Timer1->isActive());
    QCOMPARE(f.mnuApri->shortcut(), QKeySequence(QStringLiteral("Ctrl+E")));
    QCOMPARE(f.mnuCasuale->shortcut(), QKeySequence(QStringLiteral("Ctrl+G")));
    QCOMPARE(f.mnuCrea->shortcut(), QKeySequence(QStringLiteral("Ctrl+C")));
    QCOMPARE(f.mnuInterrompi->text(), QStringLiteral("&Interrompi"));
    QCOMPARE(f.mnuRiavvia->text(), QStringLiteral("&Riavvia"));
    QCOMPARE(f.mnuEsci->text(), QStringLiteral("&Esci"));
    QCOMPARE(f.Label1->text(),
             QStringLiteral("Lettere nell'esercizio = 0       Lettere individuate = 0       Errori = 0"));
    QCOMPARE(f.EtichettaPunti->text(), QStringLiteral("0"));
    QVERIFY(f.ComandoIconaSi->isVisible());
    QVERIFY(!f.ComandoIconaNo->isVisible());
    // The menu bar keeps the system's colours, not the cyan of the design background.
    const QMenuBar riferimento;
    // The reference bar has no parent, so nothing of the form's palette can reach it.
    QCOMPARE(f.findChild<QMenuBar*>()->palette().color(QPalette::Window),
             riferimento.palette().color(QPalette::Window));
    f.close();
    // Only the tail is compared: closing must stop the assistant before releasing it, whatever was
    // asked earlier.
    QCOMPARE(amb.agente->richieste.mid(amb.agente->richieste.size() - 2),
             (QStringList{"StopAll", "Release"}));
}

// The rows are scroll bar positions, each step being worth ten letters: 1 stands for 10 letters
// and 4 for 40.
void TestForm1::generazione_data() {
    QTest::addColumn<int>("decine");
    QTest::newRow("1") << 1;
    QTest::newRow("4") << 4;
}

void TestForm1::generazione() {
    QFETCH(int, decine);
    Ambiente amb;
    // The checks below pair the draws with the letters in order: 0.1 gives "B", 0.3 "b", 0.6 "D"
    // and 0.9 "d". The last stimulus is "d" for both lengths, which fits 0.9 being repeated once
    // the list is used up; starting over from 0.1 would put "b" at position 10.
    amb.casuale->valori = {0.1, 0.3, 0.6, 0.9};
    Form1 f(*amb.stato);
    Apri(f);
    f.mnuCasuale->trigger();
    QVERIFY(f.Frame1->isVisible());
    QCOMPARE(f.Frame1->geometry(), f.Area()->rect());
    // Read before the bar is moved. If the bar already stands at 1, setValue(1) emits no
    // valueChanged, and the first row then depends on this initial text being right.
    QCOMPARE(f.Label5->text(), QStringLiteral("Numero lettere da generare = 10"));
    f.HScroll1->setValue(decine);
    QCOMPARE(f.Label5->text(), QStringLiteral("Numero lettere da generare = %1").arg(decine * 10));
    f.Text1->setText(QStringLiteral("b"));
    f.Text2->setText(QStringLiteral("d"));
    // Drops the requests made while opening, so the exact list compared at the end holds only what
    // the confirmation caused.
    amb.agente->Azzera();
    f.Command2->click();
    QVERIFY(!f.Frame1->isVisible());
    MotoreRiconoscimento& m = f.Motore();
    QCOMPARE(m.NumeroStimoli, decine * 10);
    QCOMPARE(m.Bersaglio, QStringLiteral("b"));
    QCOMPARE(m.NomeEsercizio, QStringLiteral("Casuale - b d"));
    // Stimuli are numbered from 1, so the last one sits at index NumeroStimoli, not one below it.
    QCOMPARE(m.Stimoli[1], QStringLiteral("B"));
    QCOMPARE(m.Stimoli[2], QStringLiteral("b"));
    QCOMPARE(m.Stimoli[3], QStringLiteral("D"));
    QCOMPARE(m.Stimoli[decine * 10], QStringLiteral("d"));
    QCOMPARE(f.Label1->text(),
             QStringLiteral("Lettere nell'esercizio = %1       Lettere individuate = 0       "
                            "Errori = 0")
                 .arg(decine * 10));
    QVERIFY(f.Command1->isVisible());
    // The button shows the letter itself, while the spoken sentence further down describes it as
    // the initial of a word.
    QCOMPARE(f.Command1->text(), QStringLiteral("Premi spazio tutte le volte che vedi apparire una 'b'"));
    // With the escapes resolved the text is \Spd=130\\Pit=100\, that is two speech tags, each
    // between its own backslashes, placed before the sentence to set speed and pitch.
    const QString prefisso = QStringLiteral("\\Spd=130\\\\Pit=100\\");
    QCOMPARE(amb.agente->richieste,
             (QStringList{"Show",
                          "Speak " + prefisso +
                              "Premi spazio tutte le volte che vedi apparire l'iniziale della parola bambola",
                          "Hide"}));
}

// One blank box is enough to refuse the generation, even with the other filled in, and a lone
// space counts as blank. The refusal leaves the frame open and the engine without an exercise.
void TestForm1::generazioneConCaselleVuote() {
    Ambiente amb;
    Form1 f(*amb.stato);
    Apri(f);
    f.mnuCasuale->trigger();
    f.Text1->setText(QStringLiteral(" "));
    f.Text2->setText(QStringLiteral("d"));
    f.Command2->click();
    // The whole list is compared, so a second message would fail the test too.
    QCOMPARE(amb.messaggi->Testi(), QStringList{"Devi indicarmi quali lettere utilizzare"});
    QCOMPARE(amb.messaggi->mostrati.last().titolo, QString());
    QCOMPARE(amb.messaggi->mostrati.last().icona, IconaMessaggio::Nessuna);
    QVERIFY(f.Frame1->isVisible());
    QCOMPARE(f.Motore().fase(), MotoreRiconoscimento::Fase::Vuoto);
    QVERIFY(!f.Command1->isVisible());
    // The boxes take one letter each.
    QCOMPARE(f.Text1->maxLength(), 1);
    QCOMPARE(f.Text3->maxLength(), 1);
    QCOMPARE(f.Text5->maxLength(), 12);
}

void TestForm1::letterUguali() {
    Ambiente amb;
    amb.casuale->valori = {0.1, 0.3, 0.6, 0.9, 0.5, 0.2};
    Form1 f(*amb.stato);
    Apri(f);
    Genera(f, QStringLiteral("b"), QStringLiteral("b"), 1);
    // The draws still vary the case even when both letters are the same, so each stimulus is
    // folded to upper case before the comparison. The argument 1 given to Genera stands for ten
    // letters.
    for (int i = 1; i <= 10; ++i)
        QCOMPARE(f.Motore().Stimoli[i].toUpper(), QStringLiteral("B"));
    QCOMPARE(f.Motore().NomeEsercizio, QStringLiteral("Casuale - b b"));
}

void TestForm1::istruzioneAdattataAlPulsante() {
    Ambiente amb;
    amb.stato->ProfiloUtente.TipoCarattere = 1;
    Form1 f(*amb.stato);
    Apri(f);
    // Has to be checked before the first exercise: fitting the caption enlarges this label, and
    // the new size stays.
    QCOMPARE(f.LabelDimensionaFont->font().pointSizeF(), 14.25);
    Genera(f, QStringLiteral("b"), QStringLiteral("d"), 1);
    const QFont primo = f.Command1->font();
    QCOMPARE(primo.family(), QFont(QStringLiteral("arial")).family());
    QVERIFY(primo.bold());
    QCOMPARE(primo.pointSizeF(), f.LabelDimensionaFont->font().pointSizeF());
    // The first size, counted from 14.25 in steps of one point, at which the padded caption
    // is at least as wide as the button.
    const QString misurato = u' ' + f.Command1->text() + u' ';
    // Works on a copy of the font, so measuring here does not disturb the label whose size the
    // second half of the test depends on.
    QFont f1 = f.LabelDimensionaFont->font();
    QVERIFY(QFontMetrics(f1).horizontalAdvance(misurato) >= f.Command1->width());
    f1.setPointSizeF(f1.pointSizeF() - 1);
    QVERIFY(QFontMetrics(f1).horizontalAdvance(misurato) < f.Command1->width());
    // Proves at least one step was taken, since 14.25 + 1 = 15.25. Without it the two width checks
    // could also hold for a label that never left its starting size.
    QVERIFY(primo.pointSizeF() > 15);
    // 14.25 and whole points added to it are exact in binary, so the remainder can be compared
    // with a plain zero: 22.25 - 14.25 = 8 leaves 0.
    QCOMPARE(std::fmod(primo.pointSizeF() - 14.25, 1.0), 0.0);

    // An upper-case caption is wider and would fit a smaller size, but the measuring label
    // keeps the size it reached: the button keeps it too.
    amb.stato->ProfiloUtente.TipoCarattere = 0;
    Genera(f, QStringLiteral("b"), QStringLiteral("d"), 1);
    QCOMPARE(f.Command1->text(), QStringLiteral("PREMI SPAZIO TUTTE LE VOLTE CHE VEDI APPARIRE UNA 'B'"));
    QCOMPARE(f.Command1->font().pointSizeF(), primo.pointSizeF());
}

void TestForm1::corsaCompletaConIconeSuoniERiga() {
    Ambiente amb;
    amb.stato->ProfiloUtente.TipoCarattere = 0;
    Form1 f(*amb.stato);
    Apri(f);
    Carica(f, amb, 1, QStringLiteral("prova.es1"), Fixture(QStringLiteral("prova.es1")));
    QCOMPARE(f.Motore().NumeroStimoli, 8);
    amb.agente->Azzera();
    Avvia(f, amb);
    // Starting silences and hides the assistant and asks nothing else of it; the list is exact
    // because the earlier requests were cleared.
    QCOMPARE(amb.agente->richieste, (QStringList{"Stop", "Hide"}));
    QVERIFY(!f.Command1->isVisible());
    QVERIFY(f.mnuInterrompi->isVisible());
    QVERIFY(f.Timer1->isActive());
    // The activity row is opened when the run starts, not when it ends, which is how an
    // interrupted run can still be recorded. Rows are counted from 1.
    QCOMPARE(amb.stato->EserciziEseguiti.NumeroEsercizi, 1);
    QCOMPARE(amb.stato->EserciziEseguiti.Cella(1, 1), QStringLiteral("prova.es1"));
    // b d b b d d b d, shown in upper case
    f.Timer1_Timer();
    // The fixture holds a lower-case "b"; with TipoCarattere 0 it is shown as a capital, yet it
    // still matches the target.
    QCOMPARE(f.Label2->text(), QStringLiteral("B"));
    // The stimulus is centred in the screen.
    const QPoint centro = f.Label2->geometry().center();
    // QRect::center() and the halving both round to whole pixels, hence the tolerance.
    QVERIFY(std::abs(centro.x() - f.Area()->width() / 2) <= 2);
    QVERIFY(std::abs(centro.y() - f.Area()->height() / 2) <= 2);
    Spazio(f);
    // An answered stimulus leaves a single space in the label, whereas the end of the run leaves
    // it empty. The two states are compared separately.
    QCOMPARE(f.Label2->text(), QStringLiteral(" "));
    QVERIFY(f.ComandoIconaSi->isVisible());
    QVERIFY(!f.ComandoIconaNo->isVisible());
    QCOMPARE(amb.suoni->riprodotti, QStringList{amb.stato->CartellaProgramma + "suoni/si.wav"});
    // A stimulus lasts two ticks. This one closes the first stimulus and the next one shows the
    // second.
    f.Timer1_Timer();
    f.Timer1_Timer(); // D
    QCOMPARE(f.Label2->text(), QStringLiteral("D"));
    Spazio(f);
    QVERIFY(!f.ComandoIconaSi->isVisible());
    QVERIFY(f.ComandoIconaNo->isVisible());
    QCOMPARE(amb.suoni->riprodotti.last(), amb.stato->CartellaProgramma + "suoni/no.wav");
    // The score is hits minus errors: here 1 - 1 = 0, and at the end of the run 1 - 4 = -3.
    QCOMPARE(f.EtichettaPunti->text(), QStringLiteral("0"));
    // Three ticks have passed, so twelve more make fifteen: seven finished stimuli at two ticks
    // each, plus the tick that shows the eighth. The run is therefore still open after the loop,
    // and the sixteenth tick ends it.
    for (int i = 0; i < 12; ++i)
        f.Timer1_Timer();
    // The targets at 3, 4 and 7 went unanswered.
    QCOMPARE(f.Motore().Posizione, 8);
    // The 1 is the space pressed on the "D" at position 2, the 3 are the missed targets.
    QCOMPARE(f.Motore().Errori, 1 + 3);
    QVERIFY(f.Timer1->isActive());
    amb.agente->Azzera();
    f.Timer1_Timer();
    QVERIFY(!f.Timer1->isActive());
    QVERIFY(!f.mnuInterrompi->isVisible());
    QCOMPARE(f.Label2->text(), QString());
    QCOMPARE(amb.agente->richieste,
             (QStringList{"Show", "Play Congratulate_2", "Play Congratulate", "Hide"}));
    QCOMPARE(f.Label1->text(),
             QStringLiteral("Lettere nell'esercizio = 8       Lettere individuate = 1       Errori = 4"));
    QCOMPARE(f.EtichettaPunti->text(), QStringLiteral("-3"));
    // Columns 4, 5 and 6 hold stimuli, hits and errors as text, and column 7 tells whether the run
    // reached its end.
    const RigaAttivita riga = amb.stato->EserciziEseguiti.righe[1];
    QCOMPARE(riga[4], QStringLiteral("8"));
    QCOMPARE(riga[5], QStringLiteral("1"));
    QCOMPARE(riga[6], QStringLiteral("4"));
    QCOMPARE(riga[7], QStringLiteral("sì"));
    // A finished run cannot be started again.
    QVERIFY(!f.Command1->isVisible());
}

void TestForm1::tastiDentroUnaCasellaDiTesto() {
    Ambiente amb;
    Form1 f(*amb.stato);
    Apri(f);
    f.activateWindow();
    // QApplication::focusWidget() is null while no window of the program is active, so the focus
    // check below needs this wait.
    QVERIFY(QTest::qWaitForWindowActive(&f));
    Carica(f, amb, 1, QStringLiteral("prova.es1"), Fixture(QStringLiteral("prova.es1")));
    Avvia(f, amb);
    f.Timer1_Timer();
    QCOMPARE(f.Label2->text(), QStringLiteral("b"));
    // The authoring frame is open during the run and its box has the focus.
    f.mnuCrea->trigger();
    f.Text5->setFocus();
    QCOMPARE(QApplication::focusWidget(), f.Text5);
    // One key press must do two things: type a space into the box and answer the stimulus on show.
    QTest::keyClick(f.Text5, Qt::Key_Space);
    QCOMPARE(f.Text5->text(), QStringLiteral(" "));
    QCOMPARE(f.Motore().Individuati, 1);
    f.Timer1_Timer();
    f.Timer1_Timer();
    QCOMPARE(f.Label2->text(), QStringLiteral("d"));
    // A key other than the space bar clears the stimulus but counts as no error, even though "d"
    // is not the target.
    QTest::keyClick(f.Text5, Qt::Key_A);
    QCOMPARE(f.Text5->text(), QStringLiteral(" a"));
    QCOMPARE(f.Label2->text(), QStringLiteral(" "));
    QCOMPARE(f.Motore().Errori, 0);
    // Each character is taken once, although the event travels up to the frame and the screen.
    f.Timer1_Timer();
    f.Timer1_Timer();
    QTest::keyClick(f.Text5, Qt::Key_Space);
    QCOMPARE(f.Motore().Individuati, 2);
    QCOMPARE(f.Motore().Errori, 0);
    // The two sounds belong to the two space presses that hit a target; the "a" adds none.
    QCOMPARE(amb.suoni->riprodotti.size(), 2);
}

// "Conferma" pressed with the space bar hides its frame: the next presses belong to the
// exercise, never to the hidden button (which would draw a new exercise, even mid-run).
void TestForm1::spazioDopoConfermaDaTastiera() {
    Ambiente amb;
    // With 0.1 as the only draw every stimulus is a capital "B", so whichever one is on show is a
    // target and a space on it must count as a hit.
    amb.casuale->valori = {0.1};
    Form1 f(*amb.stato);
    Apri(f);
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    f.mnuCasuale->trigger();
    f.Text1->setText(QStringLiteral("b"));
    f.Text2->setText(QStringLiteral("d"));
    // A focused button is clicked by the space bar, so the next press confirms the frame just as a
    // keyboard user would.
    f.Command2->setFocus();
    Spazio(f);
    QVERIFY(!f.Frame1->isVisible());
    QCOMPARE(f.Motore().fase(), MotoreRiconoscimento::Fase::Pronto);
    // The start button has the keyboard, not the hidden "Conferma": the next Space starts the
    // run instead of drawing another exercise.
    QCOMPARE(QApplication::focusWidget(), f.Command1);
    // The scripted clock moves on at each reading, so the start's wait runs out after a few
    // readings and not in real time. Setting it back to 0 freezes the clock again before the
    // ticks.
    amb.orologio->passoPerLettura = 0.5;
    Spazio(f);
    amb.orologio->passoPerLettura = 0.0;
    QCOMPARE(f.Motore().fase(), MotoreRiconoscimento::Fase::InCorso);
    f.Timer1_Timer();
    QCOMPARE(f.Label2->text(), QStringLiteral("B"));
    Spazio(f);
    QCOMPARE(f.Motore().Individuati, 1);
    // Had the space reached a button instead, the run would have been replaced or restarted; an
    // unchanged phase together with one hit rules that out.
    QCOMPARE(f.Motore().fase(), MotoreRiconoscimento::Fase::InCorso);
    QVERIFY(f.Timer1->isActive());
}

void TestForm1::avvioMentreUnAltraFinestraEAttiva() {
    Ambiente amb;
    amb.casuale->valori = {0.1};
    Form1 f(*amb.stato);
    Apri(f);
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    Genera(f, QStringLiteral("b"), QStringLiteral("d"), 1);
    // The start button must own the focus before the form loses activation, because the case
    // tested is a focused button being hidden in an inactive window.
    f.Command1->setFocus();
    // Another window (the assistant's, a message box) is active when the start button hides.
    QWidget altra;
    altra.show();
    altra.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&altra));
    Avvia(f, amb);
    // Asks the form which child it remembers as focused, not the application, whose focus is
    // outside the form now. On reactivation Qt gives the keyboard back to that child, so a hidden
    // button here would get the next space.
    QVERIFY(f.focusWidget() != f.Command1);
    altra.close();
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    f.Timer1_Timer();
    QCOMPARE(f.Label2->text(), QStringLiteral("B"));
    Spazio(f);
    QCOMPARE(f.Motore().Individuati, 1);
    QCOMPARE(f.Motore().fase(), MotoreRiconoscimento::Fase::InCorso);
}

void TestForm1::uscitaSalvaIlReport() {
    Ambiente amb;
    amb.CreaAlbero();
    amb.stato->ProfiloUtente.SalvaUtente = true;
    // With WA_DeleteOnClose the form destroys itself, so it has to live on the heap; the QPointer
    // turns null at that moment and lets the test watch it happen.
    QPointer<Form1> f = new Form1(*amb.stato);
    f->setAttribute(Qt::WA_DeleteOnClose);
    Apri(*f);
    Genera(*f, QStringLiteral("b"), QStringLiteral("d"), 1);
    Avvia(*f, amb);
    f->Timer1_Timer();
    Spazio(*f);
    // The answer is queued before the menu is triggered, because the question is asked and
    // answered inside trigger().
    amb.messaggi->risposte = {RispostaMessaggio::Si};
    f->mnuEsci->trigger();
    const MessaggioMostrato& domanda = amb.messaggi->mostrati.last();
    QCOMPARE(domanda.testo, QStringLiteral("Vuoi tornare al menù?"));
    QCOMPARE(domanda.titolo, QStringLiteral("Esercizi per la lumetra"));
    QCOMPARE(domanda.icona, IconaMessaggio::Domanda);
    QCOMPARE(domanda.pulsanti, PulsantiMessaggio::SiNo);
    // Closing deletes the form through the event loop, so right after the trigger it may still
    // exist, but hidden. QTRY_VERIFY then processes events until it is gone.
    QVERIFY(f.isNull() || !f->isVisible());
    QTRY_VERIFY(f.isNull());
    const QByteArray report = LeggiFile(Report::PercorsoReport(amb.stato->NomeUtente));
    const QList<QByteArray> righe = report.split('\n');
    // Splitting at LF yields a ninth, empty piece after the last line end and leaves the CR on the
    // others, hence the "\r" in the comparisons below. The index of a line matches the column of
    // the activity row: 1 is the name, 7 whether the run was completed.
    QCOMPARE(righe.size(), 9); // 8 lines, each ended by CR LF
    QCOMPARE(righe[1], QByteArray("Casuale - b d\r"));
    QCOMPARE(righe[7], QByteArray("no\r"));
}

void TestForm1::uscitaConNoRiprende() {
    Ambiente amb;
    Form1 f(*amb.stato);
    Apri(f);
    Genera(f, QStringLiteral("b"), QStringLiteral("d"), 1);
    Avvia(f, amb);
    f.Timer1_Timer();
    // Starts as true so that the test also fails if the question is never shown and the callback
    // never runs.
    bool attivoDurante = true;
    // Samples the timer while the question is up, the only moment at which the temporary stop can
    // be seen: afterwards the answer No has already set it going again.
    amb.messaggi->durante = [&](const MessaggioMostrato&) { attivoDurante = f.Timer1->isActive(); };
    amb.messaggi->risposte = {RispostaMessaggio::No};
    f.mnuEsci->trigger();
    QVERIFY(!attivoDurante);
    QVERIFY(f.Timer1->isActive());
    QVERIFY(f.isVisible());
    // Paused: the answer No leaves it paused.
    f.mnuInterrompi->trigger();
    QVERIFY(f.mnuRiavvia->isVisible());
    amb.messaggi->risposte = {RispostaMessaggio::No};
    f.mnuEsci->trigger();
    // No restores the state found before the question instead of always restarting: a run that was
    // ticking goes on, a paused one waits for "Riavvia".
    QVERIFY(!f.Timer1->isActive());
    f.mnuRiavvia->trigger();
    QVERIFY(f.Timer1->isActive());
    QVERIFY(!f.mnuRiavvia->isVisible());
}

void TestForm1::uscitaDuranteLaPausa() {
    Ambiente amb;
    amb.CreaAlbero();
    amb.stato->ProfiloUtente.SalvaUtente = true;
    QPointer<Form1> f = new Form1(*amb.stato);
    f->setAttribute(Qt::WA_DeleteOnClose);
    Apri(*f);
    Genera(*f, QStringLiteral("b"), QStringLiteral("d"), 1);
    // "Esci", answered Yes, while the start waits its two seconds.
    QTimer::singleShot(0, f, [f] { f->mnuEsci->trigger(); });
    // A smaller step than in the other tests makes the wait last more readings of the clock. The
    // zero-delay timer above can fire only if the start handles events while it waits. No answer
    // is queued, so closing depends on what the scripted message box replies to an empty list.
    amb.orologio->passoPerLettura = 0.05;
    f->Command1->click();
    // click() returns only after the wait has been cut short, by which time the form may be gone;
    // the pointer is tested before it is used.
    QVERIFY(f.isNull() || !f->isVisible());
    QTRY_VERIFY(f.isNull());
    // The exit came before the run began, so no row was opened.
    QCOMPARE(amb.stato->EserciziEseguiti.NumeroEsercizi, 0);
    // Existence is checked first, so the empty content compared next is that of a report really
    // written, with no rows in it.
    QVERIFY(Cartelle::EsisteFile(Report::PercorsoReport(amb.stato->NomeUtente)));
    QCOMPARE(LeggiFile(Report::PercorsoReport(amb.stato->NomeUtente)), QByteArray());
}

void TestForm1::nuovaDefinizioneDuranteLaCorsaLaFerma() {
    Ambiente amb;
    Form1 f(*amb.stato);
    Apri(f);
    Genera(f, QStringLiteral("b"), QStringLiteral("d"), 1);
    Avvia(f, amb);
    f.Timer1_Timer();
    Carica(f, amb, 1, QStringLiteral("prova.es1"), Fixture(QStringLiteral("prova.es1")));
    // Loading another exercise ends the current run as an interrupted one: the timer stops, the
    // stimulus goes and row 1 is left with "no".
    QVERIFY(!f.Timer1->isActive());
    QVERIFY(!f.mnuInterrompi->isVisible());
    QCOMPARE(f.Label2->text(), QString());
    QVERIFY(f.Command1->isVisible());
    QCOMPARE(amb.stato->EserciziEseguiti.Cella(1, 7), QStringLiteral("no"));
    Avvia(f, amb);
    // The next start opens a second row and leaves the first one as it was.
    QCOMPARE(amb.stato->EserciziEseguiti.NumeroEsercizi, 2);
    QCOMPARE(amb.stato->EserciziEseguiti.Cella(2, 1), QStringLiteral("prova.es1"));
}

// Each row gives the three inputs, the message expected and the exact bytes of the file. An empty
// byte array means that nothing may be written.
void TestForm1::salvataggio_data() {
    QTest::addColumn<QString>("bersaglio");
    QTest::addColumn<QString>("stimoli");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("messaggio");
    QTest::addColumn<QByteArray>("file");
    const QString ok = QStringLiteral("File salvato correttamente.");
    const QString lettere = QStringLiteral("Devi indicarmi quali lettere utilizzare");
    const QString nomeFile = QStringLiteral("Indica con quale nome salvare il file");
    const QString problemi = QStringLiteral("Problemi nel salvataggio del file.");
    // The file is one line: the target in square brackets, the stimuli straight after it, then CR
    // LF.
    QTest::newRow("esempio") << "b"
                             << "bdbbddbd"
                             << "prova" << ok << QByteArray("[b]bdbbddbd\r\n");
    QTest::newRow("spazi ai lati tolti, interni tenuti") << "b"
                                                         << "  bd bd  "
                                                         << "prova" << ok << QByteArray("[b]bd bd\r\n");
    // All three inputs are missing and the message is about the name, which fixes the order of the
    // checks: name first, letters after.
    QTest::newRow("nessun nome prima di tutto") << ""
                                                << ""
                                                << "" << nomeFile << QByteArray();
    QTest::newRow("lettera vuota") << ""
                                   << "bd"
                                   << "prova" << lettere << QByteArray();
    QTest::newRow("lettera spazio") << " "
                                    << "bd"
                                    << "prova" << lettere << QByteArray();
    QTest::newRow("stringa di spazi") << "b"
                                      << "   "
                                      << "prova" << lettere << QByteArray();
    // The name must stay inside the exercise folder. Slash, backslash and drive colon are each
    // tried, since outside Windows the last two are ordinary file name characters and the system
    // would accept them.
    QTest::newRow("nome con cartella") << "b"
                                       << "bd"
                                       << "a/prova" << problemi << QByteArray();
    QTest::newRow("nome con ..") << "b"
                                 << "bd"
                                 << "..\\prova" << problemi << QByteArray();
    QTest::newRow("nome con unità") << "b"
                                    << "bd"
                                    << "C:prova" << problemi << QByteArray();
    // U+0416 has no place in Windows-1252. It is refused in the name here and in the text below,
    // not replaced by another character.
    QTest::newRow("nome fuori da Windows-1252") << "b"
                                                << "bd"
                                                << "prova\u0416" << problemi << QByteArray();
    QTest::newRow("testo fuori da Windows-1252") << "b"
                                                 << "b\u0416d"
                                                 << "prova" << problemi << QByteArray();
    // "è" is the single byte E8 in Windows-1252. The literal is split because a hex escape takes
    // in all the hex digits that follow it, so "\xe8e" would be read as one number too large for a
    // char.
    QTest::newRow("accenti in Windows-1252") << "è"
                                             << "èe"
                                             << "perché" << ok
                                             << QByteArray("[\xe8]\xe8"
                                                           "e\r\n");
}

void TestForm1::salvataggio() {
    QFETCH(QString, bersaglio);
    QFETCH(QString, stimoli);
    QFETCH(QString, nome);
    QFETCH(QString, messaggio);
    QFETCH(QByteArray, file);
    Ambiente amb;
    amb.CreaAlbero();
    Form1 f(*amb.stato);
    Apri(f);
    QCOMPARE(Salva(f, amb, bersaglio, stimoli, nome), messaggio);
    QVERIFY(f.Frame2->isVisible());
    // Saving only writes the file; the exercise is not handed to the engine until it is loaded.
    QCOMPARE(f.Motore().fase(), MotoreRiconoscimento::Fase::Vuoto);
    const QDir cartella(Cartelle::CartellaEsercizi(1));
    if (file.isEmpty()) {
        // Hidden files are listed too, so a leftover whose name starts with a dot would be noticed
        // after a refused save.
        QCOMPARE(cartella.entryList(QDir::Files | QDir::Hidden), QStringList());
    } else {
        QCOMPARE(cartella.entryList(QDir::Files), QStringList{nome + ".es1"});
        QCOMPARE(LeggiFile(cartella.filePath(nome + ".es1")), file);
    }
    // Nothing was written anywhere else in the settings tree.
    QDirIterator it(Cartelle::Radice(), QDir::Files, QDirIterator::Subdirectories);
    QStringList tutti;
    while (it.hasNext())
        tutti << it.next();
    // The notice file may be in the tree regardless of the save, so it is left out of the count.
    tutti.removeAll(Cartelle::FileAvviso());
    QCOMPARE(tutti.size(), file.isEmpty() ? 0 : 1);
}

void TestForm1::salvataggioDueVolteENomiPericolosi() {
    Ambiente amb;
    amb.CreaAlbero();
    Form1 f(*amb.stato);
    Apri(f);
    QCOMPARE(Salva(f, amb, QStringLiteral("b"), QStringLiteral("bd"), QStringLiteral("prova")),
             QStringLiteral("File salvato correttamente."));
    const QString percorso = Cartelle::CartellaEsercizi(1) + QStringLiteral("prova.es1");
    QCOMPARE(Salva(f, amb, QStringLiteral("d"), QStringLiteral("dddd"), QStringLiteral("prova")),
             QStringLiteral("Un file con questo nome esiste già"));
    // Names differ only by case on the platform the files come from.
    QCOMPARE(Salva(f, amb, QStringLiteral("d"), QStringLiteral("dddd"), QStringLiteral("PROVA")),
             QStringLiteral("Un file con questo nome esiste già"));
    // Both refused saves carried other text, "dddd", so the first content proves that neither of
    // them overwrote the file.
    QCOMPARE(LeggiFile(percorso), QByteArray("[b]bd\r\n"));
    // A folder in the way is a failure to save, not a success.
    QDir().mkpath(Cartelle::CartellaEsercizi(1) + QStringLiteral("cartella.es1"));
    // A folder called "cartella.es1" holds the very name the save needs, so the file cannot be
    // created there.
    QCOMPARE(Salva(f, amb, QStringLiteral("b"), QStringLiteral("bd"), QStringLiteral("cartella")),
             QStringLiteral("Problemi nel salvataggio del file."));
}

void TestForm1::caricamento() {
    Ambiente amb;
    amb.CreaAlbero();
    Form1 f(*amb.stato);
    Apri(f);
    Carica(f, amb, 1, QStringLiteral("prova.es1"), Fixture(QStringLiteral("prova.es1")));
    QCOMPARE(amb.dialoghi->chiamateFile.size(), 1);
    // Refers to an element of the recorded list, so it is read only before the next Carica, which
    // may add a call and move the elements.
    const DialoghiScriptati::ChiamataFile& c = amb.dialoghi->chiamateFile.first();
    QCOMPARE(c.titolo, QStringLiteral("Open"));
    QCOMPARE(c.nomeIniziale, QString());
    QCOMPARE(c.cartella, Cartelle::CartellaEsercizi(1));
    QCOMPARE(c.estensione, QStringLiteral("es1"));
    const FiltriFile filtri = {{"*.es1", "*.es1"}, {"Files di testo", "*.*"}};
    QCOMPARE(c.filtri, filtri);
    MotoreRiconoscimento& m = f.Motore();
    QCOMPARE(m.Bersaglio, QStringLiteral("b"));
    QCOMPARE(m.NumeroStimoli, 8);
    QStringList letti;
    for (int i = 1; i <= 8; ++i)
        letti << m.Stimoli[i];
    QCOMPARE(letti.join(QString()), QStringLiteral("bdbbddbd"));
    QCOMPARE(m.NomeEsercizio, QStringLiteral("prova.es1"));
    // Only the file name is kept, without its folder.
    QCOMPARE(amb.stato->NomeFileScelto, QStringLiteral("prova.es1"));
    QVERIFY(f.Command1->isVisible());
    QCOMPARE(f.Label1->text(),
             QStringLiteral("Lettere nell'esercizio = 8       Lettere individuate = 0       Errori = 0"));

    // More than a hundred stimuli are read whole.
    Carica(f, amb, 1, QStringLiteral("lungo.es1"), "[b]" + QByteArray(150, 'd') + "b\r\n");
    // 150 "d" and a closing "b" make 151. The "b" at the very end would be lost if reading stopped
    // early.
    QCOMPARE(m.NumeroStimoli, 151);
    QCOMPARE(m.Stimoli[151], QStringLiteral("b"));
}

void TestForm1::caricamentoRifiutato_data() {
    QTest::addColumn<QByteArray>("contenuto");
    // The brackets are expected at the first and third characters of the first line; the leading
    // space moves both by one.
    QTest::newRow("spazio in testa") << QByteArray(" [b]bdbd\r\n");
    // The third character is the second "b", not the closing bracket.
    QTest::newRow("senza parentesi in 3") << QByteArray("[bb]bdbd\r\n");
    // Only two characters long, so there is no third one to look at.
    QTest::newRow("riga corta") << QByteArray("[b\r\n");
    // The second line would be valid, but only the first is considered.
    QTest::newRow("riga vuota") << QByteArray("\r\n[b]bd\r\n");
    QTest::newRow("file vuoto") << QByteArray();
}

void TestForm1::caricamentoRifiutato() {
    QFETCH(QByteArray, contenuto);
    Ambiente amb;
    amb.CreaAlbero();
    Form1 f(*amb.stato);
    Apri(f);
    Carica(f, amb, 1, QStringLiteral("prova.es1"), Fixture(QStringLiteral("prova.es1")));
    // Text and counters of the valid exercise are kept for comparison, since a refused file must
    // leave them on screen.
    const QString istruzione = f.Command1->text();
    const QString barra = f.Label1->text();
    amb.agente->Azzera();
    Carica(f, amb, 1, QStringLiteral("rotto.es1"), contenuto);
    QCOMPARE(amb.messaggi->Testi(), QStringList{"errore nel file"});
    // A refused file empties the list of stimuli, yet target, name, instruction and counters stay
    // those of the exercise loaded before.
    QCOMPARE(f.Motore().NumeroStimoli, 0);
    QCOMPARE(f.Motore().Bersaglio, QStringLiteral("b"));
    QCOMPARE(f.Motore().NomeEsercizio, QStringLiteral("prova.es1"));
    QCOMPARE(f.Command1->text(), istruzione);
    QCOMPARE(f.Label1->text(), barra);
    // With the log cleared after the valid load, this shows that no new instruction was spoken for
    // the broken file.
    QVERIFY(amb.agente->Parlato().isEmpty());
}

void TestForm1::caricamentoAnnullato() {
    Ambiente amb;
    Form1 f(*amb.stato);
    Apri(f);
    Genera(f, QStringLiteral("b"), QStringLiteral("d"), 1);
    Avvia(f, amb);
    f.Timer1_Timer();
    // A stale name is planted so that the check below can tell a cancelled dialog that clears it
    // from one that leaves it alone.
    amb.stato->NomeFileScelto = QStringLiteral("vecchio.es1");
    f.mnuApri->trigger(); // the script has no file: cancelled
    QCOMPARE(amb.stato->NomeFileScelto, QString());
    // Cancelling defines no new exercise, so the run in progress keeps its timer and its ten
    // stimuli.
    QVERIFY(f.Timer1->isActive());
    QCOMPARE(f.Motore().NumeroStimoli, 10);
    QVERIFY(amb.messaggi->mostrati.isEmpty());
}

void TestForm1::soloParentesiFinisceAlPrimoTick() {
    Ambiente amb;
    amb.CreaAlbero();
    Form1 f(*amb.stato);
    Apri(f);
    Carica(f, amb, 1, QStringLiteral("x.es1"), "[x]\r\n");
    // A target with nothing after it is accepted as an exercise of zero stimuli, unlike the
    // malformed lines, and it can be started.
    QCOMPARE(f.Motore().NumeroStimoli, 0);
    QVERIFY(f.Command1->isVisible());
    Avvia(f, amb);
    amb.agente->Azzera();
    f.Timer1_Timer();
    QVERIFY(!f.Timer1->isActive());
    // With nothing to show, the first tick already finds the run complete: it is recorded as
    // finished with 0 stimuli and the congratulations are played.
    QCOMPARE(amb.stato->EserciziEseguiti.Cella(1, 7), QStringLiteral("sì"));
    QCOMPARE(amb.stato->EserciziEseguiti.Cella(1, 4), QStringLiteral("0"));
    QVERIFY(amb.agente->richieste.contains(QStringLiteral("Play Congratulate_2")));
}

void TestForm1::stringaSuPiuRighe() {
    Ambiente amb;
    amb.CreaAlbero();
    Form1 f(*amb.stato);
    Apri(f);
    QCOMPARE(Salva(f, amb, QStringLiteral("b"), QStringLiteral("bd\nbb"), QStringLiteral("righe")),
             QStringLiteral("File salvato correttamente."));
    const QString percorso = Cartelle::CartellaEsercizi(1) + QStringLiteral("righe.es1");
    // Each line break typed in the box is written as CR LF, inside the text as well as at its end.
    QCOMPARE(LeggiFile(percorso), QByteArray("[b]bd\r\nbb\r\n"));
    // The path is queued directly because the file to open is the one just saved, not one prepared
    // by the test.
    amb.dialoghi->file.push_back(percorso);
    f.mnuApri->trigger();
    // Loading takes the first line only: "bd" gives two stimuli and "bb" is ignored.
    QCOMPARE(f.Motore().NumeroStimoli, 2);
    QCOMPARE(f.Motore().Stimoli[2], QStringLiteral("d"));
    // The box holds at most 99 characters, a line break counting two.
    f.Text4->setPlainText(QString(97, u'b') + u'\n');
    // 97 letters plus a break counted as two make exactly 99, so nothing is cut, although the
    // string itself has 98 characters.
    QCOMPARE(f.Text4->toPlainText().size(), 98);
    f.Text4->setPlainText(QString(98, u'b') + u'\n');
    // 98 letters plus the break count as 100, one over the limit. One letter is dropped and the
    // break at the end survives, as the next check shows.
    QCOMPARE(f.Text4->toPlainText().size(), 98);
    QCOMPARE(f.Text4->toPlainText(), QString(97, u'b') + u'\n');
}

void TestForm1::nomiAccessibili() {
    Ambiente amb;
    Form1 f(*amb.stato);
    Apri(f);
    // The start button takes its accessible name from its caption, so an exercise has to exist
    // before the names are checked.
    Genera(f, QStringLiteral("b"), QStringLiteral("d"), 1);
    const QList<QWidget*> usati = {f.Command1, f.Command2, f.Command3, f.Command4, f.Text1,
                                   f.Text2,    f.Text3,    f.Text4,    f.Text5,    f.HScroll1};
    // The object name is passed as the failure message, because the loop would otherwise not tell
    // which widget lacks a name.
    for (QWidget* w : usati)
        QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
    QCOMPARE(f.Command1->accessibleName(), f.Command1->text());
    QCOMPARE(f.Text1->accessibleName(), QStringLiteral("Inserisci la lettera da riconoscere"));
    QCOMPARE(f.Command2->accessibleName(), QStringLiteral("Conferma"));
}

// Supplies a main() with the QApplication that widgets need. The moc output is included below
// because a Q_OBJECT class defined in a .cpp file has no header from which it could be built
// separately.
QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
