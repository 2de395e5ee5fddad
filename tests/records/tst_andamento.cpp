// The "Andamento" page: figures of every run from a fixture report and its per-answer log,
// through the report viewer's menu, with the chart, the CSV and the PDF.
#include "core/Cartelle.h"
#include "platform/text/Sillabe.h"
#include "platform/text/Testo.h"
#include "records/Andamento.h"
#include "records/Report.h"
#include "report/FormAndamento.h"
#include "report/FormReport.h"
#include "support/StampanteFinta.h"
#include "support/TestSupport.h"
#include "ui/Navigatore.h"

#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#ifdef LUMETRA_CON_GRAFICI
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#endif

namespace {

// Mario's report: a letter run recorded before the log, one with its answers in the log, two
// readings (one with answers), a generated group run left unfinished; not in date order.
const QList<QStringList> Record = {
    {"01/12/2026 09:00:00", "vecchio.es1", "6", "arial 36", "20", "12", "5", "sì"},
    {"10/12/2026 09:00:00", "prova.es1", "6", "arial 36", "6", "1", "2", "sì"},
    {"05/12/2026 10:00:00", "testo.es3", "4", "arial 36", "2", "", "", "sì"},
    {"03/12/2026 10:00:00", "lungo.es3", "75", "arial 36", "4", "", "", "sì"},
    {"02/12/2026 08:00:00", "Casuale - il li", "6", "arial 36", "20", "8", "3", "no"},
};

// The log is UTF-8 with a byte order mark and holds one line per answer, each repeating the date
// and exercise name of its record. In prova.es1, trials 4 and 6 are targets without a response and
// with an empty outcome, so only four of its six trials enter the figures. The readings leave
// target and outcome empty and give a time for each group.
const char* const Log = "\xEF\xBB\xBF"
                        "Data;Esercizio;Tipo;Prova;Stimolo;Bersaglio;Risposta;Esito;Tempo (ms)\r\n"
                        "10/12/2026 09:00:00;prova.es1;lettere;1;B;sì;sì;colpito;350\r\n"
                        "10/12/2026 09:00:00;prova.es1;lettere;2;D;no;sì;falso allarme;412\r\n"
                        "10/12/2026 09:00:00;prova.es1;lettere;3;B;sì;no;mancato;\r\n"
                        "10/12/2026 09:00:00;prova.es1;lettere;4;B;sì;no;;\r\n"
                        "10/12/2026 09:00:00;prova.es1;lettere;5;D;no;no;corretto rifiuto;\r\n"
                        "10/12/2026 09:00:00;prova.es1;lettere;6;B;sì;no;;\r\n"
                        "05/12/2026 10:00:00;testo.es3;lettura;1;il cane;;sì;;1250\r\n"
                        "05/12/2026 10:00:00;testo.es3;lettura;2;corre;;sì;;1750\r\n"
                        "05/12/2026 10:00:00;testo.es3;lettura;3;forte;;sì;;1500\r\n"
                        // A run the report does not hold (its save failed): ignored.
                        "15/12/2026 09:00:00;orfano.es1;lettere;1;B;sì;sì;colpito;999\r\n";

// The fixture in the form that Andamento::Corse takes. r[c] is read for each column up to
// ColonneAttivita, so a fixture row needs at least that many cells, the empty ones written out
// too.
std::vector<RigaAttivita> Righe() {
    std::vector<RigaAttivita> v;
    for (const QStringList& r : Record) {
        RigaAttivita riga;
        for (int c = 0; c < ColonneAttivita; ++c)
            riga[c] = r[c];
        v.push_back(riga);
    }
    return v;
}

// Nine empty cells: a counted run without answers in the log fills its first six columns from the
// report and leaves the rest blank, 6 + 9 = 15 columns in all.
const QStringList Vuote(9);

// A pupil's twenty runs over ten weeks, saved as the exercise screens save them: fourteen
// letter runs whose hits rise while false alarms and reaction times fall, three group runs,
// three readings that get quicker. The figures wobble from run to run, as a child's do.
TabellaAttivita VentiCorse() {
    TabellaAttivita t;
    // The fixed seed makes each call build the same twenty runs. The lambdas below share this one
    // sequence, so adding, removing or reordering a draw changes all the figures after it, also
    // those the tests expect.
    quint32 seme = 17;
    auto caso = [&seme] { // 0 .. 1, the same every time
        // The unsigned product wraps at 32 bits, and the upper 24 bits divided by 2^24 give a
        // value below 1. The first draw is 17 * 1664525 + 1013904223 = 1042201148, shifted
        // 4071098, about 0.243. It sets the hits of the first letter run: 3.5 + 1.5 * (0.243 -
        // 0.5) = 3.11, rounded to 3 of 7, the 42,9 expected below.
        seme = seme * 1664525u + 1013904223u;
        return (seme >> 8) / double(1 << 24);
    };
    const QDateTime inizio(QDate(2026, 10, 1), QTime(9, 0));
    // Adds one letter or group run to t, with its twenty answers and the totals of its record. A
    // higher passo means a better pupil: more hits, fewer false alarms, shorter times.
    auto riconoscimento = [&](int giorno, int passo, const QString& nome, const QString& tipo,
                              const QString& bersaglio, const QString& altro) {
        const int r =
            t.NuovaRiga(inizio.addDays(giorno).toString("dd/MM/yyyy HH:mm:ss"), nome, "4", "arial 36", "20");
        ProveCorsa& corsa = t.Prove(r);
        corsa.tipo = tipo;
        // Seven targets (the last stimulus is not one), thirteen others.
        const auto daColpire = std::clamp<int>(std::lround(3.5 + 0.25 * passo + 1.5 * (caso() - 0.5)), 0, 7);
        // False alarms fall by a quarter per step: before rounding they lie between 2.75 and 4.25
        // at step 0, and between -0.5 and 1.0 at step 13, where the clamp keeps the count from
        // going below zero.
        const auto falsi = std::clamp<int>(std::lround(3.5 - 0.25 * passo + 1.5 * (caso() - 0.5)), 0, 13);
        int colpiti = 0, errori = 0, bersagli = 0, altri = 0;
        for (int i = 0; i < 20; ++i) {
            Prova p;
            p.bersaglio = i % 3 == 0 && i < 19;
            p.stimolo = p.bersaglio ? bersaglio : altro;
            // Hits go to the first daColpire targets. The false alarms are spread out: 5 and 13
            // have no common factor, so the thirteen others take each remainder from 0 to 12 once
            // and exactly falsi of them pass. With falsi = 3 they are the others numbered 0, 3 and
            // 8.
            p.risposta = p.bersaglio ? bersagli++ < daColpire : (altri++ * 5) % 13 < falsi;
            p.esito = p.bersaglio ? (p.risposta ? EsitoProva::Colpito : EsitoProva::Mancato)
                                  : (p.risposta ? EsitoProva::FalsoAllarme : EsitoProva::CorrettoRifiuto);
            // Only a given response has a time, so a miss or a correct rejection leaves tempoMs
            // unset and uses no draw. Times lie between 720 and 810 ms at step 0, and between 486
            // and 576 at step 13.
            if (p.risposta) p.tempoMs = std::round(720 - 18 * passo + 90 * caso());
            colpiti += p.esito == EsitoProva::Colpito;
            errori += p.esito == EsitoProva::Mancato || p.esito == EsitoProva::FalsoAllarme;
            corsa.prove.push_back(p);
        }
        // The record's totals are counted from the answers themselves, so that report and log
        // agree; an error is a miss or a false alarm.
        t(r, 5) = QString::number(colpiti);
        t(r, 6) = QString::number(errori);
        t(r, 7) = "sì";
    };
    const QStringList gruppi{"La lumaca", "è lenta", "ma arriva", "sempre", "al suo", "orto"};
    // Adds one reading of the six groups. The time per group drops by 350 ms a step: 2600 to 3100
    // ms at step 0, 1900 to 2400 at step 2.
    auto lettura = [&](int giorno, int passo) {
        const int r = t.NuovaRiga(inizio.addDays(giorno).toString("dd/MM/yyyy HH:mm:ss"), "lumaca.es3", "",
                                  "arial 36", "6");
        ProveCorsa& corsa = t.Prove(r);
        corsa.tipo = TipoLettura;
        double totale = 0;
        for (const QString& g : gruppi) {
            Prova p;
            p.stimolo = g;
            p.risposta = true;
            p.tempoMs = std::round(2600 - 350 * passo + 500 * caso());
            totale += *p.tempoMs;
            corsa.prove.push_back(p);
        }
        // For a reading, column 2 holds the total time in whole seconds, cut and not rounded. It
        // is known only after the loop, which is why NuovaRiga got an empty cell there. Columns 5
        // and 6 are not written, as in the fixture's readings.
        t(r, 2) = QString::number(static_cast<int>(totale / 1000));
        t(r, 7) = "sì";
    };
    // Letter runs fall on days 0, 5, ... 65; group runs on the day after those of j = 2, 7 and 12;
    // readings two days after those of j = 3, 7 and 11, with steps 0, 1 and 2. That makes 14 + 3 +
    // 3 = 20 runs on twenty different days, added in date order.
    for (int j = 0; j < 14; ++j) {
        riconoscimento(5 * j, j, "b-d.es1", TipoLettere, "b", "d");
        if (j % 5 == 2) riconoscimento(5 * j + 1, j, "il-li.es2", TipoGruppi, "il", "li");
        if (j % 4 == 3) lettura(5 * j + 2, j / 4);
    }
    return t;
}

} // namespace

class TestAndamento : public QObject {
    Q_OBJECT
private slots:
    void tabelle_dalRegistroEDalReport_data();
    void tabelle_dalRegistroEDalReport();
    void lettura_contoDelReportEGruppiLetti();
    void tipoDelRecordSenzaProve_data();
    void tipoDelRecordSenzaProve();
    void pagina_dalMenuDelVisualizzatore_graficoCsvEPdf();
    // A pupil's twenty runs; the picture of the page for the guide when LUMETRA_SCREENSHOTS_DIR
    // names a folder.
    void ventiCorse_taccheSulleEsecuzioniEImmagineDellaGuida();
};

void TestAndamento::tabelle_dalRegistroEDalReport_data() {
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QList<QStringList>>("righe");
    QTest::newRow("lettere")
        << TipoLettere
        << QList<QStringList>{QStringList{"1", "01/12/2026 09:00:00", "vecchio.es1", "sì", "12", "5"} + Vuote,
                              {"2", "10/12/2026 09:00:00", "prova.es1", "sì", "1", "2", "1", "1", "1", "1",
                               "50,0", "50,0", "0,00", "350", "350"}};
    QTest::newRow("gruppi") << TipoGruppi
                            << QList<QStringList>{QStringList{"1", "02/12/2026 08:00:00", "Casuale - il li",
                                                              "no", "8", "3"} +
                                                  Vuote};
    QTest::newRow("lettura") << TipoLettura
                             // The report's count (the dividers) beside the groups read; the syllables and
                             // words of the groups read (il ca-ne, cor-re, for-te) where the log has them.
                             << QList<QStringList>{{"1", "03/12/2026 10:00:00", "lungo.es3", "sì", "4", "5",
                                                    "75", "", "", "", "", "15,00"},
                                                   {"2", "05/12/2026 10:00:00", "testo.es3", "sì", "2", "3",
                                                    "4,5", "7", "1,56", "4", "53,3", "1,50"}};
}

void TestAndamento::tabelle_dalRegistroEDalReport() {
    QFETCH(QString, tipo);
    QFETCH(QList<QStringList>, righe);
    Lettura::Sillabatore italiano;
    QVERIFY(italiano.Carica(QStringLiteral("/usr/share/hyphen/hyph_it_IT.dic")));
    const auto corse = Andamento::Corse(Righe(), RegistroProve::LeggiProveDa(Log), &italiano);
    QCOMPARE(corse.size(), size_t(5));
    QCOMPARE(Andamento::TabellaDi(corse, tipo).righe, righe);
}

void TestAndamento::lettura_contoDelReportEGruppiLetti() {
    // A text of 27 groups (26 dividers) read whole before the log, and read again but left
    // after 3 groups: the report's 26 stays as it is, the groups read are named apart.
    std::vector<RigaAttivita> report(2);
    report[0] = {"01/12/2026 09:00:00", "ventisette.es3", "29", "arial 36", "26", "", "", "sì"};
    report[1] = {"02/12/2026 09:00:00", "ventisette.es3", "0", "arial 36", "26", "", "", "no"};
    const QByteArray log = "02/12/2026 09:00:00;ventisette.es3;lettura;1;Il;;sì;;1000;1;1\r\n"
                           "02/12/2026 09:00:00;ventisette.es3;lettura;2;so;;sì;;1500;1;\r\n"
                           "02/12/2026 09:00:00;ventisette.es3;lettura;3;le;;sì;;1500;1;\r\n";
    const auto corse = Andamento::Corse(report, RegistroProve::LeggiProveDa(log));
    const Andamento::Tabella t = Andamento::TabellaDi(corse, TipoLettura);
    QCOMPARE(t.titoli.mid(4, 2), (QStringList{"Stimoli presentati", "Gruppi letti"}));
    QCOMPARE(t.righe[0].mid(4, 2), (QStringList{"26", "27"}));
    QCOMPARE(t.righe[1].mid(4, 2), (QStringList{"26", "3"}));
    QCOMPARE(Andamento::RigaSemplice(corse[0]), "27 gruppi in 29 s");
    // A word is not known in a text divided into syllables: no words per minute.
    QCOMPARE(Andamento::RigaSemplice(corse[1]),
             "Lettura non finita: 3 sillabe in 4 s: 0,8 sillabe al secondo");
}

// The extension decides first, in upper or lower case. Generated names have none and are told
// apart by what follows "Casuale - ". For any other name the counts decide: present for letters,
// empty for a reading.
void TestAndamento::tipoDelRecordSenzaProve_data() {
    QTest::addColumn<QString>("esercizio");
    QTest::addColumn<QString>("corretti");
    QTest::addColumn<QString>("tipo");
    QTest::newRow(".es1") << "a.ES1"
                          << "3" << TipoLettere;
    QTest::newRow(".es2") << "a.es2"
                          << "3" << TipoGruppi;
    QTest::newRow(".es3") << "a.es3"
                          << "" << TipoLettura;
    QTest::newRow("casuale di lettere") << "Casuale - b d"
                                        << "3" << TipoLettere;
    QTest::newRow("casuale di gruppi") << "Casuale - il li"
                                       << "3" << TipoGruppi;
    QTest::newRow("altro nome, contato") << "esercizio"
                                         << "3" << TipoLettere;
    QTest::newRow("altro nome, senza conti") << "esercizio"
                                             << "" << TipoLettura;
}

void TestAndamento::tipoDelRecordSenzaProve() {
    QFETCH(QString, esercizio);
    QFETCH(QString, corretti);
    QFETCH(QString, tipo);
    // Only the name and the two counts are filled in; corretti goes into both count cells, so an
    // empty one means a record with no counts at all.
    RigaAttivita r;
    r[1] = esercizio;
    r[5] = corretti;
    r[6] = corretti;
    QCOMPARE(Andamento::TipoDelRecord(r), tipo);
}

void TestAndamento::pagina_dalMenuDelVisualizzatore_graficoCsvEPdf() {
    Ambiente amb;
    amb.CreaAlbero();
    amb.stato->NomeUtente = "Mario";
    auto stampante = std::make_shared<StampanteFinta>(amb.dati.path());
    amb.stato->servizi.stampante = stampante;
    QByteArray report;
    for (const QStringList& r : Record)
        for (const QString& cella : r)
            report += Testo::AWindows1252(cella) + "\r\n";
    ScriviFile(Cartelle::CartellaReport() + "Mario.rpt", report);
    ScriviFile(Cartelle::CartellaReport() + "mario.PROVE.csv", Log);

    QPointer<FormReport> f = qobject_cast<FormReport*>(amb.stato->navigatore().Mostra(Schermata::Report));
    QCoreApplication::processEvents();
    QVERIFY(f);
    QCOMPARE(f->mnuAndamento->text(), QStringLiteral("Andamento"));
    f->mnuAndamento->trigger();
    auto* a = f->findChild<FormAndamento*>();
    QVERIFY(a);
    QVERIFY(a->isVisible());
    QCOMPARE(a->Tipi(), (QStringList{TipoLettere, TipoGruppi, TipoLettura}));
    QCOMPARE(a->Schede->tabText(2), QStringLiteral("Lettura"));
    GrigliaAndamento* g = a->Griglia(0);
    QCOMPARE(g->Rows(), 3);
    QCOMPARE(g->TextMatrix(0, 13), QStringLiteral("TR mediano (ms)"));
    QCOMPARE(g->TextMatrix(2, 13), QStringLiteral("350"));
    QCOMPARE(g->item(1, 12)->text(), QStringLiteral("350")); // as shown on the screen
    QCOMPARE(g->TextMatrix(1, 4), QStringLiteral("12"));
    QVERIFY(g->TextMatrix(1, 13).isEmpty());

    // First the plain lines a parent reads, one per run in date order.
    QCOMPARE(a->InBreve(0)->count(), 2);
    QCOMPARE(a->InBreve(0)->item(0)->text(), "1. 01/12/2026 09:00:00, vecchio.es1: 12 trovate, 5 errori");
    QCOMPARE(a->InBreve(0)->item(1)->text(), "2. 10/12/2026 09:00:00, prova.es1: 1 su 2 trovate, 2 errori");
    QCOMPARE(a->InBreve(1)->item(0)->text(),
             "1. 02/12/2026 08:00:00, Casuale - il li: 8 trovati, 3 errori (non finito)");
    QCOMPARE(a->InBreve(2)->item(0)->text(), "1. 03/12/2026 10:00:00, lungo.es3: 5 gruppi in 75 s");
    QCOMPARE(
        a->InBreve(2)->item(1)->text(),
        "2. 05/12/2026 10:00:00, testo.es3: 7 sillabe in 5 s: 1,6 sillabe al secondo, 53 parole al minuto");
    // Every column of the specialist's table says what it means.
    for (int c = 0; c < g->columnCount(); ++c)
        QVERIFY2(!g->horizontalHeaderItem(c)->toolTip().isEmpty(),
                 qPrintable(g->horizontalHeaderItem(c)->text()));

#ifdef LUMETRA_CON_GRAFICI
    // One unit per chart: the shares of hits and false alarms, apart from the reaction times.
    const QList<QWidget*> grafici = a->Grafici(0);
    QCOMPARE(grafici.size(), 2);
    for (QWidget* w : grafici)
        QCOMPARE(qobject_cast<QChartView*>(w)->chart()->axes(Qt::Vertical).size(), 1);
    const auto serie = qobject_cast<QChartView*>(grafici[0])->chart()->series();
    QCOMPARE(serie.size(), 2);
    // Only the run with answers has rates and times: one point each, at its place in date order.
    QCOMPARE(qobject_cast<QLineSeries*>(serie[0])->points(), (QList<QPointF>{{2, 50}}));
    QCOMPARE(qobject_cast<QLineSeries*>(serie[1])->points(), (QList<QPointF>{{2, 50}}));
    const auto tempi = qobject_cast<QChartView*>(grafici[1])->chart()->series();
    QCOMPARE(qobject_cast<QLineSeries*>(tempi[0])->points(), (QList<QPointF>{{2, 350}}));
    auto* lettura = qobject_cast<QChartView*>(a->Grafico(2));
    QCOMPARE(qobject_cast<QLineSeries*>(lettura->chart()->series()[0])->points(),
             (QList<QPointF>{{2, 7 / 4.5}}));
#endif

    // The page shown goes to CSV and to PDF.
    a->Schede->setCurrentIndex(2);
    const QString csv = amb.dati.filePath("andamento.csv");
    stampante->salvataggi = {csv};
    a->EsportaCsv->click();
    QVERIFY(stampante->nomiProposti.last().startsWith("Andamento Mario lettura "));
    QCOMPARE(
        LeggiFile(csv),
        QByteArray("\xEF\xBB\xBF"
                   "N.;Data;Esercizio;Completato;Stimoli presentati;Gruppi letti;Secondi;Sillabe;Sillabe al "
                   "secondo;Parole;Parole al minuto;Secondi per gruppo\r\n"
                   "1;03/12/2026 10:00:00;lungo.es3;sì;4;5;75;;;;;15,00\r\n"
                   "2;05/12/2026 10:00:00;testo.es3;sì;2;3;4,5;7;1,56;4;53,3;1,50\r\n"));
    const QString pdf = amb.dati.filePath("andamento.pdf");
    stampante->salvataggi = {pdf};
    a->EsportaPdf->click();
    SERVONO_STRUMENTI_PDF();
    const QString testo = TestoPdf(pdf);
    QVERIFY2(testo.contains("Mario – andamento, lettura") && testo.contains("Sillabe al secondo") &&
                 testo.contains("lungo.es3") && testo.contains("53,3"),
             qPrintable(testo));
    QCOMPARE(amb.messaggi->Testi().last(), "L'andamento è stato salvato nel file " + pdf);

    a->Chiudi->click();
    QTRY_VERIFY(!f->findChild<FormAndamento*>());
    f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestAndamento::ventiCorse_taccheSulleEsecuzioniEImmagineDellaGuida() {
    Ambiente amb;
    amb.CreaAlbero();
    amb.stato->NomeUtente = "Mario";
    amb.stato->EserciziEseguiti = VentiCorse();
    QCOMPARE(amb.stato->EserciziEseguiti.NumeroEsercizi, 20);
    QVERIFY(Report::SalvaDati(amb.stato->NomeUtente, amb.stato->EserciziEseguiti));
    amb.stato->EserciziEseguiti = TabellaAttivita();

    QPointer<FormReport> f = qobject_cast<FormReport*>(amb.stato->navigatore().Mostra(Schermata::Report));
    QVERIFY(f);
    f->mnuAndamento->trigger();
    auto* a = f->findChild<FormAndamento*>();
    QVERIFY(a);
    QCOMPARE(a->Tipi(), (QStringList{TipoLettere, TipoGruppi, TipoLettura}));
    const QList<int> perTipo{14, 3, 3};
    for (int i = 0; i < 3; ++i)
        QCOMPARE(a->Griglia(i)->Rows(), perTipo[i] + 1);
    for (const Andamento::Corsa& c : a->Corse())
        QVERIFY(c.conProve);
    QCOMPARE(a->Griglia(0)->TextMatrix(1, 10), QStringLiteral("42,9")); // 3 of 7 targets

#ifdef LUMETRA_CON_GRAFICI
    // Every run is a point at its number, and the ticks of the runs' axis fall on whole runs
    // (the labels are whole numbers), about ten at most.
    for (int i = 0; i < 3; ++i) {
        QChart* grafico = qobject_cast<QChartView*>(a->Grafico(i))->chart();
        auto* asse = qobject_cast<QValueAxis*>(grafico->axes(Qt::Horizontal).value(0));
        QVERIFY(asse);
        QCOMPARE(asse->min(), 1.0);
        QCOMPARE(asse->max(), double(perTipo[i]));
        QCOMPARE(asse->tickType(), QValueAxis::TicksDynamic);
        QCOMPARE(asse->tickAnchor(), 1.0);
        QVERIFY(asse->tickInterval() >= 1 && asse->tickInterval() == std::floor(asse->tickInterval()));
        QVERIFY((asse->max() - asse->min()) / asse->tickInterval() <= 10);
        const auto punti = qobject_cast<QLineSeries*>(grafico->series()[0])->points();
        QCOMPARE(punti.size(), perTipo[i]);
        for (int k = 0; k < punti.size(); ++k)
            QCOMPARE(punti[k].x(), double(k + 1));
    }
    auto* colpiti =
        qobject_cast<QLineSeries*>(qobject_cast<QChartView*>(a->Grafico(0))->chart()->series()[0]);
    QCOMPARE(colpiti->points()[0].y(), 300.0 / 7);
#endif

    // The picture for the guide: the letters' page of a 1280x800 screen (README).
    const QString cartella = qEnvironmentVariable("LUMETRA_SCREENSHOTS_DIR");
    if (!cartella.isEmpty()) {
        a->Schede->setCurrentIndex(0);
        QTest::qWait(300);
        QVERIFY(a->grab().save(cartella + "/andamento.png"));
    }

    // The page shown goes to the printer after its question, all fourteen runs; without a
    // printer the page says so.
    auto stampante = std::make_shared<StampanteFinta>(amb.dati.path());
    amb.stato->servizi.stampante = stampante;
    a->Schede->setCurrentIndex(0);
    amb.messaggi->risposte = {RispostaMessaggio::Si};
    a->Stampa->click();
    QCOMPARE(amb.messaggi->Testi().last(), QStringLiteral("Avvio la stampa?"));
    QCOMPARE(stampante->stampe.size(), 1);
    SERVONO_STRUMENTI_PDF();
    const QString testo = TestoPdf(stampante->stampe[0]);
    QVERIFY2(testo.contains("Mario – andamento, lettere") && testo.contains("05/12/2026 09:00:00") &&
                 !testo.contains("lumaca.es3"),
             qPrintable(testo));
    // All fifteen columns fit the sheet: no title and no figure is shortened.
    GrigliaAndamento* lettere = a->Griglia(0);
    for (int r : {0, 1})
        for (int c = 1; c < lettere->Cols(); ++c)
            QVERIFY2(testo.contains(lettere->TextMatrix(r, c)),
                     qPrintable(lettere->TextMatrix(r, c) + "\n" + testo));
    QVERIFY(!testo.contains(u'…'));
    stampante->nessuna = true;
    amb.messaggi->risposte = {RispostaMessaggio::Si};
    a->Stampa->click();
    QCOMPARE(amb.messaggi->Testi().last(),
             QStringLiteral("Non è installata nessuna stampante: puoi esportare in PDF."));
    QCOMPARE(stampante->stampe.size(), 1);
    a->Chiudi->click();
    f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QTEST_MAIN(TestAndamento)
#include "tst_andamento.moc"
