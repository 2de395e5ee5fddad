/*
 * Checks the text and file-name helpers against fixed expectations. Testo must turn text into
 * Windows-1252 bytes and back, split and join lines, and read fields parted by commas, line ends
 * and quotes; File must accept or refuse names and find a file whatever the case of its name. Qt
 * Test runs each slot that has a _data partner once per row, fetching the columns by name. No
 * state passes from one test to the next.
 */
#include "platform/text/File.h"
#include "platform/text/Testo.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QStringDecoder>
#include <QtTest>

class TestTesto : public QObject {
    Q_OBJECT
private slots:
    void windows1252();
    void windows1252_tuttiIByte();
    void windows1252_comeIlConvertitoreDelSistema();
    void righe_data();
    void righe();
    void campi_data();
    void campi();
    void nomiFileSicuri_data();
    void nomiFileSicuri();
    void ricercaSenzaCaso();
};

void TestTesto::windows1252() {
    bool ok = false;
    // The space after \xEC also ends the escape for the compiler, which would otherwise take any
    // hex digit that followed as part of it.
    QCOMPARE(Testo::AWindows1252(QString::fromUtf8("sì può €"), &ok), QByteArray("s\xEC pu\xF2 \x80"));
    QVERIFY(ok);
    // The flag is still true from the call above, so the false read next proves that a failed
    // conversion writes it.
    Testo::AWindows1252(QString::fromUtf8("日本"), &ok);
    QVERIFY(!ok);
    QCOMPARE(Testo::DaWindows1252("s\xEC"), QString::fromUtf8("sì"));
    // Each line gets its own CR LF, the empty one and the last one included.
    QCOMPARE(Testo::ComponiRighe({"a", "", "sì"}), QByteArray("a\r\n\r\ns\xEC\r\n"));
}

void TestTesto::windows1252_tuttiIByte() {
    // Every byte decodes to one character and encodes back to itself.
    QByteArray tutti;
    // An int counter is needed to reach the end condition of 256, which no 8-bit type can hold.
    for (int b = 0; b < 256; ++b)
        tutti += char(b);
    const QString testo = Testo::DaWindows1252(tutti);
    // One UTF-16 unit per byte: the position in the string equals the byte value, and the indexed
    // checks below rely on it.
    QCOMPARE(testo.size(), 256);
    bool ok = false;
    QCOMPARE(Testo::AWindows1252(testo, &ok), tutti);
    QVERIFY(ok);
    // From 0x80 to 0x9F the page departs from Latin-1, so copying the byte value as a code point
    // would fail here, while 0xE0 is the same in both.
    QCOMPARE(testo.mid(0x80, 1), QString::fromUtf8("€"));
    QCOMPARE(testo.mid(0x8A, 1), QString::fromUtf8("Š"));
    QCOMPARE(testo.mid(0x9F, 1), QString::fromUtf8("Ÿ"));
    QCOMPARE(testo[0x81].unicode(), 0x81); // undefined by the page: kept as the control character
    QCOMPARE(testo.mid(0xE0, 1), QString::fromUtf8("à"));
    // Characters the page cannot hold: one '?' each, a pair of surrogates included.
    QCOMPARE(Testo::AWindows1252(QString::fromUtf8("a−b😀c"), &ok), QByteArray("a?b?c"));
    QVERIFY(!ok);
    QVERIFY(!Testo::RappresentabileWindows1252(QString(QChar(0x0100))));
    QVERIFY(Testo::RappresentabileWindows1252(QString::fromUtf8("perché € “sì”")));
}

void TestTesto::windows1252_comeIlConvertitoreDelSistema() {
    QStringDecoder sistema("windows-1252");
    if (!sistema.isValid()) QSKIP("no Windows-1252 converter in this Qt (built without ICU)");
    for (int b = 0; b < 256; ++b) {
        const QByteArray uno(1, char(b));
        // The decoder returns a lazy result; converting it to QString does the decoding and gives
        // both sides one type.
        QCOMPARE(Testo::DaWindows1252(uno), QString(sistema.decode(uno)));
    }
}

void TestTesto::righe_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("attese");
    // Empty input gives no lines at all, not a single empty one.
    QTest::newRow("vuoto") << QByteArray() << QStringList{};
    QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
    QTest::newRow("ultima senza fine") << QByteArray("a\r\nb") << QStringList{"a", "b"};
    // A line end closes a line and does not open another: two CR LF pairs make two empty lines,
    // not three.
    QTest::newRow("righe vuote") << QByteArray("\r\n\r\n") << QStringList{"", ""};
    QTest::newRow("cr e lf soli") << QByteArray("a\rb\nc") << QStringList{"a", "b", "c"};
}

void TestTesto::righe() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, attese);
    QCOMPARE(Testo::Righe(bytes), attese);
}

void TestTesto::campi_data() {
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QStringList>("attesi");
    QTest::newRow("virgole e righe") << "ab,cd\r\nef\r\n" << QStringList{"ab", "cd", "ef"};
    QTest::newRow("spazi iniziali saltati") << "  ab,   cd\r\n" << QStringList{"ab", "cd"};
    QTest::newRow("virgolette") << "\"a, b\",c\r\n" << QStringList{"a, b", "c"};
    // What stands between the closing quote and the next separator is dropped, here xy.
    QTest::newRow("dopo le virgolette fino al separatore") << "\"ab\"xy,c" << QStringList{"ab", "c"};
    // Without a closing quote the field runs to the end of the text, and the comma is ordinary
    // content.
    QTest::newRow("virgolette non chiuse") << "\"ab, c" << QStringList{"ab, c"};
    QTest::newRow("riga vuota") << "a\r\n\r\nb\r\n" << QStringList{"a", "", "b"};
    // The comma promises one more field, so the line end right after it yields an empty one before
    // b.
    QTest::newRow("virgola finale") << "a,\r\nb" << QStringList{"a", "", "b"};
}

void TestTesto::campi() {
    QFETCH(QString, testo);
    QFETCH(QStringList, attesi);
    Testo::LettoreCampi lettore(testo);
    QStringList letti;
    QString campo;
    while (lettore.Prossimo(campo))
        letti << campo;
    QCOMPARE(letti, attesi);
}

void TestTesto::nomiFileSicuri_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("sicuro");
    QTest::newRow("semplice") << "prova.es1" << true;
    QTest::newRow("accenti") << QString::fromUtf8("perché") << true;
    QTest::newRow("vuoto") << "" << false;
    QTest::newRow("spazi") << "   " << false;
    QTest::newRow("barra") << "a/b" << false;
    QTest::newRow("barra inversa") << "a\\b" << false;
    QTest::newRow("risalita") << "../x" << false;
    QTest::newRow("unita") << "C:x" << false;
    QTest::newRow("carattere vietato") << "a?b" << false;
    QTest::newRow("non windows-1252") << QString::fromUtf8("日本") << false;
    QTest::newRow("punto finale") << "abc." << false;
    QTest::newRow("punto iniziale") << ".nascosto" << false;
    QTest::newRow("punto interno") << "a.b" << true;
    // Windows device names, with or without extension, in any case, refused on every system.
    for (const char* riservato : {"CON", "prn", "Aux", "nul", "COM1", "com9", "LPT1", "lpt9", "con.txt",
                                  "NUL.es1", "Com3.tar.gz", "aux "})
        QTest::newRow(riservato) << riservato << false;
    // Near misses: the digit must be 1 to 9, and the part before the first dot must match a device
    // name as a whole.
    for (const char* lecito : {"COM0", "LPT10", "CONSOLE", "console.es1", "NULLA", "COM", "xCON"})
        QTest::newRow(lecito) << lecito << true;
}

void TestTesto::nomiFileSicuri() {
    QFETCH(QString, nome);
    QFETCH(bool, sicuro);
    QCOMPARE(File::NomeFileSicuro(nome), sicuro);
}

void TestTesto::ricercaSenzaCaso() {
    QTemporaryDir dir;
    ScriviFile(dir.filePath("Mario.INI"), "x");
    // The file in any spelling; where names differ by case (Linux) that is the spelling on disk.
    const QString trovato = File::TrovaSenzaCaso(dir.filePath("mario.ini"));
    QCOMPARE(trovato.compare(dir.filePath("Mario.INI"), Qt::CaseInsensitive), 0);
    // Reading through the returned path proves that it opens even where the disk tells case apart.
    QCOMPARE(LeggiFile(trovato), QByteArray("x"));
    // With no match the path comes back as it was asked for, even when its folder does not exist.
    QCOMPARE(File::TrovaSenzaCaso(dir.filePath("luca.ini")), dir.filePath("luca.ini"));
    QCOMPARE(File::TrovaSenzaCaso(dir.filePath("manca/luca.ini")), dir.filePath("manca/luca.ini"));
}

QTEST_GUILESS_MAIN(TestTesto)
#include "tst_testo.moc"
