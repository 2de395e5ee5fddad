// The append lock: two open files of the same path exclude each other as two computers on one
// shared folder do, a wait that runs out is told and leaves the file as it was, and closing a
// file gives its lock back.
#include "platform/lock/BloccoIntervallo.h"
#include "platform/text/Accoda.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <QtTest>
#include <thread>

using namespace std::chrono_literals;
using Esito = BloccoIntervallo::Esito;

class TestBloccoIntervallo : public QObject {
    Q_OBJECT
private slots:
    void esclusivoECondiviso_data();
    void esclusivoECondiviso();
    void chiusuraRilascia();
    void accoda_attesaScaduta_fileComEraEMotivo();
    void lettura_aspettaLaFineDellAccodatura();
};

void TestBloccoIntervallo::esclusivoECondiviso_data() {
    QTest::addColumn<bool>("primoEsclusivo");
    QTest::addColumn<bool>("secondoEsclusivo");
    QTest::addColumn<bool>("secondoPreso");
    QTest::newRow("esclusivo, esclusivo") << true << true << false;
    QTest::newRow("esclusivo, condiviso") << true << false << false;
    QTest::newRow("condiviso, esclusivo") << false << true << false;
    QTest::newRow("condiviso, condiviso") << false << false << true;
}

void TestBloccoIntervallo::esclusivoECondiviso() {
    QFETCH(bool, primoEsclusivo);
    QFETCH(bool, secondoEsclusivo);
    QFETCH(bool, secondoPreso);
    QTemporaryDir dir;
    const QString percorso = dir.filePath("Anna.rpt");
    QFile a(percorso), b(percorso);
    QVERIFY(a.open(QIODevice::ReadWrite) && b.open(QIODevice::ReadWrite));
    BloccoIntervallo ba(a), bb(b);
    QCOMPARE(ba.Prendi(0ms, primoEsclusivo), Esito::Preso);
    QCOMPARE(bb.Prendi(30ms, secondoEsclusivo), secondoPreso ? Esito::Preso : Esito::Occupato);
    QCOMPARE(bb.Tenuto(), secondoPreso);
    // Another range of the same file is another lock.
    BloccoIntervallo altro(b, 7);
    QCOMPARE(altro.Prendi(0ms), Esito::Preso);
    ba.Rilascia();
    QCOMPARE(bb.Prendi(0ms, secondoEsclusivo), Esito::Preso);
    // The range lies beyond the data: the file stays empty.
    QCOMPARE(QFileInfo(percorso).size(), 0);
}

void TestBloccoIntervallo::chiusuraRilascia() {
    QTemporaryDir dir;
    const QString percorso = dir.filePath("Anna.rpt");
    QFile b(percorso);
    QVERIFY(b.open(QIODevice::ReadWrite));
    BloccoIntervallo bb(b);
    {
        QFile a(percorso);
        QVERIFY(a.open(QIODevice::ReadWrite));
        BloccoIntervallo ba(a);
        QCOMPARE(ba.Prendi(0ms), Esito::Preso);
        QCOMPARE(bb.Prendi(0ms), Esito::Occupato);
        a.close(); // the lock object outlives its file: releasing it later touches nothing
    }
    QCOMPARE(bb.Prendi(0ms), Esito::Preso);
}

void TestBloccoIntervallo::accoda_attesaScaduta_fileComEraEMotivo() {
    QTemporaryDir dir;
    const QString percorso = dir.filePath("Anna.prove.csv");
    const QByteArray prima = "intestazione\r\nriga 1";
    ScriviFile(percorso, prima);
    QFile altro(percorso);
    QVERIFY(altro.open(QIODevice::ReadWrite));
    BloccoIntervallo tenuto(altro);
    QCOMPARE(tenuto.Prendi(0ms), Esito::Preso);
    const File::EsitoAccoda occupato = File::AccodaSicuro(percorso, "intestazione\r\n", "riga 2\r\n", 40ms);
    QVERIFY(!occupato.riuscito);
    QVERIFY2(occupato.motivo.contains("altro computer"), qPrintable(occupato.motivo));
    QCOMPARE(LeggiFile(percorso), prima);
    tenuto.Rilascia();
    const File::EsitoAccoda fatto = File::AccodaSicuro(percorso, "intestazione\r\n", "riga 2\r\n", 40ms);
    QVERIFY(fatto.riuscito && fatto.completato);
    QCOMPARE(LeggiFile(percorso), prima + "\r\nriga 2\r\n");
}

void TestBloccoIntervallo::lettura_aspettaLaFineDellAccodatura() {
    QTemporaryDir dir;
    const QString percorso = dir.filePath("Anna.rpt");
    ScriviFile(percorso, "a\r\nb\r\n");
    // Another computer's append under way: half its record written, the rest after a while.
    QFile altro(percorso);
    QVERIFY(altro.open(QIODevice::ReadWrite | QIODevice::Unbuffered));
    BloccoIntervallo tenuto(altro);
    QCOMPARE(tenuto.Prendi(0ms), Esito::Preso);
    QVERIFY(altro.seek(altro.size()) && altro.write("c\r\n") == 3);
    std::thread accodatura([&] {
        std::this_thread::sleep_for(150ms);
        altro.write("d\r\n");
        tenuto.Rilascia();
    });
    QByteArray letto;
    const bool ok = File::LeggiTraLeAccodature(percorso, letto, 5000ms);
    accodatura.join();
    QVERIFY(ok);
    QCOMPARE(letto, QByteArray("a\r\nb\r\nc\r\nd\r\n"));
    // A lock never freed costs the wait, then the file as it is.
    QCOMPARE(tenuto.Prendi(0ms), Esito::Preso);
    QVERIFY(File::LeggiTraLeAccodature(percorso, letto, 30ms));
    QCOMPARE(letto.size(), 12);
    QVERIFY(!File::LeggiTraLeAccodature(dir.filePath("manca.rpt"), letto, 30ms));
}

QTEST_GUILESS_MAIN(TestBloccoIntervallo)
#include "tst_bloccointervallo.moc"
