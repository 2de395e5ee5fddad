// The group screen through its widgets: where it differs from the letter screen.

#include "../AiutoSchermo.h"
#include "exercises/groups/Form2.h"

// Each test builds its own Ambiente and a Form2 on it, then acts through the widgets. Results are
// read from three places: the labels, the engine behind Motore(), and the scripted services that
// log messages, speech and dialogs. Form2 is declared after Ambiente so that it is destroyed
// first.
class TestForm2 : public QObject {
    Q_OBJECT
private slots:
    void testiDelloSchermo();
    void generazione();
    void generazioneConCaselleVuote();
    void salvataggio_data();
    void salvataggio();
    void caricamento_data();
    void caricamento();
    void caricamentoRifiutato_data();
    void caricamentoRifiutato();
    void gruppoDiCinqueNonRiconosciutoDentroUnoPiuLungo();
    void gruppoVuotoLasciaLoSchermoVuoto();
    void andataERitorno();
};

void TestForm2::testiDelloSchermo() {
    Ambiente amb;
    Form2 f(*amb.stato);
    Apri(f);
    QCOMPARE(f.objectName(), QStringLiteral("Form2"));
    QCOMPARE(f.Label3->text(), QStringLiteral("Inserisci il gruppo da riconoscere"));
    QCOMPARE(f.Label4->text(), QStringLiteral("Inserisci il secondo gruppo"));
    QCOMPARE(f.Label6->text(), QStringLiteral("Inserisci il gruppo da riconoscere"));
    QCOMPARE(f.Label7->text(),
             QStringLiteral("Inserisci i gruppi di lettere inserendo un invio tra l'uno e l'altro"));
    QCOMPARE(f.Label8->text(), QStringLiteral("Nome del file da salvare"));
    // The target and the groups for generation are limited to five characters in their boxes. A
    // group read from a file can be longer, as the "oltree" case shows.
    QCOMPARE(f.Text1->maxLength(), 5);
    QCOMPARE(f.Text2->maxLength(), 5);
    QCOMPARE(f.Text3->maxLength(), 5);
    QCOMPARE(f.Text5->maxLength(), 12);
    f.mnuCasuale->trigger();
    QCOMPARE(f.Label5->text(), QStringLiteral("Numero gruppi da generare = 10"));
    QCOMPARE(f.Label1->text(),
             QStringLiteral("Gruppi nell'esercizio = 0       Gruppi individuati = 0       Errori = 0"));
}

void TestForm2::generazione() {
    Ambiente amb;
    // The first six draws of the scripted random source; together with the expected list below
    // they fix which draw gives which stimulus.
    amb.casuale->valori = {0.1, 0.3, 0.6, 0.9, 0.45, 0.55};
    Form2 f(*amb.stato);
    Apri(f);
    f.mnuCasuale->trigger();
    // The slider counts in tens, so 2 means 20 groups.
    f.HScroll1->setValue(2);
    QCOMPARE(f.Label5->text(), QStringLiteral("Numero gruppi da generare = 20"));
    f.Text1->setText(QStringLiteral("il"));
    f.Text2->setText(QStringLiteral("li"));
    // Empties the request log, so that the comparison below sees just what generating makes the
    // assistant say.
    amb.agente->Azzera();
    f.Command2->click();
    MotoreRiconoscimento& m = f.Motore();
    QCOMPARE(m.NumeroStimoli, 20);
    QStringList gruppi;
    // Stimuli are numbered from 1, and NumeroStimoli is itself a valid index.
    for (int i = 1; i <= 20; ++i)
        gruppi << m.Stimoli[i];
    // The draws fall into four equal quarters in the order IL, il, LI, li: 0.1 gives IL, 0.3 and
    // 0.45 give il, 0.6 and 0.55 give LI, 0.9 gives li.
    QCOMPARE(gruppi.mid(0, 6), (QStringList{"IL", "il", "LI", "li", "il", "LI"}));
    // Past the six scripted draws only membership is checked, not order.
    for (const QString& g : gruppi)
        QVERIFY((QStringList{"IL", "il", "LI", "li"}).contains(g));
    QCOMPARE(m.NomeEsercizio, QStringLiteral("Casuale - il li"));
    QCOMPARE(f.Command1->text(),
             QStringLiteral("Premi spazio tutte le volte che vedi apparire il gruppo 'il'"));
    // The spoken instruction starts with the speed and pitch tags and has no quotes around the
    // group, unlike the button's caption.
    QCOMPARE(amb.agente->Parlato(),
             QStringList{"\\Spd=130\\\\Pit=100\\Premi spazio tutte le volte che vedi apparire il gruppo il"});
    QCOMPARE(f.Label1->text(),
             QStringLiteral("Gruppi nell'esercizio = 20       Gruppi individuati = 0       Errori = 0"));
}

void TestForm2::generazioneConCaselleVuote() {
    Ambiente amb;
    Form2 f(*amb.stato);
    Apri(f);
    // Two blanks count as an empty box. The request is refused with one message and the generation
    // frame stays open for a correction.
    Genera(f, QStringLiteral("il"), QStringLiteral("  "), 1);
    QCOMPARE(amb.messaggi->Testi(), QStringList{"Devi indicarmi quali gruppi utilizzare"});
    QVERIFY(f.Frame1->isVisible());
    QVERIFY(!f.Command1->isVisible());
}

void TestForm2::salvataggio_data() {
    QTest::addColumn<QString>("bersaglio");
    QTest::addColumn<QString>("gruppi");
    QTest::addColumn<QString>("messaggio");
    // An empty value here stands for "no file must be written".
    QTest::addColumn<QByteArray>("file");
    const QString ok = QStringLiteral("File salvato correttamente.");
    QTest::newRow("esempio") << "il"
                             << "il\nli\nil\nli" << ok << QByteArray("[il]\r\nil\r\nli\r\nil\r\nli\r\n");
    // Blanks around a group are written as typed. The box ends with a line break, so its last line
    // is empty and adds one more CR LF to the file.
    QTest::newRow("come scritto, spazi compresi") << "il"
                                                  << "  il\nli \n"
                                                  << ok << QByteArray("[il]\r\n  il\r\nli \r\n\r\n");
    // Blanks inside a list are kept, but a box holding nothing else is refused.
    QTest::newRow("gruppi vuoti") << "il"
                                  << "  "
                                  << "Devi indicarmi quali lettere utilizzare" << QByteArray();
    QTest::newRow("bersaglio vuoto") << ""
                                     << "il"
                                     << "Devi indicarmi quali lettere utilizzare" << QByteArray();
    // The character has no place in Windows-1252, so the save fails as a whole: the valid first
    // line must not be left behind in a file.
    QTest::newRow("fuori da Windows-1252") << "il"
                                           << "il\n\u0436"
                                           << "Problemi nel salvataggio del file." << QByteArray();
}

void TestForm2::salvataggio() {
    QFETCH(QString, bersaglio);
    QFETCH(QString, gruppi);
    QFETCH(QString, messaggio);
    QFETCH(QByteArray, file);
    Ambiente amb;
    amb.CreaAlbero();
    Form2 f(*amb.stato);
    Apri(f);
    QCOMPARE(Salva(f, amb, bersaglio, gruppi, QStringLiteral("prova")), messaggio);
    // Only "prova" was typed; the screen adds the extension itself.
    const QString percorso = Cartelle::CartellaEsercizi(2) + QStringLiteral("prova.es2");
    QCOMPARE(LeggiFile(percorso), file);
    // Comparing contents cannot tell a missing file from an empty one, so existence is checked
    // separately.
    QCOMPARE(QFileInfo::exists(percorso), !file.isEmpty());
    // The folder of exercise type 1 must stay untouched, since both kinds of exercise share the
    // base screen.
    QVERIFY(QDir(Cartelle::CartellaEsercizi(1)).entryList(QDir::Files).isEmpty());
}

void TestForm2::caricamento_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("bersaglio");
    QTest::addColumn<QStringList>("gruppi");
    QTest::newRow("esempio") << "prova.es2"
                             << "il" << QStringList{"il", "li", "il", "li"};
    // A line break after the last group counts as one more, empty group, which then takes its turn
    // in the run.
    QTest::newRow("invio dopo l'ultimo") << "invio_finale.es2"
                                         << "il" << QStringList{"il", "li", ""};
    QTest::newRow("virgole") << "virgole.es2"
                             << "il" << QStringList{"il", "li", "il"};
    QTest::newRow("spazi davanti") << "spazi.es2"
                                   << "il" << QStringList{"il", "li"};
    // The target matches the second group in spite of the capitals, while the first contains it
    // with one letter more; a later test plays this same file.
    QTest::newRow("cinque lettere") << "cinque.es2"
                                    << "oltre" << QStringList{"oltree", "OLTRE"};
}

void TestForm2::caricamento() {
    QFETCH(QString, fixture);
    QFETCH(QString, bersaglio);
    QFETCH(QStringList, gruppi);
    Ambiente amb;
    amb.CreaAlbero();
    Form2 f(*amb.stato);
    Apri(f);
    Carica(f, amb, 2, fixture, Fixture(fixture));
    const DialoghiScriptati::ChiamataFile& c = amb.dialoghi->chiamateFile.first();
    QCOMPARE(c.titolo, QStringLiteral("Open"));
    QCOMPARE(c.cartella, Cartelle::CartellaEsercizi(2));
    QCOMPARE(c.estensione, QStringLiteral("es2"));
    const FiltriFile filtri = {{"*.es2", "*.es2"}, {"Files di testo", "*.*"}};
    QCOMPARE(c.filtri, filtri);
    MotoreRiconoscimento& m = f.Motore();
    QCOMPARE(m.Bersaglio, bersaglio);
    QStringList letti;
    // Reads from 1 up to and including NumeroStimoli, so a wrong count shows up as a list of the
    // wrong length.
    for (int i = 1; i <= m.NumeroStimoli; ++i)
        letti << m.Stimoli[i];
    QCOMPARE(letti, gruppi);
    QCOMPARE(m.NomeEsercizio, fixture);
    QVERIFY(f.Command1->isVisible());
    QVERIFY(amb.messaggi->mostrati.isEmpty());
}

// In each row the first item of the file lacks a usable target in brackets.
void TestForm2::caricamentoRifiutato_data() {
    QTest::addColumn<QByteArray>("contenuto");
    QTest::newRow("senza parentesi") << QByteArray("il\r\nil\r\n");
    QTest::newRow("spazio e poi nulla") << QByteArray("  \r\n");
    QTest::newRow("solo la parentesi") << QByteArray("[\r\nil\r\n");
    QTest::newRow("file vuoto") << QByteArray();
    // A comma separates items just as a line end does, so the item before it is empty and the
    // bracketed one comes too late.
    QTest::newRow("primo elemento vuoto") << QByteArray(",[il]\r\n");
}

void TestForm2::caricamentoRifiutato() {
    QFETCH(QByteArray, contenuto);
    Ambiente amb;
    amb.CreaAlbero();
    Form2 f(*amb.stato);
    Apri(f);
    // A good file is loaded first, so that the failed load has earlier stimuli to discard.
    Carica(f, amb, 2, QStringLiteral("prova.es2"), Fixture(QStringLiteral("prova.es2")));
    const QString istruzione = f.Command1->text();
    Carica(f, amb, 2, QStringLiteral("rotto.es2"), contenuto);
    QCOMPARE(amb.messaggi->Testi(), QStringList{"errore nel file"});
    // The failed load leaves no stimuli, yet the button keeps the instruction of the earlier file.
    QCOMPARE(f.Motore().NumeroStimoli, 0);
    QCOMPARE(f.Command1->text(), istruzione);
}

void TestForm2::gruppoDiCinqueNonRiconosciutoDentroUnoPiuLungo() {
    Ambiente amb;
    amb.CreaAlbero();
    Form2 f(*amb.stato);
    Apri(f);
    Carica(f, amb, 2, QStringLiteral("cinque.es2"), Fixture(QStringLiteral("cinque.es2")));
    QCOMPARE(f.Command1->text(),
             QStringLiteral("Premi spazio tutte le volte che vedi apparire il gruppo 'oltre'"));
    Avvia(f, amb);
    f.Timer1_Timer();
    QCOMPARE(f.Label2->text(), QStringLiteral("oltree"));
    // The target is only part of what is shown, so this press counts as an error.
    Spazio(f);
    QVERIFY(f.ComandoIconaNo->isVisible());
    // Two ticks are needed to reach the next group: the first blanks the screen, the second shows
    // OLTRE.
    f.Timer1_Timer();
    f.Timer1_Timer();
    Spazio(f);
    QVERIFY(f.ComandoIconaSi->isVisible());
    QCOMPARE(f.Motore().Individuati, 1);
    QCOMPARE(f.Motore().Errori, 1);
    QCOMPARE(amb.stato->EserciziEseguiti.Cella(1, 1), QStringLiteral("cinque.es2"));
}

// A stimulus takes two ticks, one to show it and one to remove it. The file has three groups, so
// the empty third one appears on tick 5 and tick 6 ends the run.
void TestForm2::gruppoVuotoLasciaLoSchermoVuoto() {
    Ambiente amb;
    amb.CreaAlbero();
    Form2 f(*amb.stato);
    Apri(f);
    Carica(f, amb, 2, QStringLiteral("invio_finale.es2"), Fixture(QStringLiteral("invio_finale.es2")));
    Avvia(f, amb);
    for (int i = 0; i < 4; ++i)
        f.Timer1_Timer();
    f.Timer1_Timer(); // the empty group's turn
    QCOMPARE(f.Motore().Posizione, 3);
    QCOMPARE(f.Label2->text(), QString());
    // An empty stimulus must not be taken for the end of the run.
    QVERIFY(f.Timer1->isActive());
    f.Timer1_Timer();
    QVERIFY(!f.Timer1->isActive());
    QCOMPARE(amb.stato->EserciziEseguiti.Cella(1, 7), QStringLiteral("sì"));
    QCOMPARE(amb.stato->EserciziEseguiti.Cella(1, 6), QStringLiteral("1")); // the il at 1 was missed
}

void TestForm2::andataERitorno() {
    Ambiente amb;
    amb.CreaAlbero();
    Form2 f(*amb.stato);
    Apri(f);
    // "bà" checks that an accented letter survives both the encoding on saving and the decoding on
    // loading.
    QCOMPARE(Salva(f, amb, QStringLiteral("ab"), QStringLiteral("ab\nba\n  ab \nbà"), QStringLiteral("giro")),
             QStringLiteral("File salvato correttamente."));
    amb.dialoghi->file.push_back(Cartelle::CartellaEsercizi(2) + QStringLiteral("giro.es2"));
    f.mnuApri->trigger();
    QStringList letti;
    for (int i = 1; i <= f.Motore().NumeroStimoli; ++i)
        letti << f.Motore().Stimoli[i];
    QCOMPARE(f.Motore().Bersaglio, QStringLiteral("ab"));
    // The blanks around the third group were saved but are dropped on loading, so "  ab " returns
    // as "ab".
    QCOMPARE(letti, (QStringList{"ab", "ba", "ab", "bà"}));
}

QTEST_MAIN(TestForm2)
#include "tst_form2.moc"
