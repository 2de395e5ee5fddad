// The per-answer log: what a planned letter run and a reading write through the real screens,
// how an interrupted save leaves the earlier rows, and how the log is read back.
#include "exercises/AiutoSchermo.h"
#include "exercises/groups/Form2.h"
#include "exercises/letters/Form1.h"
#include "exercises/reading/Form3.h"
#include "platform/text/Testo.h"
#include "records/RegistroProve.h"
#include "records/Report.h"

#include <QDir>
#include <QFile>
#include <QPointer>

namespace {

const QByteArray Bom = "\xEF\xBB\xBF";
const QByteArray Intestazione =
    "Data;Esercizio;Tipo;Prova;Stimolo;Bersaglio;Risposta;Esito;Tempo (ms);Sillabe;Parole\r\n";
// The header of a log written before the readings' counts: new rows go on after it.
const QByteArray IntestazioneVecchia =
    "Data;Esercizio;Tipo;Prova;Stimolo;Bersaglio;Risposta;Esito;Tempo (ms)\r\n";

// A key as the window system delivers it: stamped at ms on the test's clock, sent to the
// screen's focus now (which may be long after).
void Tasto(QWidget& schermo, QEvent::Type tipo, Qt::Key tasto, const QString& testo, quint64 ms) {
    QWidget* w = QApplication::focusWidget();
    if (!w || w->window() != &schermo) w = &schermo;
    QKeyEvent e(tipo, tasto, Qt::NoModifier, testo);
    e.setTimestamp(ms);
    QApplication::sendEvent(w, &e);
}
void PremiAlle(QWidget& schermo, Qt::Key tasto, const QString& testo, quint64 ms) {
    Tasto(schermo, QEvent::KeyPress, tasto, testo, ms);
    Tasto(schermo, QEvent::KeyRelease, tasto, testo, ms + 80);
}

// Mario, with tracking on, in a fresh settings tree; key timestamps are milliseconds of the
// test's clock.
void TracciaDiMario(Ambiente& amb) {
    amb.CreaAlbero();
    amb.stato->NomeUtente = QStringLiteral("Mario");
    amb.stato->ProfiloUtente.SalvaUtente = true;
    amb.orologio->timestampInMs = true;
}

QByteArray Utf8(const char* s) {
    return QByteArray(s);
}

} // namespace

class TestRegistroProve : public QObject {
    Q_OBJECT
private slots:
    void corsaDiLetterePianificata_righeEConteggiDelReport();
    void corsaDiGruppi_righeDelTipoGruppi();
    void lettura_unaRigaPerGruppo_tempiCheSommanoLaLettura();
    void salvataggioInterrotto_righePrecedentiIntatte_data();
    void salvataggioInterrotto_righePrecedentiIntatte();
    void rilettura_virgoletteCorseERigheDanneggiate();
};

void TestRegistroProve::corsaDiLetterePianificata_righeEConteggiDelReport() {
    Ambiente amb;
    TracciaDiMario(amb);
    amb.stato->ProfiloUtente.TipoCarattere = 0;
    // An earlier log of this pupil, spelled in lower case: the rows go after its own.
    const QString vecchio = Cartelle::CartellaReport() + QStringLiteral("mario.prove.csv");
    const QByteArray prima =
        Bom + IntestazioneVecchia + "01/12/2026 09:00:00;vecchio.es1;lettere;1;B;sì;sì;colpito;400\r\n";
    ScriviFile(vecchio, prima);

    QPointer<Form1> f = new Form1(*amb.stato);
    f->setAttribute(Qt::WA_DeleteOnClose);
    Apri(*f);
    // b d b b d b: a hit, a wrong press, a missed target, a target taken away by another key,
    // a non-target left alone and the unanswered last target.
    Carica(*f, amb, 1, QStringLiteral("piano.es1"), "[b]bdbbdb\r\n");
    Avvia(*f, amb);
    auto tick = [&](double t) {
        amb.orologio->secondi = t;
        f->Timer1_Timer();
    };
    tick(2000.0); // b shows
    // Pressed 350 ms after the onset, delivered 600 ms later by a busy event loop.
    amb.orologio->secondi = 2000.95;
    PremiAlle(*f, Qt::Key_Space, QStringLiteral(" "), 2000350);
    tick(2001.5);
    tick(2003.0); // d
    amb.orologio->secondi = 2003.5;
    PremiAlle(*f, Qt::Key_Space, QStringLiteral(" "), 2003412);
    tick(2004.5);
    tick(2006.0); // b, not answered
    tick(2007.5);
    tick(2009.0); // b, taken away by a letter
    PremiAlle(*f, Qt::Key_X, QStringLiteral("x"), 2009200);
    tick(2010.5);
    tick(2012.0); // d, left alone
    tick(2013.5);
    tick(2015.0); // b, last, not answered
    tick(2016.5); // the end
    const TabellaAttivita& tabella = amb.stato->EserciziEseguiti;
    QCOMPARE(tabella.Cella(1, 5), QStringLiteral("1"));
    QCOMPARE(tabella.Cella(1, 6), QStringLiteral("2"));
    QCOMPARE(tabella.Cella(1, 7), QStringLiteral("sì"));
    const QString data = tabella.Cella(1, 0);

    amb.messaggi->risposte = {RispostaMessaggio::Si};
    f->mnuEsci->trigger();
    QTRY_VERIFY(f.isNull());

    const QByteArray d = data.toUtf8();
    const QByteArray attese = prima + d + Utf8(";piano.es1;lettere;1;B;sì;sì;colpito;350\r\n") + d +
                              Utf8(";piano.es1;lettere;2;D;no;sì;falso allarme;412\r\n") + d +
                              Utf8(";piano.es1;lettere;3;B;sì;no;mancato;\r\n") + d +
                              Utf8(";piano.es1;lettere;4;B;sì;no;;\r\n") + d +
                              Utf8(";piano.es1;lettere;5;D;no;no;corretto rifiuto;\r\n") + d +
                              Utf8(";piano.es1;lettere;6;B;sì;no;;\r\n");
    QCOMPARE(LeggiFile(vecchio), attese);
    // No second log beside it (on any file system, whether names differ by case or not).
    QCOMPARE(QDir(Cartelle::CartellaReport()).entryList({QStringLiteral("*.prove.csv")}, QDir::Files),
             QStringList{QStringLiteral("mario.prove.csv")});

    // The report keeps its own eight lines, in Windows-1252, untouched by the log.
    const QByteArray report = LeggiFile(Report::PercorsoReport(QStringLiteral("Mario")));
    QCOMPARE(report,
             Testo::AWindows1252(data) + "\r\npiano.es1\r\n6\r\narial 36\r\n6\r\n1\r\n2\r\ns\xEC\r\n");

    // Counted back from the log, the outcomes give the report's figures.
    const auto corse = RegistroProve::LeggiProve(vecchio);
    QCOMPARE(corse.size(), size_t(2));
    int colpiti = 0, errori = 0;
    for (const Prova& p : corse[1].prove.prove) {
        colpiti += p.esito == EsitoProva::Colpito;
        errori += p.esito == EsitoProva::Mancato || p.esito == EsitoProva::FalsoAllarme;
    }
    QCOMPARE(colpiti, 1);
    QCOMPARE(errori, 2);
}

void TestRegistroProve::corsaDiGruppi_righeDelTipoGruppi() {
    Ambiente amb;
    TracciaDiMario(amb);
    QPointer<Form2> f = new Form2(*amb.stato);
    f->setAttribute(Qt::WA_DeleteOnClose);
    Apri(*f);
    Carica(*f, amb, 2, QStringLiteral("il-li.es2"), "[il]\r\nil\r\nli\r\n");
    Avvia(*f, amb);
    amb.orologio->secondi = 500.0;
    f->Timer1_Timer(); // il
    amb.orologio->secondi = 500.9;
    PremiAlle(*f, Qt::Key_Space, QStringLiteral(" "), 500480);
    amb.orologio->secondi = 501.5;
    f->Timer1_Timer();
    amb.orologio->secondi = 503.0;
    f->Timer1_Timer(); // li, last, left alone
    amb.orologio->secondi = 504.5;
    f->Timer1_Timer(); // the end
    QCOMPARE(amb.stato->EserciziEseguiti.Cella(1, 5), QStringLiteral("1"));
    QCOMPARE(amb.stato->EserciziEseguiti.Cella(1, 6), QStringLiteral("0"));
    const QByteArray d = amb.stato->EserciziEseguiti.Cella(1, 0).toUtf8();

    amb.messaggi->risposte = {RispostaMessaggio::Si};
    f->mnuEsci->trigger();
    QTRY_VERIFY(f.isNull());
    QCOMPARE(LeggiFile(RegistroProve::PercorsoProve(QStringLiteral("Mario"))),
             Bom + Intestazione + d + Utf8(";il-li.es2;gruppi;1;il;sì;sì;colpito;480\r\n") + d +
                 Utf8(";il-li.es2;gruppi;2;li;no;no;corretto rifiuto;\r\n"));
}

void TestRegistroProve::lettura_unaRigaPerGruppo_tempiCheSommanoLaLettura() {
    Ambiente amb;
    TracciaDiMario(amb);
    QPointer<Form3> f = new Form3(*amb.stato);
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->show();
    QCoreApplication::processEvents();
    const QString p = Cartelle::CartellaEsercizi(3) + QStringLiteral("breve.es3");
    ScriviFile(p, "il cane#corre;#forte\r\n");
    amb.dialoghi->file.push_back(p);
    f->mnuApri->trigger();
    amb.orologio->passoPerLettura = 0.25;
    f->Command1->click();
    amb.orologio->passoPerLettura = 0;

    // The trainer's releases, stamped; each delivered a while later.
    auto rilascio = [&](quint64 ms) {
        amb.orologio->secondi = ms / 1000.0 + 0.2;
        Tasto(*f, QEvent::KeyPress, Qt::Key_Space, QStringLiteral(" "), ms - 90);
        Tasto(*f, QEvent::KeyRelease, Qt::Key_Space, QStringLiteral(" "), ms);
    };
    rilascio(3000000);
    rilascio(3001250);
    amb.orologio->secondi = 3002.0;
    f->Timer1_Timer();
    rilascio(3003000);
    amb.orologio->secondi = 3004.0;
    f->Timer1_Timer();
    rilascio(3004500);
    QCOMPARE(amb.stato->EserciziEseguiti.Cella(1, 2), QStringLiteral("4"));
    const QByteArray d = amb.stato->EserciziEseguiti.Cella(1, 0).toUtf8();

    amb.messaggi->risposte = {RispostaMessaggio::Si};
    f->mnuEsci->trigger();
    QTRY_VERIFY(f.isNull());
    const QByteArray log = LeggiFile(RegistroProve::PercorsoProve(QStringLiteral("Mario")));
    // Each group with its syllables and words (il ca-ne, cor-re, for-te).
    QCOMPARE(log, Bom + Intestazione + d + ";breve.es3;lettura;1;il cane;;sì;;1250;3;2\r\n" + d +
                      ";breve.es3;lettura;2;\"corre;\";;sì;;1750;2;1\r\n" + d +
                      ";breve.es3;lettura;3;forte;;sì;;1500;2;1\r\n");
}

void TestRegistroProve::salvataggioInterrotto_righePrecedentiIntatte_data() {
    QTest::addColumn<bool>("esisteva");
    QTest::newRow("log con righe") << true;
    QTest::newRow("log nuovo") << false;
}

void TestRegistroProve::salvataggioInterrotto_righePrecedentiIntatte() {
    QFETCH(bool, esisteva);
    RICHIEDE_LIMITE_SCRITTURA();
    Ambiente amb;
    amb.CreaAlbero();
    amb.stato->NomeUtente = QStringLiteral("Mario");
    const QString percorso = RegistroProve::PercorsoProve(QStringLiteral("Mario"));
    // An earlier row without its line end, as a crash in the middle of a line may leave it.
    const QByteArray prima =
        Bom + IntestazioneVecchia + "01/12/2026 09:00:00;a.es1;lettere;1;B;sì;sì;colpito;400";
    if (esisteva) ScriviFile(percorso, prima);

    TabellaAttivita& t = amb.stato->EserciziEseguiti;
    t.NuovaRiga(QStringLiteral("22/12/2026 10:30:00"), QStringLiteral("b.es1"), "6", "arial 36", "40");
    t.Prove(1).tipo = TipoLettere;
    for (int i = 0; i < 40; ++i)
        t.Prove(1).prove.push_back({QStringLiteral("B"), true, true, EsitoProva::Colpito, 300.0 + i, 0});
    {
        const qint64 limite = (esisteva ? prima.size() : 0) + 200;
        LimiteScrittura disco(limite);
        QVERIFY(!RegistroProve::AccodaProve(amb.stato->NomeUtente, amb.stato->EserciziEseguiti));
    }
    if (esisteva)
        QCOMPARE(LeggiFile(percorso), prima);
    else
        QVERIFY(!QFile::exists(percorso));

    // With room again, the rows go after the earlier ones, the broken line ended first.
    QVERIFY(RegistroProve::AccodaProve(amb.stato->NomeUtente, amb.stato->EserciziEseguiti));
    const QByteArray dopo = LeggiFile(percorso);
    QVERIFY(dopo.startsWith(esisteva ? prima + "\r\n22/12/2026 10:30:00;b.es1" : Bom + Intestazione));
    QCOMPARE(RegistroProve::LeggiProve(percorso).back().prove.prove.size(), size_t(40));
}

void TestRegistroProve::rilettura_virgoletteCorseERigheDanneggiate() {
    TabellaAttivita t;
    t.NuovaRiga("22/12/2026 10:00:00", "uno; \"due\".es2", "6", "arial 36", "2");
    t.Prove(1).tipo = TipoGruppi;
    t.Prove(1).prove = {{"i\"l", true, true, EsitoProva::Colpito, 512.4, 0},
                        {"li", false, false, EsitoProva::CorrettoRifiuto, std::nullopt, 0}};
    // The same date and exercise twice in a row: two runs, told apart by Prova starting over.
    t.NuovaRiga("22/12/2026 10:00:00", "uno; \"due\".es2", "6", "arial 36", "1");
    t.Prove(2).tipo = TipoGruppi;
    t.Prove(2).prove = {{"li", false, true, EsitoProva::FalsoAllarme, 200.0, 0}};
    // A run with no answers writes nothing.
    t.NuovaRiga("22/12/2026 10:05:00", "vuoto.es2", "6", "arial 36", "0");
    t.Prove(3).tipo = TipoGruppi;

    const QByteArray righe = RegistroProve::ComponiRighe(t);
    QVERIFY(righe.startsWith(
        "22/12/2026 10:00:00;\"uno; \"\"due\"\".es2\";gruppi;1;\"i\"\"l\";sì;sì;colpito;512\r\n"));
    const QByteArray file = Bom + Intestazione + righe + "rotta;senza campi\r\n" +
                            "22/12/2026 11:00:00;x.es1;altro;1;B;sì;sì;colpito;1\r\n" +
                            "22/12/2026 11:00:00;x.es1;lettere;uno;B;sì;sì;colpito;1\r\n";
    const auto corse = RegistroProve::LeggiProveDa(file);
    QCOMPARE(corse.size(), size_t(2));
    QCOMPARE(corse[0].esercizio, QStringLiteral("uno; \"due\".es2"));
    QCOMPARE(corse[0].prove.tipo, TipoGruppi);
    QCOMPARE(corse[0].prove.prove.size(), size_t(2));
    QCOMPARE(corse[0].prove.prove[0].stimolo, QStringLiteral("i\"l"));
    QCOMPARE(corse[0].prove.prove[0].tempoMs, std::optional<double>(512));
    QCOMPARE(corse[0].prove.prove[1].esito, EsitoProva::CorrettoRifiuto);
    QVERIFY(!corse[0].prove.prove[1].tempoMs);
    QCOMPARE(corse[1].prove.prove.size(), size_t(1));
    QCOMPARE(corse[1].prove.prove[0].esito, EsitoProva::FalsoAllarme);

    // A reading's counts, where the row has them: an old row without them, a damaged count and
    // a text in syllables (no words) read as unknown.
    const auto letture =
        RegistroProve::LeggiProveDa(Bom + IntestazioneVecchia +
                                    "22/12/2026 12:00:00;a.es3;lettura;1;il cane;;sì;;900\r\n"
                                    "22/12/2026 12:00:00;b.es3;lettura;1;il cane;;sì;;900;3;2\r\n"
                                    "22/12/2026 12:00:00;b.es3;lettura;2;gat;;sì;;900;1;\r\n"
                                    "22/12/2026 12:00:00;b.es3;lettura;3;x;;sì;;900;-1;tre\r\n");
    QCOMPARE(letture.size(), size_t(2));
    QVERIFY(!letture[0].prove.prove[0].sillabe && !letture[0].prove.prove[0].parole);
    const std::vector<Prova>& b = letture[1].prove.prove;
    QCOMPARE(b[0].sillabe, std::optional<int>(3));
    QCOMPARE(b[0].parole, std::optional<int>(2));
    QCOMPARE(b[1].sillabe, std::optional<int>(1));
    QVERIFY(!b[1].parole && !b[2].sillabe && !b[2].parole);
}

QTEST_MAIN(TestRegistroProve)
#include "tst_registroprove.moc"
