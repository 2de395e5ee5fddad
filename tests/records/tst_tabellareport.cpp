// The viewer's own table reads a report as the report reader does (the same records from the
// same bytes, whatever ends the lines and wherever the file's blocks split them), and holds a
// report in little more memory than its file takes.
#include "core/Cartelle.h"
#include "records/Report.h"
#include "report/TabellaReport.h"
#include "support/TestSupport.h"

#include <QtTest>

namespace {

QList<QStringList> ComeIlLettore(const QByteArray& contenuto) {
    QList<QStringList> out;
    Report::LeggiRecord(contenuto, [&](const RigaAttivita& r) { out << QStringList(r.begin(), r.end()); });
    return out;
}

QList<QStringList> DallaTabella(const TabellaReport& t) {
    QList<QStringList> out;
    for (int r = 0; r < t.Record(); ++r) {
        QStringList celle;
        for (int c = 0; c < ColonneAttivita; ++c)
            celle << t.Cella(r, c);
        out << celle;
    }
    return out;
}

QByteArray Record(int n, const QByteArray& fine = "\r\n") {
    QByteArray b = "22/12/2026 10:00:" + QByteArray::number(n) + fine;
    for (const char* c : {"prova.es1", "6", "arial 36", "20", "3", "1", "s\xec"})
        b += c + fine;
    return b;
}

} // namespace

class TestTabellaReport : public QObject {
    Q_OBJECT
private slots:
    void comeIlLettore_data();
    void comeIlLettore();
    void fileMancante();
};

void TestTabellaReport::comeIlLettore_data() {
    QTest::addColumn<QByteArray>("contenuto");
    QTest::addColumn<int>("record");
    QTest::addColumn<bool>("tagliato");
    QTest::newRow("vuoto") << QByteArray() << 0 << false;
    QTest::newRow("CR LF") << Record(1) + Record(2) << 2 << false;
    QTest::newRow("CR soli") << Record(1, "\r") + Record(2, "\r") << 2 << false;
    QTest::newRow("LF soli") << Record(1, "\n") << 1 << false;
    QTest::newRow("misti, righe vuote") << QByteArray("a\r\n\r\n\n\rb\nc\r\rd\r\n") << 1 << false;
    QTest::newRow("record tagliato") << Record(1) + "23/12/2026\r\nmezzo.es" << 2 << true;
    QTest::newRow("ultima riga senza fine") << Record(1).chopped(2) << 1 << false;
    // A CR LF split by the end of the first 1 MiB block, and a lone CR there.
    QByteArray confine = QByteArray((1 << 20) - 1, 'x') + "\r\ny\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n";
    QTest::newRow("CR LF al confine di un blocco") << confine << 1 << false;
    QByteArray soloCr = QByteArray((1 << 20) - 1, 'x') + "\ry\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n";
    QTest::newRow("CR solo al confine") << soloCr << 1 << false;
}

void TestTabellaReport::comeIlLettore() {
    QFETCH(QByteArray, contenuto);
    QFETCH(int, record);
    QFETCH(bool, tagliato);
    Ambiente amb;
    amb.CreaAlbero();
    const QString percorso = Cartelle::CartellaReport() + "Mario.rpt";
    ScriviFile(percorso, contenuto);
    TabellaReport dalFile, daiByte;
    QCOMPARE(dalFile.Leggi(percorso), TabellaReport::Esito::Letto);
    daiByte.LeggiByte(contenuto);
    const QList<QStringList> attesi = ComeIlLettore(contenuto);
    QCOMPARE(attesi.size(), record);
    QCOMPARE(DallaTabella(dalFile), attesi);
    QCOMPARE(DallaTabella(daiByte), attesi);
    QCOMPARE(dalFile.UltimoTagliato(), tagliato);
    // Near the file's size: its text, and four bytes a cell.
    QVERIFY(dalFile.Memoria() <= std::size_t(contenuto.size()) + 4 * (8 * std::size_t(record) + 1) + 64);
}

void TestTabellaReport::fileMancante() {
    Ambiente amb;
    amb.CreaAlbero();
    TabellaReport t;
    t.LeggiByte(Record(1));
    QCOMPARE(t.Leggi(Cartelle::CartellaReport() + "Nessuno.rpt"), TabellaReport::Esito::Mancante);
    QCOMPARE(t.Record(), 0);
    QCOMPARE(t.Leggi(Cartelle::CartellaReport()), TabellaReport::Esito::Mancante); // a folder
}

QTEST_MAIN(TestTabellaReport)
#include "tst_tabellareport.moc"
