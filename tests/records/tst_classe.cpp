// The class at a glance: a folder of pupils made here (one with a history in the report and the
// per-answer log, one with a damaged report, one whose report cannot be read, one with no
// report), read by the widget-free reader and shown, sorted, exported and opened by "Classe".
#include "core/Cartelle.h"
#include "platform/text/Sillabe.h"
#include "records/Classe.h"
#include "records/RegistroProve.h"
#include "records/Report.h"
#include "report/FormAndamento.h"
#include "report/FormClasse.h"
#include "report/FormReport.h"
#include "support/StampanteFinta.h"
#include "support/TestSupport.h"
#include "ui/Navigatore.h"

#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

namespace {

const QDate Oggi(2026, 12, 22); // a Tuesday: the week began on Monday the 21st

// Anna's history as the exercise screens save it: a letter run before the log, five letter runs
// whose hits rise (2, 3, 3, 4, 4 of 4 targets, one false alarm in the first), two readings of
// "Il#so#le" that get quicker (3 s, then 2 s).
TabellaAttivita StoriaDiAnna() {
    TabellaAttivita t;
    t.NuovaRiga("01/12/2026 09:00:00", "b-d.es1", "6", "arial 36", "8");
    t(1, 5) = "6";
    t(1, 6) = "2";
    t(1, 7) = "sì";
    const int colpiti[] = {2, 3, 3, 4, 4};
    for (int i = 0; i < 5; ++i) {
        const int r =
            t.NuovaRiga(QStringLiteral("%1/12/2026 09:00:00").arg(10 + i), "b-d.es1", "6", "arial 36", "8");
        ProveCorsa& corsa = t.Prove(r);
        corsa.tipo = TipoLettere;
        int errori = 0;
        for (int k = 0; k < 8; ++k) {
            const bool bersaglio = k < 4;
            EsitoProva e = EsitoProva::CorrettoRifiuto;
            if (bersaglio) e = k < colpiti[i] ? EsitoProva::Colpito : EsitoProva::Mancato;
            if (i == 0 && k == 7) e = EsitoProva::FalsoAllarme;
            errori += e == EsitoProva::Mancato || e == EsitoProva::FalsoAllarme;
            corsa.prove.push_back({bersaglio ? "b" : "d", bersaglio,
                                   e == EsitoProva::Colpito || e == EsitoProva::FalsoAllarme, e,
                                   e == EsitoProva::Colpito ? std::optional<double>(400) : std::nullopt, 0});
        }
        t(r, 5) = QString::number(colpiti[i]);
        t(r, 6) = QString::number(errori);
        t(r, 7) = "sì";
    }
    const double tempi[2][3] = {{1000, 1000, 1000}, {800, 600, 600}};
    for (int i = 0; i < 2; ++i) {
        const int r = t.NuovaRiga(QStringLiteral("%1/12/2026 10:00:00").arg(21 + i), "1_sole_sill.es3", "0",
                                  "arial 36", "2");
        ProveCorsa& corsa = t.Prove(r);
        corsa.tipo = TipoLettura;
        for (int k = 0; k < 3; ++k)
            corsa.prove.push_back(
                {QStringList{"Il", "so", "le"}[k], false, true, EsitoProva::Nessuno, tempi[i][k], 0});
        t(r, 2) = QString::number(int(std::accumulate(tempi[i], tempi[i] + 3, 0.0) / 1000));
        t(r, 7) = "sì";
    }
    return t;
}

QByteArray Record(const QStringList& celle) {
    QByteArray b;
    for (const QString& c : celle)
        b += c.toLatin1() + "\r\n";
    return b;
}

} // namespace

class TestClasse : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup() { amb_.reset(); }
    void alunni_soloIProfiliDegliAlunni();
    void righe_settimanaUltimiERisultati();
    void righe_reportDanneggiatoIlleggibileOAssente();
    void finestra_ordinaApreEsporta();

private:
    std::unique_ptr<Ambiente> amb_;
    Lettura::Sillabatore italiano_;
};

void TestClasse::initTestCase() {
    QVERIFY2(italiano_.Carica(QStringLiteral("/usr/share/hyphen/hyph_it_IT.dic")),
             "hyphen-it is not installed");
}

void TestClasse::init() {
    amb_ = std::make_unique<Ambiente>();
    amb_->CreaAlbero();
    amb_->orologio->adesso = QDateTime(Oggi, QTime(12, 0));
    const QString utenti = Cartelle::CartellaUtenti(), report = Cartelle::CartellaReport();
    for (const char* nome :
         {"_predefinito.ini", "Anna.ini", "Anna.opzioni.ini", "bruno.ini", "Carla.ini", "Dario.ini"})
        ScriviFile(utenti + nome, "");
    const TabellaAttivita anna = StoriaDiAnna();
    ScriviFile(report + "Anna.rpt", Report::ComponiRecord(anna));
    ScriviFile(report + "Anna.prove.csv", "\xEF\xBB\xBF" + RegistroProve::Intestazione().toUtf8() + "\r\n" +
                                              RegistroProve::ComponiRighe(anna, &italiano_));
    // Bruno's report: a good record, eight lines of rubbish, then a record cut short.
    ScriviFile(report + "BRUNO.rpt",
               Record({"20/12/2026 09:00:00", "p-q.es1", "6", "arial 36", "10", "7", "1", "sì"}) +
                   QByteArray("\x01\x02\x00rotto\r\n", 10) + Record({"?", "", "", "", "", "", "boh"}) +
                   Record({"22/12/2026 08:00:00", "p-q.es1", "6"}).chopped(2));
    // Dario's report is a folder: it cannot be read.
    QDir().mkpath(report + "Dario.rpt");
}

void TestClasse::alunni_soloIProfiliDegliAlunni() {
    QCOMPARE(Classe::NomiAlunni(Cartelle::CartellaUtenti()),
             (QStringList{"Anna", "bruno", "Carla", "Dario"}));
}

void TestClasse::righe_settimanaUltimiERisultati() {
    const Classe::Alunno a = Classe::LeggiAlunno("Anna", Oggi, &italiano_);
    QCOMPARE(a.nota, QString());
    QCOMPARE(a.totale, 8);
    QCOMPARE(a.settimana, 2);
    QCOMPARE(a.ultima, QDateTime(Oggi, QTime(10, 0)));
    const Classe::UltimiDelTipo& lettere = a.tipi[0];
    QCOMPARE(lettere.esecuzioni, 6);
    // Hits of the targets shown; errors (here a miss) of the stimuli shown.
    QCOMPARE(lettere.ultimo, "4 su 4 trovate (100 %), 0 errori (0 %)");
    QCOMPARE(lettere.ultimiCinque, (std::vector<double>{50, 75, 75, 100, 100}));
    QCOMPARE(lettere.Tendenza(), "↑ 50 · 75 · 75 · 100 · 100 %");
    QCOMPARE(a.tipi[1].esecuzioni, 0);
    QVERIFY(a.tipi[1].Tendenza().isEmpty());
    const Classe::UltimiDelTipo& lettura = a.tipi[2];
    QCOMPARE(lettura.ultimo, "3 sillabe in 2 s: 1,5 sillabe al secondo");
    QCOMPARE(lettura.ultimiCinque, (std::vector<double>{1.0, 1.5}));
    QCOMPARE(lettura.Tendenza(), "↑ 1,0 · 1,5 sill./s");

    // The first of the five: two targets missed and a false alarm out of eight stimuli.
    QByteArray report, log;
    report = LeggiFile(Cartelle::CartellaReport() + "Anna.rpt");
    log = LeggiFile(Cartelle::CartellaReport() + "Anna.prove.csv");
    const qsizetype fine = report.indexOf("11/12/2026");
    const Classe::Alunno prima = Classe::AlunnoDa("Anna", report.left(fine), log, Oggi, &italiano_);
    QCOMPARE(prima.totale, 2);
    QCOMPARE(prima.settimana, 0);
    QCOMPARE(prima.tipi[0].ultimo, "2 su 4 trovate (50 %), 3 errori (38 %)");
    // Without the log only the report's counts are known.
    const Classe::Alunno senzaLog =
        Classe::AlunnoDa("Anna", report.left(fine), std::nullopt, Oggi, &italiano_);
    QCOMPARE(senzaLog.tipi[0].ultimo, "2 trovate, 3 errori (38 %)");
    QVERIFY(senzaLog.tipi[0].ultimiCinque.empty());
}

void TestClasse::righe_reportDanneggiatoIlleggibileOAssente() {
    const std::vector<Classe::Alunno> classe =
        Classe::LeggiClasse(Cartelle::CartellaUtenti(), Oggi, &italiano_);
    QCOMPARE(classe.size(), size_t(4));
    const Classe::Alunno& bruno = classe[1];
    QCOMPARE(bruno.totale, 1);
    QCOMPARE(bruno.tipi[0].ultimo, "7 trovate, 1 errore (10 %)");
    QCOMPARE(bruno.nota, "L'ultimo record è incompleto; 2 record illeggibili");
    QCOMPARE(classe[2].nome, "Carla");
    QCOMPARE(classe[2].totale, 0);
    QCOMPARE(classe[2].nota, "Nessun esercizio registrato");
    QCOMPARE(classe[3].nota, "Il resoconto non si può leggere");
    QCOMPARE(classe[0].totale, 8); // the others cost Anna nothing
}

void TestClasse::finestra_ordinaApreEsporta() {
    auto stampante = std::make_shared<StampanteFinta>(amb_->dati.path());
    amb_->stato->servizi.stampante = stampante;
    amb_->stato->NomeUtente = "Carla";
    QPointer<FormReport> f = qobject_cast<FormReport*>(amb_->stato->navigatore().Mostra(Schermata::Report));
    QCoreApplication::processEvents();
    QVERIFY(f);
    QCOMPARE(f->mnuClasse->text(), "Classe");
    f->mnuClasse->trigger();
    auto* c = f->findChild<FormClasse*>();
    QVERIFY(c && c->isVisible());
    GrigliaClasse* g = c->Griglia;
    QCOMPARE(g->rowCount(), 4);
    // Sorted by the runs in all, most first; by name, backwards; by the last run, latest first.
    g->sortByColumn(2, Qt::DescendingOrder);
    QCOMPARE(g->Alunno(0), "Anna");
    QCOMPARE(g->Alunno(1), "bruno");
    g->sortByColumn(0, Qt::DescendingOrder);
    QCOMPARE((QStringList{g->Alunno(0), g->Alunno(1), g->Alunno(2), g->Alunno(3)}),
             (QStringList{"Dario", "Carla", "bruno", "Anna"}));
    g->sortByColumn(3, Qt::DescendingOrder); // the last run's date
    QCOMPARE(g->Alunno(0), "Anna");
    QCOMPARE(g->Alunno(1), "bruno");

    // The CSV holds the rows in the order shown.
    const QString csv = amb_->dati.filePath("classe.csv");
    stampante->salvataggi = {csv};
    c->EsportaCsv->click();
    QVERIFY(stampante->nomiProposti.last().startsWith("Classe 2026-12-22"));
    const QList<QByteArray> righe = LeggiFile(csv).split('\n');
    QVERIFY(righe[0].startsWith(
        "\xEF\xBB\xBFN.;Alunno;Questa settimana;In tutto;Ultimo esercizio;Lettere: ultimo"));
    QVERIFY2(
        righe[1].startsWith("1;Anna;2;8;22/12/2026 10:00;4 su 4 trovate (100 %), 0 errori (0 %);↑ 50 · 75"),
        righe[1].constData());
    QVERIFY(righe[2].startsWith("2;bruno;"));
    QCOMPARE(amb_->messaggi->Testi().last(), "La classe è stata salvata nel file " + csv);

    // A row opens its pupil's progress (the double click and Enter activate the row).
    g->setCurrentCell(1, 0);
    g->setFocus();
    QTest::keyClick(g, Qt::Key_Return);
    auto* andamento = c->findChild<FormAndamento*>();
    QVERIFY(andamento && andamento->isVisible());
    QCOMPARE(andamento->Alunno(), "bruno");
    QCOMPARE(andamento->Label1->text(), "bruno");
    QVERIFY(andamento->Tipi().contains(TipoLettere));
}

QTEST_MAIN(TestClasse)
#include "tst_classe.moc"
