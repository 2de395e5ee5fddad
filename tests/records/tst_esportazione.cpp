/*
 * Saves a pupil's report as CSV from the viewer's menu and checks the result at three levels:
 * single fields, the bytes of the file, and what a real spreadsheet makes of it. The window tests
 * write a report file, open the viewer on it, queue a save path in the fake printer and trigger
 * the menu action. They then read back the file and the messages shown. The path must be queued
 * before the trigger, because the export runs inside that call.
 */
#include "RecordDiProva.h"
#include "core/Cartelle.h"
#include "platform/text/Testo.h"
#include "report/Esportazione.h"
#include "report/FormReport.h"
#include "support/StampanteFinta.h"
#include "support/TestSupport.h"
#include "ui/Navigatore.h"

#include <QPointer>
#include <QProcess>
#include <QtTest>

namespace {

// Everything a window test needs, built anew by each test that uses it, so that files, queued
// paths and messages never carry over from one to the next.
struct Schermi {
    Ambiente amb;
    std::shared_ptr<StampanteFinta> stampante;
    Schermi() {
        amb.CreaAlbero();
        amb.stato->NomeUtente = "Mario";
        stampante = std::make_shared<StampanteFinta>(amb.dati.path());
        amb.stato->servizi.stampante = stampante;
        // A bare widget stands in for the menu screen, so the navigator can show that screen
        // without building the real one.
        amb.stato->navigatore().Registra(Schermata::Menu, [](StatoApplicazione&) { return new QWidget; });
    }
    ~Schermi() {
        if (QWidget* w = amb.stato->navigatore().Corrente()) w->close();
        // Closing may leave widgets waiting in deleteLater, and no event loop runs here to delete
        // them. They are deleted now, while amb still exists: members are destroyed only after
        // this body ends.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Writes the records as the pupil's report, one cell to a line in Windows-1252, then shows the
    // viewer. The file goes first so that it is there when the viewer looks for it. The result is
    // null if the screen shown is not a FormReport, so callers check it.
    QPointer<FormReport> Apri(const QList<QStringList>& record) {
        QByteArray byte;
        for (const QStringList& r : record)
            for (const QString& cella : r)
                byte += Testo::AWindows1252(cella) + "\r\n";
        ScriviFile(Cartelle::CartellaReport() + amb.stato->NomeUtente + ".rpt", byte);
        QPointer<FormReport> f = qobject_cast<FormReport*>(amb.stato->navigatore().Mostra(Schermata::Report));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return f;
    }
};

// Three runs with what a CSV must carry safely: accents, the separator, quotes, a name that a
// spreadsheet would take for a formula, an empty cell.
QList<QStringList> RecordCsv() {
    // Cells count from 0, without the run number that the CSV puts in front: cell 1 is the
    // exercise, 3 the font and 5 the correct answers, which become columns 2, 4 and 6 of a row.
    QList<QStringList> r = {Record(1), Record(2, "no"), Record(3)};
    r[0][1] = QString::fromUtf8("città e paesi.es3");
    r[1][1] = QString::fromUtf8("prova; \"seconda\" versione.es1");
    r[1][5] = QString();
    r[2][1] = "=1+1.es1";
    r[2][3] = "OpenDyslexic 28";
    return r;
}

} // namespace

class TestEsportazione : public QObject {
    Q_OBJECT
private slots:
    void campoCsv_data();
    void campoCsv();
    void csvDalVisore_unaRigaPerEsecuzione();
    void csv_annullaOErrore();
    void csv_siApreInLibreOfficeCalc();
};

// Quotes go around a field holding the separator, a quote or a line break, or starting with a
// space; inner quotes are doubled. An apostrophe goes before text that a spreadsheet could take
// for a formula.
void TestEsportazione::campoCsv_data() {
    QTest::addColumn<QString>("cella");
    QTest::addColumn<QString>("campo");
    QTest::newRow("semplice") << "Arial 24"
                              << "Arial 24";
    QTest::newRow("vuota") << QString() << QString();
    QTest::newRow("accenti") << QString::fromUtf8("sì") << QString::fromUtf8("sì");
    QTest::newRow("separatore") << "a;b"
                                << "\"a;b\"";
    QTest::newRow("virgolette") << "il \"primo\""
                                << "\"il \"\"primo\"\"\"";
    QTest::newRow("a capo") << "a\nb"
                            << "\"a\nb\"";
    QTest::newRow("spazio iniziale") << " es.es1"
                                     << "\" es.es1\"";
    QTest::newRow("formula") << "=1+1.es1"
                             << "'=1+1.es1";
    QTest::newRow("più") << "+39.es1"
                         << "'+39.es1";
    QTest::newRow("chiocciola") << "@a.es1"
                                << "'@a.es1";
    QTest::newRow("trattino") << "-prova.es1"
                              << "'-prova.es1";
    // A leading minus alone does not bring the apostrophe: "-3" is a number and stays as it is,
    // while "-prova.es1" above gets one.
    QTest::newRow("numero negativo") << "-3"
                                     << "-3";
    QTest::newRow("data") << "22/12/2026 10:30:00"
                          << "22/12/2026 10:30:00";
}

void TestEsportazione::campoCsv() {
    QFETCH(QString, cella);
    QFETCH(QString, campo);
    QCOMPARE(Esportazione::CampoCsv(cella), campo);
}

void TestEsportazione::csvDalVisore_unaRigaPerEsecuzione() {
    Schermi s;
    const QList<QStringList> record = RecordCsv();
    QPointer<FormReport> f = s.Apri(record);
    QVERIFY(f);
    // The chosen name has no extension; the message and the file read below show that the export
    // adds ".csv".
    const QString file = s.amb.dati.filePath("mario");
    s.stampante->salvataggi = {file};
    f->mnuEsportaCsv->trigger();
    QCOMPARE(s.stampante->nomiProposti, QStringList({"Resoconto Mario 2026-12-22.csv"}));
    QCOMPARE(s.stampante->cartelleProposte, QStringList({Esportazione::CartellaDocumenti()}));
    QCOMPARE(s.amb.messaggi->Testi(),
             QStringList({QString::fromUtf8("Il resoconto è stato salvato nel file ") + file + ".csv"}));
    QCOMPARE(s.amb.messaggi->mostrati[0].icona, IconaMessaggio::Informazione);

    const QByteArray byte = LeggiFile(file + ".csv");
    QVERIFY(byte.startsWith("\xEF\xBB\xBF"));
    // The byte order mark takes three bytes and must come once: a second one would become part of
    // the first header.
    QVERIFY(!byte.mid(3).startsWith("\xEF\xBB\xBF"));
    QVERIFY(byte.endsWith("\r\n"));
    const QStringList righe = QString::fromUtf8(byte.mid(3)).split("\r\n");
    QCOMPARE(righe.size(), 1 + 3 + 1); // header, three runs, nothing after the last CR LF
    QCOMPARE(righe[0],
             QString::fromUtf8(
                 "N.;Data;Esercizio;Velocità;Font;Stimoli presentati;Corretti;Scorretti;Completato"));
    QCOMPARE(righe[1], QString::fromUtf8("1;22/12/2026 10:01:00;città e paesi.es3;3;Arial 24;20;1;19;sì"));
    // The name has both a separator and quotes, so it is wrapped and its quotes doubled. The
    // emptied cell still keeps its place, as ";;" between 20 and 18.
    QCOMPARE(righe[2],
             QString::fromUtf8(
                 "2;22/12/2026 10:02:00;\"prova; \"\"seconda\"\" versione.es1\";3;Arial 24;20;;18;no"));
    QCOMPARE(righe[3], QString::fromUtf8("3;22/12/2026 10:03:00;'=1+1.es1;3;OpenDyslexic 28;20;3;17;sì"));
    QCOMPARE(righe[4], QString());
}

void TestEsportazione::csv_annullaOErrore() {
    Schermi s;
    QPointer<FormReport> f = s.Apri(RecordCsv());
    // No path has been queued in the fake printer, which here counts as cancelling the dialog.
    QVERIFY(f);
    // Cancelled: nothing written, nothing said.
    f->mnuEsportaCsv->trigger();
    QVERIFY(s.amb.messaggi->mostrati.isEmpty());
    QCOMPARE(QDir(s.amb.dati.path()).entryList({"*.csv"}), QStringList());
    // A folder that does not exist: a clear message, the viewer stays.
    const QString file = s.amb.dati.filePath("manca/resoconto.csv");
    s.stampante->salvataggi = {file};
    f->mnuEsportaCsv->trigger();
    QCOMPARE(s.amb.messaggi->Testi(),
             QStringList({QString::fromUtf8("Non è stato possibile scrivere il file «%1».").arg(file)}));
    QCOMPARE(s.amb.messaggi->mostrati[0].icona, IconaMessaggio::Esclamazione);
    QVERIFY(f->isVisible());
}

void TestEsportazione::csv_siApreInLibreOfficeCalc() {
#ifdef Q_OS_WIN
    QSKIP("the spreadsheet that opens the CSV here is Linux's headless LibreOffice");
#endif
    // A missing LibreOffice fails the test instead of skipping it, so the check cannot drop out
    // unnoticed.
    if (QStandardPaths::findExecutable("soffice").isEmpty())
        QFAIL("manca soffice (libreoffice-calc-nogui): eseguire scripts/install-deps");
    Schermi s;
    QList<QStringList> record = RecordCsv();
    // Runs 4 to 60 join the three special ones, 60 in all; those divisible by 5 are marked "no".
    for (int i = 4; i <= 60; ++i)
        record << Record(i, i % 5 ? QString::fromUtf8("sì") : "no");
    QPointer<FormReport> f = s.Apri(record);
    QVERIFY(f);
    const QString file = s.amb.dati.filePath("resoconto.csv");
    s.stampante->salvataggi = {file};
    f->mnuEsportaCsv->trigger();
    QVERIFY(QFile::exists(file));

    // Calc opens it as an Italian spreadsheet would (";" between fields, UTF-8), and writes it
    // back with tabs, which no cell holds.
    QTemporaryDir lavoro;
    // Declared after the temporary folder, so it is destroyed first: a process still running is
    // killed before its folder is removed.
    QProcess calc;
    calc.setWorkingDirectory(lavoro.path());
    // A profile of its own in the temporary folder keeps the conversion apart from the user's
    // settings and from a LibreOffice already open.
    calc.start("soffice",
               {"-env:UserInstallation=file://" + lavoro.filePath("profilo"), "--headless", "--norestore",
                "--infilter=CSV:59,34,76,1,,1040", "--convert-to",
                "csv:Text - txt - csv (StarCalc):9,34,76,1", "--outdir", lavoro.filePath("uscita"), file});
    QVERIFY(calc.waitForFinished(180000));
    QCOMPARE(calc.exitCode(), 0);
    QFile uscita(lavoro.filePath("uscita/resoconto.csv"));
    QVERIFY2(uscita.open(QIODevice::ReadOnly), qPrintable(QString::fromUtf8(calc.readAllStandardError())));
    QStringList righe = QString::fromUtf8(uscita.readAll()).split(QRegularExpression("\r?\n"));
    while (!righe.isEmpty() && righe.last().isEmpty())
        righe.removeLast();
    QCOMPARE(righe.size(), 1 + 60);
    // Splits a row at the tabs and undoes the CSV quoting, so cells compare equal whether or not
    // Calc chose to quote them.
    auto celle = [&](int r) {
        QStringList c = righe[r].split(u'\t');
        for (QString& v : c)
            if (v.startsWith(u'"') && v.endsWith(u'"')) v = v.mid(1, v.size() - 2).replace("\"\"", "\"");
        return c;
    };
    // Nine columns in every row show that no cell was split: the ";" inside the second run's name
    // would otherwise make ten.
    for (int r = 0; r < righe.size(); ++r)
        QCOMPARE(celle(r).size(), 9);
    QCOMPARE(celle(0)[3], QString::fromUtf8("Velocità"));
    QCOMPARE(celle(1)[2], QString::fromUtf8("città e paesi.es3"));
    QCOMPARE(celle(1)[8], QString::fromUtf8("sì"));
    QCOMPARE(celle(2)[2], QString::fromUtf8("prova; \"seconda\" versione.es1"));
    // Kept as text behind its apostrophe, not computed.
    QCOMPARE(celle(3)[2], QString("'=1+1.es1"));
    // The header is row 0, so a row's index equals its run number.
    QCOMPARE(celle(60)[0], QString("60"));
}

QTEST_MAIN(TestEsportazione)
#include "tst_esportazione.moc"
