// A visit as a pupil makes it: from the main menu to the exercise, one whole run pressing space on
// every target, back to the menu with the run in the report file.

#include "../AiutoSchermo.h"
#include "app/FormMenu.h"
#include "records/Report.h"
#include "ui/Navigatore.h"

#include <QPointer>

// One test body runs twice, once per menu button. The rows differ only in how the exercise is
// obtained, generated or loaded, and in the name and stimulus count expected in the report.
class TestDalMenu : public QObject {
    Q_OBJECT
private slots:
    void visita_data();
    void visita();
};

void TestDalMenu::visita_data() {
    QTest::addColumn<int>("pulsante");
    QTest::addColumn<QString>("schermo");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("stimoli");
    // One step of the slider generates ten stimuli, hence the 10.
    QTest::newRow("lettere generate") << 0 << "Form1"
                                      << "Casuale - b d"
                                      << "10";
    QTest::newRow("gruppi da file") << 1 << "Form2"
                                    << "prova.es2"
                                    << "4";
}

void TestDalMenu::visita() {
    QFETCH(int, pulsante);
    QFETCH(QString, schermo);
    QFETCH(QString, nome);
    QFETCH(QString, stimoli);
    Ambiente amb;
    amb.CreaAlbero();
    amb.stato->ProfiloUtente.SalvaUtente = true;
    amb.stato->SalvaProfilo();
    amb.casuale->valori = {0.1, 0.6, 0.3, 0.9};
    auto* menu = qobject_cast<FormMenu*>(amb.stato->navigatore().Mostra(Schermata::Menu));
    QVERIFY(menu);
    QTest::qWait(100); // the menu's set-up
    menu->Command1[pulsante]->click();
    // A guarded pointer, because leaving for the menu destroys the screen and the test later waits
    // for it to become null.
    QPointer<SchermoRiconoscimento> s =
        qobject_cast<SchermoRiconoscimento*>(amb.stato->navigatore().Corrente());
    QVERIFY(s);
    QCOMPARE(s->objectName(), schermo);
    QTRY_VERIFY(s->Timer1->interval() == 1500 &&
                s->geometry() == QGuiApplication::primaryScreen()->geometry());
    if (pulsante == 0)
        Genera(*s, QStringLiteral("b"), QStringLiteral("d"), 1);
    else
        Carica(*s, amb, 2, QStringLiteral("prova.es2"), Fixture(QStringLiteral("prova.es2")));
    QVERIFY(amb.agente->Parlato().value(0).contains(QStringLiteral("Premi spazio tutte le volte")));
    Avvia(*s, amb);
    int premute = 0;
    // Ticks are run by hand until the engine stops the timer, which is the only way out of the
    // loop.
    while (s->Timer1->isActive()) {
        s->Timer1_Timer();
        const QString ora = s->Label2->text();
        // Stimuli may appear in capitals or small letters, so case is ignored; the blank shown
        // between two stimuli is skipped.
        if (!ora.trimmed().isEmpty() && ora.toUpper() == s->Motore().Bersaglio.toUpper()) {
            const qsizetype suoni = amb.suoni->riprodotti.size();
            Spazio(*s);
            ++premute;
            QVERIFY(s->ComandoIconaSi->isVisible());
            QCOMPARE(amb.suoni->riprodotti.size(), suoni + 1);
        }
    }
    QVERIFY(premute > 0);
    QVERIFY(amb.agente->richieste.contains(QStringLiteral("Play Congratulate")));
    // With no wrong press and no target missed, the score is exactly the number of presses.
    QCOMPARE(s->EtichettaPunti->text(), QString::number(premute));

    // Queued before the command, since the question is asked while trigger is still running.
    amb.messaggi->risposte = {RispostaMessaggio::Si};
    s->mnuEsci->trigger();
    QTRY_VERIFY(s.isNull());
    auto* ritorno = qobject_cast<FormMenu*>(amb.stato->navigatore().Corrente());
    QVERIFY(ritorno);
    QVERIFY(ritorno->isVisible());
    const QByteArray report = LeggiFile(Report::PercorsoReport(amb.stato->NomeUtente));
    QList<QByteArray> righe = report.split('\n');
    // Eight lines, each ended by CR LF, split into nine pieces, the last one empty. The CR stays
    // at the end of each piece.
    QCOMPARE(righe.size(), 9);
    QCOMPARE(righe[1], nome.toLatin1() + '\r');
    QCOMPARE(righe[2], QByteArray("6\r"));
    QCOMPARE(righe[3], QByteArray("arial 36\r"));
    QCOMPARE(righe[4], stimoli.toLatin1() + '\r');
    QCOMPARE(righe[5], QByteArray::number(premute) + '\r');
    QCOMPARE(righe[6], QByteArray("0\r"));
    // The byte EC is the accented i of "sì" in the report's single-byte encoding.
    QCOMPARE(righe[7], QByteArray("s\xec\r"));
    // The menu's activation empties the table after the save.
    QTRY_COMPARE(amb.stato->EserciziEseguiti.NumeroEsercizi, 0);
    // The menu is deleted by hand while amb, whose state it works with, still exists.
    delete ritorno;
}

QTEST_MAIN(TestDalMenu)
#include "tst_dal_menu.moc"
