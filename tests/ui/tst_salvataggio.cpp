// A save that fails says which file and why, offers to try again, and keeps the data until it
// succeeds or the user gives up.
#include "core/Cartelle.h"
#include "records/RegistroProve.h"
#include "records/Report.h"
#include "report/FormReport.h"
#include "settings/FormConfigura.h"
#include "support/SchermiDiProva.h"
#include "support/TestSupport.h"
#include "ui/Navigatore.h"
#include "ui/Salvataggio.h"

#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>
#include <optional>

namespace {

QString FileReport() {
    return Cartelle::CartellaReport() + "_predefinito.rpt";
}

void DueRun(TabellaAttivita& t) {
    for (int n = 1; n <= 2; ++n) {
        const int r =
            t.NuovaRiga("22/12/2026 10:0" + QString::number(n) + ":00", "prova.es1", "6", "arial 36", "20");
        t(r, 7) = "no";
    }
}

} // namespace

class TestSalvataggio : public QObject {
    Q_OBJECT
private slots:
    void report_cartellaAlPostoDelFile_riprovaSalvaIRecordDellaVisita();
    void report_limiteDiDimensione_annullaLasciaIlFileComEra();
    void profilo_dallaSchermataImpostazioni();
    void registroRisposte_fallitoDettoERiprovatoSenzaRipetereIlResoconto();
    void recordCompletato_dettoUnaVoltaDalResoconto();
};

void TestSalvataggio::report_cartellaAlPostoDelFile_riprovaSalvaIRecordDellaVisita() {
    Ambiente amb;
    amb.CreaAlbero();
    DueRun(amb.stato->EserciziEseguiti);
    const QByteArray attesi = Report::ComponiRecord(amb.stato->EserciziEseguiti);
    QVERIFY(QDir().mkpath(FileReport()));
    amb.messaggi->risposte = {RispostaMessaggio::Riprova};
    amb.messaggi->durante = [&](const MessaggioMostrato&) {
        // While the question is open the menu's activation empties the table, and the teacher
        // takes the folder away.
        amb.stato->EserciziEseguiti.AzzeraEserciziEseguiti();
        amb.stato->EserciziEseguiti.NumeroEsercizi = 0;
        QVERIFY(QDir().rmdir(FileReport()));
    };
    QVERIFY(Salvataggio::SalvaReport(*amb.stato, nullptr));
    QCOMPARE(amb.messaggi->mostrati.size(), 1);
    const MessaggioMostrato& m = amb.messaggi->mostrati.first();
    QCOMPARE(m.pulsanti, PulsantiMessaggio::RiprovaAnnulla);
    QCOMPARE(m.icona, IconaMessaggio::Esclamazione);
    QVERIFY2(m.testo.contains(QDir::toNativeSeparators(FileReport())), qPrintable(m.testo));
    QVERIFY2(m.testo.contains(QString::fromUtf8("al posto del file c'è una cartella")), qPrintable(m.testo));
    QVERIFY(m.testo.contains("_predefinito"));
    QCOMPARE(LeggiFile(FileReport()), attesi);
}

void TestSalvataggio::report_limiteDiDimensione_annullaLasciaIlFileComEra() {
    RICHIEDE_LIMITE_SCRITTURA();
    Ambiente amb;
    amb.CreaAlbero();
    const QByteArray prima = "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh\r\n";
    ScriviFile(FileReport(), prima);
    DueRun(amb.stato->EserciziEseguiti);
    std::optional<LimiteScrittura> limite(std::in_place, prima.size() + 20);
    // Riprova while the limit holds fails again; then the user gives up.
    amb.messaggi->risposte = {RispostaMessaggio::Riprova, RispostaMessaggio::Annulla};
    QVERIFY(!Salvataggio::SalvaReport(*amb.stato, nullptr));
    limite.reset();
    QCOMPARE(amb.messaggi->mostrati.size(), 2);
    QVERIFY2(amb.messaggi->mostrati.last().testo.contains("dimensione massima"),
             qPrintable(amb.messaggi->mostrati.last().testo));
    QCOMPARE(LeggiFile(FileReport()), prima);
}

void TestSalvataggio::profilo_dallaSchermataImpostazioni() {
    Ambiente amb;
    amb.CreaAlbero();
    int menu = 0;
    ContaSchermata(*amb.stato, Schermata::Menu, menu);
    const QByteArray due = Report::ComponiRecord(amb.stato->EserciziEseguiti);
    auto f = ApriSchermo<FormConfigura>(*amb.stato);
    f->OptionUtente[2]->click();
    f->TextNuovoUtente->setText("Luca");
    amb.stato->ProfiloUtente.Velocita = 11;
    const QString luca = Cartelle::CartellaUtenti() + "Luca.ini";
    // A folder stands where the new pupil's file would go; it is taken away during the question.
    QVERIFY(QDir().mkpath(luca));
    amb.messaggi->risposte = {RispostaMessaggio::Riprova};
    amb.messaggi->durante = [&](const MessaggioMostrato&) { QDir().rmdir(luca); };
    f->mnuEsci->trigger();
    QCOMPARE(amb.messaggi->mostrati.size(), 1);
    QVERIFY(amb.messaggi->mostrati.first().testo.contains(QDir::toNativeSeparators(luca)));
    QVERIFY(amb.messaggi->mostrati.first().testo.contains("Luca"));
    QCOMPARE(menu, 1);
    ProfiloUtente letto;
    PerIni::CaricaProfilo(letto, luca);
    QCOMPARE(letto.Velocita, 11);

    // No users folder at all: the reason says so; giving up still goes back to the menu.
    Ambiente amb2;
    amb2.CreaAlbero();
    int menu2 = 0;
    ContaSchermata(*amb2.stato, Schermata::Menu, menu2);
    QVERIFY(QDir(Cartelle::CartellaUtenti()).removeRecursively());
    auto g = ApriSchermo<FormConfigura>(*amb2.stato);
    amb2.messaggi->risposte = {RispostaMessaggio::Annulla};
    g->mnuEsci->trigger();
    QCOMPARE(amb2.messaggi->mostrati.size(), 1);
    QVERIFY2(amb2.messaggi->mostrati.first().testo.contains("non esiste"),
             qPrintable(amb2.messaggi->mostrati.first().testo));
    QCOMPARE(menu2, 1);
}

void TestSalvataggio::registroRisposte_fallitoDettoERiprovatoSenzaRipetereIlResoconto() {
    Ambiente amb;
    amb.CreaAlbero();
    TabellaAttivita& t = amb.stato->EserciziEseguiti;
    DueRun(t);
    t.Prove(1).tipo = TipoLettere;
    t.Prove(1).prove.push_back({QStringLiteral("b"), true, true, EsitoProva::Colpito, 420.0, 0});
    const QByteArray attesi = Report::ComponiRecord(t);
    const QString log = RegistroProve::PercorsoProve("_predefinito");
    // The report can be written, the per-answer log beside it cannot.
    QVERIFY(QDir().mkpath(log));
    amb.messaggi->risposte = {RispostaMessaggio::Riprova, RispostaMessaggio::Annulla};
    int domande = 0;
    amb.messaggi->durante = [&](const MessaggioMostrato&) {
        if (++domande == 2) QVERIFY(QDir().rmdir(log));
    };
    // Given up the first time: told, the records stay saved once.
    QVERIFY(!Salvataggio::SalvaReport(*amb.stato, nullptr));
    QCOMPARE(amb.messaggi->mostrati.size(), 2);
    for (const MessaggioMostrato& m : amb.messaggi->mostrati) {
        QCOMPARE(m.pulsanti, PulsantiMessaggio::RiprovaAnnulla);
        QVERIFY2(m.testo.contains(QDir::toNativeSeparators(log)) && m.testo.contains("risposte"),
                 qPrintable(m.testo));
    }
    QCOMPARE(LeggiFile(FileReport()), attesi);

    // The next visit: the folder went during the question, Riprova writes the answers, and
    // the report holds each visit's records once.
    amb.messaggi->mostrati.clear();
    domande = 1;
    QVERIFY(QDir().mkpath(log));
    amb.messaggi->risposte = {RispostaMessaggio::Riprova};
    QVERIFY(Salvataggio::SalvaReport(*amb.stato, nullptr));
    QCOMPARE(amb.messaggi->mostrati.size(), 1);
    QCOMPARE(LeggiFile(FileReport()), attesi + attesi);
    QCOMPARE(RegistroProve::LeggiProve(log).size(), size_t(1));
}

void TestSalvataggio::recordCompletato_dettoUnaVoltaDalResoconto() {
    Ambiente amb;
    amb.CreaAlbero();
    // A record cut inside its third line by a save that never ended.
    const QByteArray cut = "22/12/2026 09:00:00\r\nprova.es1\r\n6";
    ScriviFile(FileReport(), cut);
    DueRun(amb.stato->EserciziEseguiti);
    QVERIFY(Salvataggio::SalvaReport(*amb.stato, nullptr));
    QVERIFY(amb.messaggi->mostrati.isEmpty()); // the pupil leaving the exercise is not told
    QVERIFY(LeggiFile(FileReport()).startsWith(cut + "\r\n\r\n\r\n\r\n\r\n\r\n22/12/2026 10:01:00"));
    // Another pupil's report says nothing; this one's says it once.
    int menu = 0;
    ContaSchermata(*amb.stato, Schermata::Menu, menu);
    const QByteArray due = Report::ComponiRecord(amb.stato->EserciziEseguiti);
    for (const QString& nome :
         {QStringLiteral("Altro"), QStringLiteral("_PREDEFINITO"), QStringLiteral("_predefinito")}) {
        ScriviFile(Report::PercorsoReport(nome), due);
        amb.stato->NomeUtente = nome;
        QPointer<FormReport> f = qobject_cast<FormReport*>(amb.stato->navigatore().Mostra(Schermata::Report));
        QVERIFY(f);
        QTRY_COMPARE(f->MSFlexGrid1->Rows(), 3);
        f->mnuEsci_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QCOMPARE(menu, 3);
    QCOMPARE(amb.messaggi->mostrati.size(), 1);
    QVERIFY2(amb.messaggi->mostrati.first().testo.contains("solo in parte") &&
                 amb.messaggi->mostrati.first().testo.contains("_PREDEFINITO"),
             qPrintable(amb.messaggi->mostrati.first().testo));
}

QTEST_MAIN(TestSalvataggio)
#include "tst_salvataggio.moc"
