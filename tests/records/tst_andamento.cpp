// The "Andamento" page: figures of every run from a fixture report and its per-answer log,
// through the report viewer's menu, with the chart, the CSV and the PDF.
#include "app/Cartelle.h"
#include "app/Navigatore.h"
#include "platform/text/Testo.h"
#include "records/Andamento.h"
#include "records/FormAndamento.h"
#include "records/FormReport.h"
#include "support/StampanteFinta.h"
#include "support/TestSupport.h"

#include <QPointer>
#include <QPushButton>
#include <QtTest>

#ifdef LUMETRA_CON_GRAFICI
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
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

const QStringList Vuote(9);

} // namespace

class TestAndamento : public QObject {
    Q_OBJECT
private slots:
    void tabelle_dalRegistroEDalReport_data();
    void tabelle_dalRegistroEDalReport();
    void tipoDelRecordSenzaProve_data();
    void tipoDelRecordSenzaProve();
    void pagina_dalMenuDelVisualizzatore_graficoCsvEPdf();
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
    QTest::newRow("lettura")
        << TipoLettura
        << QList<QStringList>{{"1", "03/12/2026 10:00:00", "lungo.es3", "sì", "5", "75", "15,00", "4,0"},
                              {"2", "05/12/2026 10:00:00", "testo.es3", "sì", "3", "4,5", "1,50", "40,0"}};
}

void TestAndamento::tabelle_dalRegistroEDalReport() {
    QFETCH(QString, tipo);
    QFETCH(QList<QStringList>, righe);
    const auto corse = Andamento::Corse(Righe(), RegistroProve::LeggiProveDa(Log));
    QCOMPARE(corse.size(), size_t(5));
    QCOMPARE(Andamento::TabellaDi(corse, tipo).righe, righe);
}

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

#ifdef LUMETRA_CON_GRAFICI
    auto* vista = qobject_cast<QChartView*>(a->Grafico(0));
    QVERIFY(vista);
    const auto serie = vista->chart()->series();
    QCOMPARE(serie.size(), 3);
    // Only the run with answers has rates and times: one point each, at its place in date order.
    auto* colpiti = qobject_cast<QLineSeries*>(serie[0]);
    QCOMPARE(colpiti->points(), (QList<QPointF>{{2, 50}}));
    QCOMPARE(qobject_cast<QLineSeries*>(serie[2])->points(), (QList<QPointF>{{2, 350}}));
    auto* lettura = qobject_cast<QChartView*>(a->Grafico(2));
    QCOMPARE(qobject_cast<QLineSeries*>(lettura->chart()->series()[0])->points(),
             (QList<QPointF>{{1, 15}, {2, 1.5}}));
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
                   "N.;Data;Esercizio;Completato;Gruppi letti;Secondi;Secondi per gruppo;Gruppi al minuto\r\n"
                   "1;03/12/2026 10:00:00;lungo.es3;sì;5;75;15,00;4,0\r\n"
                   "2;05/12/2026 10:00:00;testo.es3;sì;3;4,5;1,50;40,0\r\n"));
    const QString pdf = amb.dati.filePath("andamento.pdf");
    stampante->salvataggi = {pdf};
    a->EsportaPdf->click();
    const QString testo = TestoPdf(pdf);
    QVERIFY2(testo.contains("Mario – andamento, lettura") && testo.contains("Gruppi al minuto") &&
                 testo.contains("lungo.es3") && testo.contains("40,0"),
             qPrintable(testo));
    QCOMPARE(amb.messaggi->Testi().last(), "L'andamento è stato salvato nel file " + pdf);

    a->Chiudi->click();
    QTRY_VERIFY(!f->findChild<FormAndamento*>());
    f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QTEST_MAIN(TestAndamento)
#include "tst_andamento.moc"
