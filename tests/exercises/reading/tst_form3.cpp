// The reading screen through its real widgets and handlers, with scripted services.
#include "core/Cartelle.h"
#include "core/Unita.h"
#include "exercises/reading/Form3.h"
#include "feedback/Merlino.h"
#include "records/Report.h"
#include "support/TestSupport.h"
#include "ui/Navigatore.h"

#include <QAction>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QtTest>

namespace {

// A fresh settings tree and a Form3 shown and activated.
struct Banco {
    // Must outlive the form, which works on its state; the destructor deletes the form in its
    // body, before the members go.
    Ambiente amb;
    // A guarded pointer, since one test lets the form destroy itself on closing. It is then null,
    // and deleting null does nothing.
    QPointer<Form3> f;

    // Passing false leaves the exercise folders missing, which is how a test provokes a failed
    // save.
    explicit Banco(bool albero = true) {
        if (albero) amb.CreaAlbero();
        f = new Form3(*amb.stato);
        f->show();
        QCoreApplication::processEvents();
    }
    ~Banco() {
        // Leaving the form may have opened another screen through the navigator; it is closed here
        // while the state still exists.
        if (QWidget* m = amb.stato->navigatore().Corrente()) m->close();
        delete f.data();
    }
    StatoApplicazione& stato() { return *amb.stato; }
    TabellaAttivita& tabella() { return amb.stato->EserciziEseguiti; }

    // Writes an ".es3" file and loads it through the menu and the open dialog.
    QString Carica(const QByteArray& contenuto, const QString& nome = "prova.es3") {
        const QString p = Cartelle::CartellaEsercizi(3) + nome;
        ScriviFile(p, contenuto);
        // The path is queued before the command, because the scripted dialog takes its answer
        // while trigger is running. With nothing queued the dialog counts as cancelled.
        amb.dialoghi->file.push_back(p);
        f->mnuApri->trigger();
        return p;
    }
    // Clicks the start button and lets its pause run out on the scripted clock.
    void Avvia() {
        // Each reading moves the clock on by 0.25 s, so the two-second pause is over after about
        // eight readings and no real waiting. The step goes back to 0 afterwards, so that times
        // set by the tests stay exact.
        amb.orologio->passoPerLettura = 0.25;
        f->Command1->click();
        amb.orologio->passoPerLettura = 0;
    }
    void Spazio() { QTest::keyClick(f.data(), Qt::Key_Space); }
    // Sets an absolute time and calls the timer's handler directly; the real timer is not waited
    // for.
    void Tick(double secondi) {
        amb.orologio->secondi = secondi;
        f->Timer1_Timer();
    }
    QString Stato() const { return f->Label1->text(); }
};

// The speech tags for speed 130 and pitch 100, which precede the spoken instruction.
QString Prefisso() {
    return Merlino::ComponiPrefisso(130, 100);
}

} // namespace

// Each test builds a Banco, loads a text whose groups are separated by "#", starts it and advances
// it with the space bar. A run goes through ready, waiting for the first press, reading and
// finished. Elapsed time comes from the scripted clock, so results are exact, and each run is
// followed in its row of the activity table, where column 2 holds the seconds and column 7 whether
// it was completed.
class TestForm3 : public QObject {
    Q_OBJECT
private slots:
    void caricamento_preparaIstruzioneEFont();
    void caricamento_annullato_nonCambiaNulla();
    void caricamento_fileIlleggibile_unGruppoVuoto();
    void avvio_pausaImpaginazioneERiga();
    void lettura_evidenziaturaTempoEFine();
    void lettura_tastiIgnorati();
    void lettura_unGruppo_eFinisceConCancelletto();
    void lettura_maiuscole();
    void lettura_centoUnoEOltre_tuttiMostrati();
    void lettura_testoAlto_scorreUnaRigaAllaVolta();
    void testoPiuCorto_etichetteInPiuNascoste();
    void caricamentoDuranteLaLettura_chiudeLaCorsaIncompiuta();
    void menuDuranteLaPausa_data();
    void menuDuranteLaPausa();
    void uscita_noRiprendeLOrologioSoloInLettura();
    void uscita_siSalvaIlReport();
    void uscita_senzaTracciamento_nessunFile();
    void creazione_salvataggioEMessaggi();
    void creazione_dueRigheECaricamento();
    void creazione_spazioNelTestoNonFaAvanzare();
    void assistente_caricatoImpostatoChiuso();
};

void TestForm3::caricamento_preparaIstruzioneEFont() {
    Banco b;
    b.amb.agente->Azzera();
    b.Carica("il gatto#mangia#il topo\r\n");
    Form3& f = *b.f;
    // This is the index of the last group, not their number: three groups give 2. The line end of
    // the file does not become part of the last group.
    QCOMPARE(f.Testo.UltimoGruppo, 2);
    QCOMPARE(QStringList(f.Testo.Gruppi.begin(), f.Testo.Gruppi.end()),
             QStringList({"il gatto", "mangia", "il topo"}));
    QCOMPARE(f.Testo.NomeEsercizio, QString("prova.es3"));
    QCOMPARE(f.Label2.size(), 3);
    QVERIFY(f.Command1->isVisible());
    QCOMPARE(f.Command1->text(), Form3::Istruzione());
    QCOMPARE(f.Command1->text(),
             QString::fromUtf8(
                 "Leggi bene senza fare errori, il più velocemente possibile: ogni volta che non vedi "
                 "scorrere l'evidenziatura rileggi poiché il trainer ti sta avvertendo che hai letto "
                 "male."));
    QVERIFY(!f.Frame1->isVisible());
    // Compared as a whole list, so the order counts too: the assistant appears, speaks and is
    // hidden again.
    QCOMPARE(b.amb.agente->richieste,
             QStringList({"Show", "Speak " + Prefisso() + Form3::Istruzione(), "Hide"}));

    // The open dialog as the reading texts use it.
    QCOMPARE(b.amb.dialoghi->chiamateFile.size(), 1);
    const auto& c = b.amb.dialoghi->chiamateFile[0];
    QCOMPARE(c.titolo, QString("Open"));
    QCOMPARE(c.nomeIniziale, QString());
    QCOMPARE(c.cartella, Cartelle::CartellaEsercizi(3));
    QCOMPARE(c.estensione, QString("es3"));
    QCOMPARE(c.filtri, FiltriFile({{"*.es3", "*.es3"}, {"Files di testo", "*.*"}}));

    // The button's font: the profile's face, the smallest size from 14.25 up at which the
    // instruction with a blank each side is at least as wide as the button.
    const QFont font = f.Command1->font();
    QCOMPARE(font.family(), QString("arial"));
    QCOMPARE(font.pointSizeF(), f.LabelDimensionaFont->font().pointSizeF());
    const QString misurato = " " + Form3::Istruzione() + " ";
    QFont prova = f.LabelDimensionaFont->font();
    // The text is wide enough at the chosen size; the check one point smaller proves that no
    // smaller step would do. At 14.25 there is no smaller step to try.
    QVERIFY(QFontMetrics(prova).horizontalAdvance(misurato) >= f.Command1->width());
    if (prova.pointSizeF() > 14.25) {
        prova.setPointSizeF(prova.pointSizeF() - 1);
        QVERIFY(QFontMetrics(prova).horizontalAdvance(misurato) < f.Command1->width());
    }
    // Sizes grow by whole points from 14.25, so the difference has no fraction: 15.25 and 16.25
    // are possible, 15 is not.
    QCOMPARE(std::fmod(font.pointSizeF() - 14.25, 1.0), 0.0);
}

void TestForm3::caricamento_annullato_nonCambiaNulla() {
    Banco b;
    b.Carica("uno#due");
    b.amb.agente->Azzera();
    // "carica esercizio" answers Ctrl+E; the script has no file: cancelled.
    b.f->activateWindow();
    // The shortcut reaches the menu only in an active window, so activation is awaited before the
    // key is sent.
    QVERIFY(QTest::qWaitForWindowActive(b.f.data()));
    QTest::keyClick(b.f.data(), Qt::Key_E, Qt::ControlModifier);
    // One call comes from the first load and one from the shortcut, which proves that the dialog
    // did open before being cancelled.
    QCOMPARE(b.amb.dialoghi->chiamateFile.size(), 2);
    QCOMPARE(b.f->Testo.UltimoGruppo, 1);
    QCOMPARE(b.f->Testo.NomeEsercizio, QString("prova.es3"));
    QVERIFY(b.f->Command1->isVisible());
    QVERIFY(b.amb.agente->richieste.isEmpty());
    QCOMPARE(b.stato().NomeFileScelto, QString());
}

void TestForm3::caricamento_fileIlleggibile_unGruppoVuoto() {
    Banco b;
    b.Carica("a#b#c");
    // The path is chosen but the file was never written, so reading it fails.
    b.amb.dialoghi->file.push_back(Cartelle::CartellaEsercizi(3) + "sparito.es3");
    b.f->mnuApri->trigger();
    // The previous three groups are gone. A failed read counts as a text with one empty group,
    // whose last index is 0, and the exercise still takes the new name.
    QCOMPARE(b.f->Testo.UltimoGruppo, 0);
    QCOMPARE(b.f->Testo.Gruppi, std::vector<QString>{QString()});
    QCOMPARE(b.f->Testo.NomeEsercizio, QString("sparito.es3"));
    QVERIFY(b.f->Command1->isVisible());
}

void TestForm3::avvio_pausaImpaginazioneERiga() {
    Banco b;
    b.Carica("il gatto#mangia#il topo\r\n");
    b.amb.agente->Azzera();
    // Taken before the start, to measure how far the pause moved the clock.
    const double prima = b.amb.orologio->secondi;
    b.Avvia();
    Form3& f = *b.f;
    // The assistant is silenced first; the pause waited two seconds of the clock.
    QCOMPARE(b.amb.agente->richieste, QStringList({"Stop", "Hide"}));
    QVERIFY(b.amb.orologio->secondi - prima >= 2.0);
    QVERIFY(!f.Command1->isVisible());
    QVERIFY(f.Frame1->isVisible());
    QVERIFY(!f.Shape1->isVisible());
    // The text is on show but the time does not run yet: the first press starts it.
    QVERIFY(!f.Timer1->isActive());
    QCOMPARE(b.Stato(), QString("Tempo trascorso: 0.00"));
    // Captions with a blank each side, side by side on line 0.
    QCOMPARE(f.Label2[0]->text(), QString(" il gatto "));
    QCOMPARE(f.Label2[2]->text(), QString(" il topo "));
    QCOMPARE(f.Label2[0]->pos(), QPoint(0, 0));
    // Labels touch each other; the gap the reader sees comes from the blanks inside the captions.
    QCOMPARE(f.Label2[1]->x(), f.Label2[0]->width());
    for (QLabel* l : f.Label2) {
        QVERIFY(l->isVisible());
        // Tag holds the line a label was laid out on, counted from 0.
        QCOMPARE(l->property("Tag").toInt(), 0);
        QCOMPARE(l->font().pointSize(), 36);
    }
    // The row of the run.
    QCOMPARE(b.tabella().NumeroEsercizi, 1);
    const QStringList riga = [&] {
        QStringList r;
        for (int c = 0; c < 8; ++c)
            r << b.tabella().Cella(1, c);
        return r;
    }();
    // A run gets its row at the start, with 0 seconds and "no"; finishing replaces both. The 2 is
    // the index of the last group, which equals the number of separators.
    QCOMPARE(riga,
             QStringList({b.amb.orologio->DataOraTesto(), "prova.es3", "0", "arial 36", "2", "", "", "no"}));
}

void TestForm3::lettura_evidenziaturaTempoEFine() {
    Banco b;
    b.stato().ProfiloUtente.SpessoreRettangolo = 5;
    b.Carica("il gatto#mangia#il topo");
    b.Avvia();
    Form3& f = *b.f;
    b.amb.orologio->secondi = 1000.0;
    b.Spazio();
    QVERIFY(f.Shape1->isVisible());
    QVERIFY(f.Timer1->isActive());
    QCOMPARE(f.Motore().GruppoCorrente(), 0);
    QCOMPARE(f.Shape1->BorderWidth(), 5);
    QCOMPARE(f.Shape1->BorderColor(), QColor(255, 0, 0));
    // The highlight: 2·w outside each edge of the label, w in layout units.
    const QRectF l0(Unita::UnitaDaPxX(f.Label2[0]->x()), Unita::UnitaDaPxY(f.Label2[0]->y()),
                    Unita::UnitaDaPxX(f.Label2[0]->width()), Unita::UnitaDaPxY(f.Label2[0]->height()));
    // With a thickness of 5 the highlight stands 10 units out on each side, so both dimensions
    // grow by 20 and the left edge, from a label at 0, falls at -10.
    QCOMPARE(f.GeometriaShape1.height(), l0.height() + 20);
    QCOMPARE(f.GeometriaShape1.width(), l0.width() + 20);
    QCOMPARE(f.GeometriaShape1.left(), -10.0);
    QCOMPARE(f.Shape1->geometry(), Unita::RettangoloPx(-10, -10, l0.width() + 20, l0.height() + 20));

    // Thirty ticks without a press: ticks update the time but never move the highlight.
    for (int s = 1; s <= 30; ++s)
        b.Tick(1000.0 + s);
    b.amb.orologio->secondi = 1030.5;
    b.Spazio();
    QCOMPARE(f.Motore().GruppoCorrente(), 1);
    // The 10 units are converted to pixels and rounded, so the expected edge is computed the same
    // way here.
    QCOMPARE(f.Shape1->geometry().left(),
             f.Label2[1]->x() - static_cast<int>(std::lround(Unita::PxDaUnitaX(10))));
    b.Tick(1075.2);
    // 75.2 seconds have passed since the first press at 1000; the fraction is dropped and 75 is
    // shown as minutes and seconds, 1.15.
    QCOMPARE(b.Stato(), QString("Tempo trascorso: 1.15"));
    b.amb.orologio->secondi = 1075.5;
    b.Spazio();
    QCOMPARE(f.Motore().GruppoCorrente(), 2);
    b.amb.agente->Azzera();
    // Past the next whole second, before the next tick.
    b.amb.orologio->secondi = 1076.1;
    b.Spazio();
    // The end: clock stopped, text hidden, the last tick's time recorded, congratulations.
    QVERIFY(!f.Timer1->isActive());
    QVERIFY(!f.Frame1->isVisible());
    // The last press comes at 76.1 seconds, but the row gets the 75 of the last tick, so the table
    // and the status line agree.
    QCOMPARE(b.tabella().Cella(1, 2), QString("75"));
    QCOMPARE(b.tabella().Cella(1, 7), QString::fromUtf8("sì"));
    QCOMPARE(b.Stato(), QString("Tempo trascorso: 1.15"));
    QCOMPARE(b.amb.agente->richieste,
             QStringList({"Show", "Play Congratulate_2", "Play Congratulate", "Hide"}));
}

void TestForm3::lettura_tastiIgnorati() {
    Banco b;
    b.Carica("uno#due");
    Form3& f = *b.f;
    // Ready: the text is not shown yet.
    b.Spazio();
    // Before the start button is clicked, a space neither begins the reading nor creates a row.
    QVERIFY(!f.Motore().InCorso());
    QCOMPARE(b.tabella().NumeroEsercizi, 0);
    b.Avvia();
    // Waiting: other keys, and a held space bar (auto-repeat), do nothing.
    QTest::keyClick(f.Frame1, Qt::Key_A);
    QTest::keyClick(&f, Qt::Key_Return);
    QKeyEvent ripetuto(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ", true);
    // The event differs from a real release of the space bar only in its auto-repeat flag, so
    // ignoring it depends on that flag.
    QApplication::sendEvent(f.Frame1, &ripetuto);
    QVERIFY(!f.Motore().InCorso());
    QVERIFY(!f.Shape1->isVisible());
    b.amb.orologio->secondi = 10;
    b.Spazio();
    b.Tick(13.2);
    QTest::keyClick(&f, Qt::Key_B);
    QCOMPARE(f.Motore().GruppoCorrente(), 0);
    // Two groups take three presses: one starts on the first group, this one moves to the second
    // and the next ends the run.
    b.Spazio();
    b.Spazio(); // end
    // The clock went from 10 to 13.2, so 3 whole seconds are recorded.
    QCOMPARE(b.tabella().Cella(1, 2), QString("3"));
    // After the end.
    b.amb.orologio->secondi = 99;
    b.Spazio();
    b.Spazio();
    // The clock now stands at 99, so a late press that still counted would change the recorded 3.
    QCOMPARE(b.tabella().Cella(1, 2), QString("3"));
    QCOMPARE(b.tabella().NumeroEsercizi, 1);
    QVERIFY(!f.Timer1->isActive());
    QCOMPARE(b.Stato(), QString("Tempo trascorso: 0.03"));
}

void TestForm3::lettura_unGruppo_eFinisceConCancelletto() {
    {
        Banco b;
        b.Carica("una frase sola");
        b.Avvia();
        // A text without separators has one group, so the index of the last is 0. One press
        // highlights it and a second ends the run.
        QCOMPARE(b.tabella().Cella(1, 4), QString("0"));
        b.Spazio();
        QVERIFY(b.f->Shape1->isVisible());
        b.Spazio();
        QCOMPARE(b.tabella().Cella(1, 7), QString::fromUtf8("sì"));
        // No tick ran between the presses, so there is no elapsed time to record.
        QCOMPARE(b.tabella().Cella(1, 2), QString("0"));
    }
    {
        Banco b;
        b.Carica("a#b#");
        b.Avvia();
        Form3& f = *b.f;
        // The final separator opens a third, empty group. Its caption is two blanks, which give it
        // a width to highlight, and it needs a press of its own: the third press reaches it, the
        // fourth ends the run.
        QCOMPARE(f.Label2.size(), 3);
        QCOMPARE(f.Label2[2]->text(), QString("  "));
        QVERIFY(f.Label2[2]->isVisible());
        QVERIFY(f.Label2[2]->width() > 0);
        b.Spazio();
        b.Spazio();
        b.Spazio();
        QCOMPARE(f.Motore().GruppoCorrente(), 2);
        QCOMPARE(f.Shape1->geometry().center().x(), f.Label2[2]->geometry().center().x());
        QVERIFY(f.Frame1->isVisible());
        b.Spazio();
        QCOMPARE(b.tabella().Cella(1, 7), QString::fromUtf8("sì"));
    }
}

void TestForm3::lettura_maiuscole() {
    // The setting chooses how the text is shown: 0 in capitals, 1 in small letters, 2 as written
    // in the file.
    for (int tipo : {0, 1, 2}) {
        Banco b;
        b.stato().ProfiloUtente.TipoCarattere = static_cast<int16_t>(tipo);
        b.Carica("Il Gatto#Mangia");
        b.Avvia();
        const QString atteso = tipo == 0 ? " IL GATTO " : tipo == 1 ? " il gatto " : " Il Gatto ";
        QCOMPARE(b.f->Label2[0]->text(), atteso);
    }
}

void TestForm3::lettura_centoUnoEOltre_tuttiMostrati() {
    // These are counts of separators, so the texts have 101 and 241 groups.
    for (int divisori : {100, 240}) {
        Banco b;
        QStringList gruppi;
        for (int i = 0; i <= divisori; ++i)
            gruppi << QStringLiteral("g%1").arg(i);
        b.Carica(gruppi.join(u'#').toLatin1() + "\r\n");
        Form3& f = *b.f;
        QCOMPARE(f.Testo.UltimoGruppo, divisori);
        QCOMPARE(f.Label2.size(), divisori + 1);
        b.Avvia();
        QCOMPARE(b.tabella().Cella(1, 4), QString::number(divisori));
        for (int i = 0; i <= divisori; ++i) {
            QCOMPARE(f.Label2[i]->text(), " " + gruppi[i] + " ");
            // A line number of 0 or more shows that the layout reached this label.
            QVERIFY(f.Label2[i]->property("Tag").toInt() >= 0);
        }
        // Every group is highlighted in turn; the press after the last ends the run.
        for (int i = 0; i <= divisori; ++i) {
            b.Spazio();
            QCOMPARE(f.Motore().GruppoCorrente(), i);
            QVERIFY(f.Label2[i]->isVisible());
        }
        QVERIFY(f.Frame1->isVisible());
        b.Spazio();
        QCOMPARE(b.tabella().Cella(1, 7), QString::fromUtf8("sì"));
    }
}

// A text of many lines: the highlighted group always stays inside the text area, and each
// press scrolls at most one line.
void TestForm3::lettura_testoAlto_scorreUnaRigaAllaVolta() {
    Banco b;
    // The large font and ninety words make the text overflow its area on purpose.
    b.stato().ProfiloUtente.DimensioneFont = 48;
    QStringList parole;
    for (int i = 0; i < 90; ++i)
        parole << QStringLiteral("parola%1").arg(i);
    b.Carica(parole.join(u'#').toLatin1());
    b.Avvia();
    Form3& f = *b.f;
    const int righe = f.Label2.last()->property("Tag").toInt();
    // A precondition of the test: with a text that fits, the scrolling checks below would prove
    // nothing.
    QVERIFY2(f.Label2.last()->y() > f.Frame1->height(), "the text must be taller than its area");
    int scorse = 0;
    for (int i = 0; i < parole.size(); ++i) {
        b.Spazio();
        QCOMPARE(f.Motore().GruppoCorrente(), i);
        // Compared with the count after the previous press, so a jump of two lines fails even if
        // the highlight ends up in view.
        QVERIFY(f.RigheScorse - scorse <= 1);
        scorse = f.RigheScorse;
        QVERIFY(f.Label2[i]->isVisible());
        // The highlight's bottom edge stays inside the area (its sides stand 2·w units out).
        QVERIFY2(f.Shape1->geometry().bottom() < f.Frame1->height(),
                 qPrintable(QStringLiteral("group %1: highlight %2..%3, area %4")
                                .arg(i)
                                .arg(f.Shape1->geometry().top())
                                .arg(f.Shape1->geometry().bottom())
                                .arg(f.Frame1->height())));
        // Lines scrolled away stay hidden, the first visible line is at the top, each later line
        // one pitch (two label heights) below the one before; the lines below the area wait,
        // hidden, until they scroll into view.
        const int passo = 2 * f.Label2[0]->height();
        for (QLabel* l : f.Label2) {
            const int riga = l->property("Tag").toInt();
            const int atteso = (riga - f.RigheScorse) * passo;
            QCOMPARE(l->isVisible(), riga >= f.RigheScorse && atteso < f.Frame1->height());
            // One pixel of tolerance absorbs rounding between layout units and pixels.
            if (l->isVisible()) QVERIFY(std::abs(l->y() - atteso) <= 1);
        }
    }
    QVERIFY(f.RigheScorse > 0);
    // Scrolling stops before the last line would be alone at the top.
    QVERIFY(f.RigheScorse < righe);
}

void TestForm3::testoPiuCorto_etichetteInPiuNascoste() {
    Banco b;
    b.Carica("uno#due#tre#quattro#cinque");
    b.Avvia();
    Form3& f = *b.f;
    // Five presses go through the groups and the sixth ends the run.
    for (int i = 0; i < 6; ++i)
        b.Spazio();
    b.Carica("alfa#beta", "corto.es3");
    QCOMPARE(f.Testo.UltimoGruppo, 1);
    // Labels are reused and never dropped for a shorter text: five remain although only two are
    // needed, so the other three must be emptied and hidden.
    QCOMPARE(f.Label2.size(), 5);
    b.Avvia();
    for (int i = 2; i < 5; ++i) {
        QVERIFY(!f.Label2[i]->isVisible());
        QCOMPARE(f.Label2[i]->text(), QString());
    }
    b.Spazio();
    b.Spazio();
    // The highlight must follow the new layout, not the position the label had in the longer text.
    QVERIFY(f.Shape1->geometry().intersects(f.Label2[1]->geometry()));
    b.Spazio();
    QVERIFY(!f.Frame1->isVisible());
    QCOMPARE(b.tabella().NumeroEsercizi, 2);
    QCOMPARE(b.tabella().Cella(2, 1), QString("corto.es3"));
    QCOMPARE(b.tabella().Cella(2, 7), QString::fromUtf8("sì"));
}

void TestForm3::caricamentoDuranteLaLettura_chiudeLaCorsaIncompiuta() {
    Banco b;
    b.Carica("uno#due#tre");
    b.Avvia();
    Form3& f = *b.f;
    b.amb.orologio->secondi = 100;
    b.Spazio();
    b.Tick(140);
    b.Spazio();
    b.Carica("alfa#beta", "altro.es3");
    // The run ends unfinished and the new text is ready.
    QVERIFY(!f.Timer1->isActive());
    QVERIFY(!f.Frame1->isVisible());
    QVERIFY(f.Command1->isVisible());
    // Forty seconds had been counted by the tick at 140, but only a completed run writes its time,
    // so the row keeps its initial 0.
    QCOMPARE(b.tabella().Cella(1, 2), QString("0"));
    QCOMPARE(b.tabella().Cella(1, 7), QString("no"));
    // The new text is loaded but not started, so this press must not reach the closed run or its
    // row.
    b.Spazio();
    QCOMPARE(b.tabella().Cella(1, 7), QString("no"));
    b.Avvia();
    QCOMPARE(b.tabella().NumeroEsercizi, 2);
    QCOMPARE(b.Stato(), QString("Tempo trascorso: 0.00"));
    b.Spazio();
    b.Spazio();
    b.Spazio();
    QCOMPARE(b.tabella().Cella(2, 7), QString::fromUtf8("sì"));
    // The second run writes to its own row and leaves the first one unfinished.
    QCOMPARE(b.tabella().Cella(1, 7), QString("no"));
}

// A menu command handled while the start waits in its pause.
void TestForm3::menuDuranteLaPausa_data() {
    QTest::addColumn<QString>("comando");
    QTest::newRow("uscita") << QString("esci");
    QTest::newRow("uscita con chiusura che distrugge") << QString("esci-distruggi");
    QTest::newRow("caricamento") << QString("carica");
    QTest::newRow("uscita annullata") << QString("esci-no");
}

void TestForm3::menuDuranteLaPausa() {
    QFETCH(QString, comando);
    Banco b;
    b.stato().ProfiloUtente.SalvaUtente = true;
    b.Carica("uno#due");
    // Closing will then destroy the form while its own start handler is still waiting in the
    // pause, the hardest case for that handler.
    if (comando == "esci-distruggi") b.f->setAttribute(Qt::WA_DeleteOnClose);
    // Only this row queues an answer; without one the scripted question lets the exit go ahead.
    if (comando == "esci-no") b.amb.messaggi->risposte.push_back(RispostaMessaggio::No);
    if (comando == "carica") {
        const QString p = Cartelle::CartellaEsercizi(3) + "nuovo.es3";
        ScriviFile(p, "a#b#c");
        b.amb.dialoghi->file.push_back(p);
    }
    QPointer<Form3> f = b.f;
    // Queued before the click but run only when events are processed, which happens inside the
    // pause. The form is the timer's context, so the call is dropped if the form no longer exists.
    QTimer::singleShot(0, f, [f, comando] {
        if (comando == "carica")
            f->mnuApri->trigger();
        else
            f->mnuEsci->trigger();
    });
    b.Avvia();
    if (comando == "esci-distruggi") {
        // The deletion may come after Avvia returns, so it is awaited. Nothing below may touch the
        // form in this case, hence the early return.
        QTRY_VERIFY(f.isNull());
        QCOMPARE(b.tabella().NumeroEsercizi, 0);
        return;
    }
    QVERIFY(f);
    if (comando == "esci-no") {
        // The start goes on as if nothing had happened.
        QVERIFY(f->Frame1->isVisible());
        QCOMPARE(b.tabella().NumeroEsercizi, 1);
        return;
    }
    QVERIFY(!f->Frame1->isVisible());
    // The row is added only after the pause, so a start overtaken by an exit or a load leaves
    // none.
    QCOMPARE(b.tabella().NumeroEsercizi, 0);
    if (comando == "carica") {
        QCOMPARE(f->Testo.UltimoGruppo, 2);
        QVERIFY(f->Command1->isVisible());
        // The abandoned start must not block a new one, which runs on the newly loaded text.
        b.Avvia();
        QCOMPARE(b.tabella().NumeroEsercizi, 1);
        QCOMPARE(b.tabella().Cella(1, 1), QString("nuovo.es3"));
    } else {
        QVERIFY(!f->isVisible());
        // The report was saved with no rows: an empty file.
        QCOMPARE(LeggiFile(Report::PercorsoReport(b.stato().NomeUtente)), QByteArray());
        // Needed because a missing file also reads as empty contents.
        QVERIFY(QFileInfo::exists(Report::PercorsoReport(b.stato().NomeUtente)));
    }
}

void TestForm3::uscita_noRiprendeLOrologioSoloInLettura() {
    Banco b;
    Form3& f = *b.f;
    // Queues a "no" for the next question, so it has to be called before each exit command.
    auto no = [&] { b.amb.messaggi->risposte.push_back(RispostaMessaggio::No); };
    // No text: the clock stays stopped and the status line unchanged.
    no();
    f.mnuEsci->trigger();
    QVERIFY(!f.Timer1->isActive());
    QCOMPARE(b.Stato(), QString("Tempo trascorso: 0.00"));
    const MessaggioMostrato domanda = b.amb.messaggi->mostrati.last();
    QCOMPARE(domanda.testo, QString::fromUtf8("Vuoi tornare al menù?"));
    QCOMPARE(domanda.titolo, QString("Esercizi per la lumetra"));
    QCOMPARE(domanda.icona, IconaMessaggio::Domanda);
    QCOMPARE(domanda.pulsanti, PulsantiMessaggio::SiNo);
    // Waiting for the first press.
    b.Carica("uno#due");
    b.Avvia();
    no();
    f.mnuEsci->trigger();
    // The text is shown but not begun, so declining to leave must not start the time.
    QVERIFY(!f.Timer1->isActive());
    // Running: the clock goes on, and counted the time of the question too.
    b.amb.orologio->secondi = 10;
    b.Spazio();
    // Runs while the question is open: the timer is stopped there, and the clock is moved from 10
    // to 25.
    b.amb.messaggi->durante = [&](const MessaggioMostrato&) {
        QVERIFY(!f.Timer1->isActive());
        b.amb.orologio->secondi = 25;
    };
    no();
    f.mnuEsci->trigger();
    // Removed so that the later question does not run it again.
    b.amb.messaggi->durante = nullptr;
    QVERIFY(f.Timer1->isActive());
    f.Timer1_Timer();
    // The starting time is kept across the question: 25 - 10 gives 15 seconds.
    QCOMPARE(b.Stato(), QString("Tempo trascorso: 0.15"));
    // Finished.
    b.Spazio();
    b.Spazio();
    QCOMPARE(b.tabella().Cella(1, 2), QString("15"));
    no();
    f.mnuEsci->trigger();
    QVERIFY(!f.Timer1->isActive());
    QCOMPARE(b.Stato(), QString("Tempo trascorso: 0.15"));
    QVERIFY(f.isVisible());
}

void TestForm3::uscita_siSalvaIlReport() {
    Banco b;
    b.stato().ProfiloUtente.SalvaUtente = true;
    const QString report = Report::PercorsoReport(b.stato().NomeUtente);
    // An earlier report of one run, used to show that saving appends and leaves the existing bytes
    // alone.
    const QByteArray vecchio = "vecchio\r\nx.es3\r\n3\r\narial 36\r\n1\r\n\r\n\r\nno\r\n";
    ScriviFile(report, vecchio);
    b.Carica("uno#due#tre");
    b.Avvia();
    const QByteArray data1 = b.amb.orologio->DataOraTesto().toLatin1();
    b.amb.orologio->secondi = 5;
    b.Spazio();
    b.Tick(12.7);
    b.Spazio();
    b.Spazio();
    // Three groups take four presses, and this one ends the run.
    b.Spazio();
    // A second run, abandoned.
    b.Carica("alfa#beta", "due.es3");
    b.Avvia();
    const QByteArray data2 = b.amb.orologio->DataOraTesto().toLatin1();
    // Checks that the two runs carry different times; otherwise swapped rows could pass unnoticed.
    QVERIFY(data2 != data1);
    b.Spazio();
    b.f->mnuEsci->trigger();
    QVERIFY(!b.f->isVisible());
    // Each run gives eight lines, one per table column, with the empty columns as empty lines. The
    // first lasted from 5 to 12.7, so 7 is written; the abandoned one keeps 0 and "no".
    QCOMPARE(LeggiFile(report), vecchio + data1 + "\r\nprova.es3\r\n7\r\narial 36\r\n2\r\n\r\n\r\ns\xEC\r\n" +
                                    data2 + "\r\ndue.es3\r\n0\r\narial 36\r\n1\r\n\r\n\r\nno\r\n");
}

void TestForm3::uscita_senzaTracciamento_nessunFile() {
    Banco b;
    b.Carica("uno");
    b.Avvia();
    // The exit goes ahead as usual; with SalvaUtente left unset, it just writes no report.
    b.f->mnuEsci->trigger();
    QVERIFY(!b.f->isVisible());
    QVERIFY(!QFileInfo::exists(Report::PercorsoReport(b.stato().NomeUtente)));
}

void TestForm3::creazione_salvataggioEMessaggi() {
    Banco b;
    Form3& f = *b.f;
    // "crea esercizio" answers Ctrl+C.
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QTest::keyClick(&f, Qt::Key_C, Qt::ControlModifier);
    QVERIFY(f.Frame2->isVisible());
    QCOMPARE(f.Frame2->geometry(), f.Area()->rect());
    QCOMPARE(f.Frame2->title(), QString("Crea esercizio"));
    QCOMPARE(f.Text5->maxLength(), 12);
    QTest::keyClicks(f.Text4, "il gatto#mangia");
    // Reads the log afresh at each call, so it gives the message of the latest click.
    auto ultimo = [&] { return b.amb.messaggi->mostrati.last(); };

    f.Command3->click();
    QCOMPARE(ultimo().testo, QString("Indica con quale nome salvare il file"));
    // The refusal comes before anything is written.
    QVERIFY(QDir(Cartelle::CartellaEsercizi(3)).isEmpty());

    QTest::keyClicks(f.Text5, "prova");
    f.Command3->click();
    QCOMPARE(ultimo().testo, QString("File salvato correttamente."));
    QCOMPARE(ultimo().titolo, QString());
    QCOMPARE(ultimo().icona, IconaMessaggio::Nessuna);
    QCOMPARE(ultimo().pulsanti, PulsantiMessaggio::Ok);
    const QString p = Cartelle::CartellaEsercizi(3) + "prova.es3";
    QCOMPARE(LeggiFile(p), QByteArray("il gatto#mangia\r\n"));
    QVERIFY(LeggiFile(p).endsWith("\x0D\x0A"));
    QVERIFY(f.Frame2->isVisible());

    // The same name again, in other letter case: the file stays as it was.
    f.Text4->setPlainText("altro testo");
    f.Text5->setText("PROVA");
    f.Command3->click();
    // Names are compared without regard to case, so "PROVA" collides with prova.es3 even where the
    // file system would keep both.
    QCOMPARE(ultimo().testo, QString::fromUtf8("Un file con questo nome esiste già"));
    QCOMPARE(LeggiFile(p), QByteArray("il gatto#mangia\r\n"));

    f.Text5->setText("../fuori");
    f.Command3->click();
    QCOMPARE(ultimo().testo, QString("Problemi nel salvataggio del file."));
    // The name points to the parent folder; the save is refused and nothing may appear there.
    QVERIFY(!QFileInfo::exists(Cartelle::CartellaDati() + "esercizi/fuori.es3"));

    // An empty box saves CR LF alone; the texts stay in the boxes.
    f.Text4->clear();
    f.Text5->setText("vuoto");
    f.Command3->click();
    QCOMPARE(LeggiFile(Cartelle::CartellaEsercizi(3) + "vuoto.es3"), QByteArray("\r\n"));
    QCOMPARE(f.Text5->text(), QString("vuoto"));
    // Five saves were tried, and each gave exactly one message, whether it succeeded or not.
    QCOMPARE(b.amb.messaggi->mostrati.size(), 5);

    f.Command4->click();
    QVERIFY(!f.Frame2->isVisible());
}

void TestForm3::creazione_dueRigheECaricamento() {
    {
        // A missing folder is a saving problem.
        Banco b(false);
        b.f->Text4->setPlainText("uno#due");
        b.f->Text5->setText("x");
        b.f->Command3->click();
        QCOMPARE(b.amb.messaggi->mostrati.last().testo, QString("Problemi nel salvataggio del file."));
    }
    Banco b;
    Form3& f = *b.f;
    f.mnuCrea->trigger();
    f.Text4->setPlainText("il gatto#mangia\nil topo#scappa");
    f.Text5->setText("due righe");
    f.Command3->click();
    const QString p = Cartelle::CartellaEsercizi(3) + "due righe.es3";
    // Saving keeps both lines of the box.
    QCOMPARE(LeggiFile(p), QByteArray("il gatto#mangia\r\nil topo#scappa\r\n"));
    f.Command4->click();
    b.amb.dialoghi->file.push_back(p);
    f.mnuApri->trigger();
    // Loading takes the first line only: two groups, so the last index is 1, and nothing of "il
    // topo#scappa".
    QCOMPARE(f.Testo.UltimoGruppo, 1);
    QCOMPARE(f.Testo.Gruppi[1], QString("mangia"));
    QCOMPARE(f.Testo.NomeEsercizio, QString("due righe.es3"));
}

// Typing in the authoring frame over a shown text never moves the reading.
void TestForm3::creazione_spazioNelTestoNonFaAvanzare() {
    Banco b;
    b.Carica("uno#due");
    b.Avvia();
    Form3& f = *b.f;
    b.Spazio();
    f.mnuCrea->trigger();
    QTest::keyClicks(f.Text4, "a b c");
    QCOMPARE(f.Text4->toPlainText(), QString("a b c"));
    // The typed text contains two blanks; had they reached the reading, it would have moved on or
    // ended.
    QCOMPARE(f.Motore().GruppoCorrente(), 0);
    f.Command4->click();
    // Once the authoring frame is closed, the space bar drives the same run again from where it
    // stood.
    b.Spazio();
    QCOMPARE(f.Motore().GruppoCorrente(), 1);
}

void TestForm3::assistente_caricatoImpostatoChiuso() {
    Banco b;
    // A reference to the live log, so it also follows the emptying below.
    const QStringList& r = b.amb.agente->richieste;
    // The character has to be loaded before its language and font are set, so the order of these
    // four is checked.
    QCOMPARE(r.mid(0, 4),
             QStringList({"Load Merlin Merlin.acs", "LanguageID 1040", "FontName Arial", "FontSize 14"}));
    QVERIFY(r.contains("MoveTo 200 150"));
    b.amb.agente->Azzera();
    b.f->close();
    // Closing first stops what the assistant is doing and then releases it, with no request after
    // that.
    QCOMPARE(b.amb.agente->richieste, QStringList({"StopAll", "Release"}));
}

QTEST_MAIN(TestForm3)
#include "tst_form3.moc"
