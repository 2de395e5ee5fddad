/*
 * Checks the profile's eighteen-line text in both directions: what a save writes, and what a load
 * makes of whole, damaged, tolerated or missing input. One expected default image serves the whole
 * suite; damaged inputs are mostly cut from it by swapping or dropping a line. Tests that touch
 * the disk first build their own folder tree through Ambiente and CreaAlbero, then ask Cartelle
 * for the users' folder. The tolerance test parses in memory and needs no tree.
 */
#include "core/Cartelle.h"
#include "platform/text/File.h"
#include "profile/PerIni.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {
// Eighteen lines, each closed by CRLF. Non-negative numbers carry a blank on both sides, and the
// first one stands where a minus sign would go.
const QByteArray FilePredefinito =
    "False\r\narial\r\n 36 \r\n 6 \r\n 16777215 \r\n 0 \r\n 255 \r\n 5 \r\nTrue\r\n"
    " 2 \r\n 130 \r\n 100 \r\nTrue\r\nTrue\r\nTrue\r\nTrue\r\nArial\r\n 14 \r\n";

// Counts lines from zero, so index 2 is " 36 ". Splitting at LF leaves the CR on each piece, hence
// the one added to the new text; the empty nineteenth piece makes the join restore the final line
// end.
QByteArray ConRiga(int indice, const QByteArray& testo) {
    QList<QByteArray> righe = FilePredefinito.split('\n');
    righe[indice] = testo + "\r";
    return righe.join('\n');
}
} // namespace

class TestPerIni : public QObject {
    Q_OBJECT
private slots:
    void predefinito_byteEsatti();
    void scritturaELettura_stessoRecord();
    // Qt Test calls this before the test of the same name, which then runs once per row.
    void fileDanneggiato_tuttiPredefiniti_data();
    void fileDanneggiato_tuttiPredefiniti();
    void letturaTollerante();
    void fileMancante_predefinitiNessunFileScritto();
    void nomeSenzaRiguardoAlleMaiuscole();
    void salvataggioFallito_vecchioFileIntegro();
};

void TestPerIni::predefinito_byteEsatti() {
    Ambiente amb;
    amb.CreaAlbero();
    ProfiloUtente p;
    p.DimensioneFont = 99; // changed, then reset
    PerIni::ProfiloPredefinito(p);
    const QString file = Cartelle::CartellaUtenti() + "_predefinito.ini";
    QVERIFY(PerIni::SalvaProfilo(p, file));
    QCOMPARE(LeggiFile(file), FilePredefinito);
}

void TestPerIni::scritturaELettura_stessoRecord() {
    Ambiente amb;
    amb.CreaAlbero();
    ProfiloUtente p;
    p.SalvaUtente = true;
    p.NomeFont = "OpenDyslexic";
    p.DimensioneFont = -3;
    p.Velocita = 16;
    p.ColoreSfondo = 12632256;
    p.ColoreFont = 255;
    p.ColoreRettangolo = 0;
    p.SpessoreRettangolo = 20;
    p.Suoni = false;
    p.TipoCarattere = 0;
    p.VelocitaVoce = 250;
    p.TonoVoce = 400;
    p.Parlato = false;
    p.Animazioni = false;
    p.Fumetto = false;
    p.FumettoCompleto = false;
    p.NomeFontFumetto = "Comic Sans MS";
    // The largest value a signed 16-bit field can hold.
    p.DimensioneFontFumetto = 32767;
    const QString file = Cartelle::CartellaUtenti() + "mario.ini";
    QVERIFY(PerIni::SalvaProfilo(p, file));
    // The minus sign replaces the leading blank, while the trailing blank stays.
    QVERIFY(LeggiFile(file).contains("\r\n-3 \r\n"));
    ProfiloUtente letto;
    PerIni::CaricaProfilo(letto, file);
    QCOMPARE(letto, p);
    // The defaults survive the round trip too.
    QVERIFY(PerIni::SalvaProfilo(ProfiloUtente{}, file));
    // Here letto still holds the custom values, so a field the load left alone would fail the
    // comparison.
    PerIni::CaricaProfilo(letto, file);
    QCOMPARE(letto, ProfiloUtente{});
}

void TestPerIni::fileDanneggiato_tuttiPredefiniti_data() {
    QTest::addColumn<QByteArray>("contenuto");
    QList<QByteArray> righe = FilePredefinito.split('\n');
    righe.removeAt(17); // seventeen lines
    QByteArray diciassette = righe.join('\n');
    // Every value differs from the default where it can, so a partial read would show.
    auto modificato = [](QByteArray c) { return c.replace("False\r\narial", "True\r\nverdana"); };
    QTest::newRow("diciassette righe") << modificato(diciassette);
    QTest::newRow("lettere in un numero") << modificato(ConRiga(2, "abc"));
    QTest::newRow("oltre 16 bit") << modificato(ConRiga(2, " 40000 "));
    QTest::newRow("numero vuoto") << modificato(ConRiga(3, ""));
    // With arial gone the replace in modificato finds no match, so the unquoted comma is this
    // row's only difference from the defaults.
    QTest::newRow("virgola nel font") << modificato(ConRiga(1, "Times, New"));
    QTest::newRow("vuoto") << QByteArray();
    // Read as numbers, but no setting is ever one: a cast of them would be undefined.
    QTest::newRow("nan in un intero") << modificato(ConRiga(2, "nan"));
    QTest::newRow("infinito in un intero") << modificato(ConRiga(3, "-inf"));
    QTest::newRow("nan in un colore") << modificato(ConRiga(4, " nan "));
    QTest::newRow("oltre i double") << modificato(ConRiga(5, "1e999"));
}

void TestPerIni::fileDanneggiato_tuttiPredefiniti() {
    QFETCH(QByteArray, contenuto);
    Ambiente amb;
    amb.CreaAlbero();
    const QString file = Cartelle::CartellaUtenti() + "x.ini";
    ScriviFile(file, contenuto);
    ProfiloUtente p;
    // A value set beforehand shows that a failed read resets the record instead of leaving it as
    // it was.
    p.Velocita = 12;
    PerIni::CaricaProfilo(p, file);
    QCOMPARE(p, ProfiloUtente{});
    QCOMPARE(LeggiFile(file), contenuto); // the damaged file stays until the next save
}

void TestPerIni::letturaTollerante() {
    ProfiloUtente p;
    // Lower-case true is false; anything starting with a capital T is true; blanks before a
    // field are skipped; a quoted font name keeps its comma; lines after the 18th are ignored.
    QByteArray c = ConRiga(8, "true");
    c = c.replace("True\r\nTrue\r\nTrue\r\nTrue\r\n", "Tx\r\n  True\r\nFalse\r\n-1\r\n");
    c = c.replace("\r\narial\r\n", "\r\n\"Times, New\"\r\n");
    c += "altro\r\n";
    QVERIFY(PerIni::LeggiProfilo(c, p));
    QCOMPARE(p.Suoni, false);
    QCOMPARE(p.Parlato, true);
    QCOMPARE(p.Animazioni, true);
    QCOMPARE(p.Fumetto, false);
    QCOMPARE(p.FumettoCompleto, false);
    QCOMPARE(p.NomeFont, QString("Times, New"));
    QCOMPARE(p.DimensioneFontFumetto, int16_t(14));
    // Windows-1252 in a font name.
    QVERIFY(PerIni::LeggiProfilo(ConRiga(16, "Caf\xE9"), p));
    // Byte E9 is é in Windows-1252 but is not valid UTF-8 on its own.
    QCOMPARE(p.NomeFontFumetto, QString::fromUtf8("Café"));
}

void TestPerIni::fileMancante_predefinitiNessunFileScritto() {
    Ambiente amb;
    amb.CreaAlbero();
    ProfiloUtente p;
    p.Suoni = false;
    PerIni::CaricaProfilo(p, Cartelle::CartellaUtenti() + "nessuno.ini");
    QCOMPARE(p, ProfiloUtente{});
    QVERIFY(QDir(Cartelle::CartellaUtenti()).entryList(QDir::Files).isEmpty());
}

void TestPerIni::nomeSenzaRiguardoAlleMaiuscole() {
    Ambiente amb;
    amb.CreaAlbero();
    const QString utenti = Cartelle::CartellaUtenti();
    ProfiloUtente p;
    p.Velocita = 9;
    QVERIFY(PerIni::SalvaProfilo(p, utenti + "_predefinito.INI"));
    for (const char* nome : {"_predefinito.ini", "_PREDEFINITO.ini", "_predefinito.INI"}) {
        ProfiloUtente letto;
        PerIni::CaricaProfilo(letto, utenti + nome);
        QCOMPARE(letto.Velocita, int16_t(9));
    }
    p.Velocita = 11;
    QVERIFY(PerIni::SalvaProfilo(p, utenti + "_PREDEFINITO.ini"));
    // A single entry under the first spelling proves the second save replaced that file. The
    // presentation options stay at their defaults, so no options file joins the list.
    QCOMPARE(QDir(utenti).entryList(QDir::Files), QStringList{"_predefinito.INI"});
    ProfiloUtente letto;
    PerIni::CaricaProfilo(letto, utenti + "_predefinito.ini");
    QCOMPARE(letto.Velocita, int16_t(11));
}

void TestPerIni::salvataggioFallito_vecchioFileIntegro() {
    RICHIEDE_LIMITE_SCRITTURA();
    Ambiente amb;
    amb.CreaAlbero();
    const QString file = Cartelle::CartellaUtenti() + "anna.ini";
    QVERIFY(PerIni::SalvaProfilo(ProfiloUtente{}, file));
    ProfiloUtente p;
    // The name alone exceeds the 64-byte limit below, so the save cannot complete.
    p.NomeFont = QString(200, 'x');
    {
        // Writes fail after 64 bytes, as on a full disk; this works for root too.
        LimiteScrittura limite(64);
        QVERIFY(!PerIni::SalvaProfilo(p, file));
    }
    QCOMPARE(LeggiFile(file), FilePredefinito);
    // A partial file left in the folder under another name would show up here.
    QCOMPARE(QDir(Cartelle::CartellaUtenti()).entryList(QDir::Files), QStringList{"anna.ini"});
}

// Runs on QCoreApplication without a display; a test using widgets would need QTEST_MAIN.
QTEST_GUILESS_MAIN(TestPerIni)
#include "tst_perini.moc"
