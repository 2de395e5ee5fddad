/*
 * Checks how a table of exercise runs is saved to and loaded from a user's report, a Windows-1252
 * text file with eight lines per run. The usual path is to build an Ambiente with its folder tree,
 * fill EserciziEseguiti through AggiungiRun, call Report::SalvaDati, and compare the file's bytes
 * with those RigheRun spells out or read the records back with Leggi. Saving appends, so a test
 * that saves twice empties the table and sets its counter to zero in between. Further cases cover
 * cut records, other line ends, failed writes, and user names that differ in case or point outside
 * the folder.
 */
#include "core/Cartelle.h"
#include "records/Report.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

// One run as the exercise screens record it: columns 0-4 and 7 at the start, 5 and 6 later.
void AggiungiRun(TabellaAttivita& t, int n, bool completato = true) {
    // NuovaRiga fills columns 0-4 and returns the new row's index, which the later columns need.
    // Run 7 gets "10:07:00", "esercizio7.es1" and speed 7 % 9 + 1 = 8. Above 59 the minute is no
    // real time, which does no harm because the cells are plain text.
    const int r = t.NuovaRiga(QStringLiteral("22/12/2026 10:%1:00").arg(n, 2, 10, QChar('0')),
                              QStringLiteral("esercizio%1.es1").arg(n), QString::number(n % 9 + 1),
                              QStringLiteral("Arial 36"), QStringLiteral("20"));
    t(r, 5) = QString::number(n);
    t(r, 6) = QString::number(20 - n);
    // Without this the row keeps the "no" that a new row starts with, as
    // letturaAbbandonata_noZeroEDueRigheVuote shows.
    if (completato) t(r, 7) = QStringLiteral("sì");
}

// The eight Windows-1252 lines AggiungiRun gives for run n.
QByteArray RigheRun(int n) {
    // The bytes are spelled out here by hand rather than through Report, so that a mistake in the
    // writer cannot hide in the expected value. Any change to AggiungiRun must be repeated here.
    QByteArray out;
    out += QStringLiteral("22/12/2026 10:%1:00").arg(n, 2, 10, QChar('0')).toLatin1() + "\r\n";
    out += "esercizio" + QByteArray::number(n) + ".es1\r\n";
    out += QByteArray::number(n % 9 + 1) + "\r\n";
    out += "Arial 36\r\n20\r\n";
    out += QByteArray::number(n) + "\r\n" + QByteArray::number(20 - n) + "\r\n";
    // "ì" is the single byte EC in Windows-1252; in UTF-8 it would take two.
    out += "s\xEC\r\n";
    return out;
}

// The path of the report that a fresh Ambiente saves to, as long as a test leaves NomeUtente
// alone. The folder string already ends in a separator, so the name is joined directly.
QString FileReport() {
    return Cartelle::CartellaReport() + "_predefinito.rpt";
}

// Collects the records that LeggiReport hands to its callback one at a time, in file order. An
// empty list can mean an empty file or a failed read; pass ok to tell them apart.
QList<RigaAttivita> Leggi(const QString& percorso, bool* ok = nullptr) {
    QList<RigaAttivita> record;
    const bool letto = Report::LeggiReport(percorso, [&](const RigaAttivita& r) { record.append(r); });
    if (ok) *ok = letto;
    return record;
}

} // namespace

// Every test builds its own Ambiente, so none depends on files or table rows left by another. Qt
// Test runs a slot once per row of the slot with the same name plus "_data".
class TestReport : public QObject {
    Q_OBJECT
private slots:
    void dueVisite_quarantaRigheInOrdine();
    void senzaRun_fileInvariatoOCreatoVuoto();
    void letturaAbbandonata_noZeroEDueRigheVuote();
    void celleConVirgoleVirgolettePassanoIntatte();
    void recordTroncato_completatoPrimaDiAggiungere_data();
    void recordTroncato_completatoPrimaDiAggiungere();
    void oltreCentoRun_nessunoPerso();
    void oltreCinquemilaRighe_precedentiIntatte();
    void lettura_data();
    void lettura();
    void fileMancante();
    void caricaReport_riempieLaTabella();
    void salvataggioFallitoAMeta_fileIntatto();
    void salvataggioFallito_fileNuovoNonResta();
    void nomeSenzaRiguardoAlleMaiuscole();
    void nomeUtenteFuoriCartella_rifiutato();
};

void TestReport::dueVisite_quarantaRigheInOrdine() {
    Ambiente amb;
    amb.CreaAlbero();
    // A reference to the table inside the state, not a copy: rows added through t are the ones
    // SalvaDati receives below.
    TabellaAttivita& t = amb.stato->EserciziEseguiti;
    for (int n = 1; n <= 3; ++n)
        AggiungiRun(t, n);
    QVERIFY(Report::SalvaDati(amb.stato->NomeUtente, amb.stato->EserciziEseguiti));
    t.AzzeraEserciziEseguiti();
    // The counter must be zero too, so that run 4 goes into row 1 again. The second save then
    // holds just runs 4 and 5, and the file ends up with 1 to 5 without repeats.
    t.NumeroEsercizi = 0;
    for (int n = 4; n <= 5; ++n)
        AggiungiRun(t, n);
    QVERIFY(Report::SalvaDati(amb.stato->NomeUtente, amb.stato->EserciziEseguiti));

    const QByteArray contenuto = LeggiFile(FileReport());
    QByteArray atteso;
    for (int n = 1; n <= 5; ++n)
        atteso += RigheRun(n);
    QCOMPARE(contenuto, atteso);
    // Five runs of eight lines give 40 line ends, the last line having its own.
    QCOMPARE(contenuto.count("\r\n"), 40);
    QCOMPARE(Report::PercorsoReport("_predefinito"), FileReport());
}

void TestReport::senzaRun_fileInvariatoOCreatoVuoto() {
    Ambiente amb;
    amb.CreaAlbero();
    QVERIFY(!QFile::exists(FileReport()));
    // Saving an empty table still succeeds and leaves a file of zero bytes, so a user without runs
    // has a report that can be opened.
    QVERIFY(Report::SalvaDati(amb.stato->NomeUtente, amb.stato->EserciziEseguiti));
    QVERIFY(QFile::exists(FileReport()));
    QCOMPARE(QFileInfo(FileReport()).size(), 0);

    // An existing report, even one whose last line has no line end, keeps its bytes.
    const QByteArray prima = RigheRun(1) + "coda senza fine";
    ScriviFile(FileReport(), prima);
    // An open last line is completed when there are records to append. With none, the save must
    // not add even the missing line end.
    QVERIFY(Report::SalvaDati(amb.stato->NomeUtente, amb.stato->EserciziEseguiti));
    QCOMPARE(LeggiFile(FileReport()), prima);
}

void TestReport::letturaAbbandonata_noZeroEDueRigheVuote() {
    Ambiente amb;
    amb.CreaAlbero();
    TabellaAttivita& t = amb.stato->EserciziEseguiti;
    // Columns 5 and 6 are never set, so they come out as two empty lines. They cannot be left out:
    // the reader finds a cell by its line number within the record.
    t.NuovaRiga("22/12/2026 11:00:00", "Pinocchio.es3", "0", "Verdana 28", "14");
    QVERIFY(Report::SalvaDati(amb.stato->NomeUtente, amb.stato->EserciziEseguiti));
    QCOMPARE(LeggiFile(FileReport()),
             QByteArray("22/12/2026 11:00:00\r\nPinocchio.es3\r\n0\r\nVerdana 28\r\n14\r\n\r\n\r\nno\r\n"));
}

void TestReport::celleConVirgoleVirgolettePassanoIntatte() {
    Ambiente amb;
    amb.CreaAlbero();
    TabellaAttivita& t = amb.stato->EserciziEseguiti;
    const RigaAttivita strana = {
        "  22/12/2026", "a, b \"c\".es1", "\"5\"", " Comic Sans MS, 12", "1,5", "", "  ", "sì"};
    // The cells are written straight into row 1, without NuovaRiga, so the counter has to be
    // raised by hand. AggiungiRun then takes row 2 instead of overwriting this one.
    t.NumeroEsercizi = 1;
    for (int c = 0; c < ColonneAttivita; ++c)
        t(1, c) = strana[c];
    AggiungiRun(t, 7);
    QVERIFY(Report::SalvaDati(amb.stato->NomeUtente, amb.stato->EserciziEseguiti));

    const QList<RigaAttivita> letti = Leggi(FileReport());
    QCOMPARE(letti.size(), 2);
    QCOMPARE(letti[0], strana);
    QCOMPARE(letti[1][1], QString("esercizio7.es1"));
    QCOMPARE(letti[1][7], QString("sì"));
    QVERIFY(LeggiFile(FileReport()).startsWith("  22/12/2026\r\na, b \"c\".es1\r\n\"5\"\r\n"));

    // A character outside the code page becomes "?"; a line break would shift every later cell.
    ScriviFile(FileReport(), {});
    t.AzzeraEserciziEseguiti();
    t.NumeroEsercizi = 0;
    // Row 1 again, after the reset. "Ł", "ź" and the emoji have no place in Windows-1252 while "ó"
    // does, and the font name carries a line break inside the cell.
    const int r = t.NuovaRiga("d", "Łódź 😀.es1", "1", "Noto\r\nSans 12", "3");
    t(r, 7) = "sì";
    QVERIFY(Report::SalvaDati(amb.stato->NomeUtente, amb.stato->EserciziEseguiti));
    // The emoji is two UTF-16 units but gives one "?", and CR and LF become one blank each, hence
    // the two blanks in "Noto  Sans 12". The literal is split after \xF3 because the following "d"
    // would be read as another hex digit.
    QCOMPARE(LeggiFile(FileReport()), QByteArray("d\r\n?\xF3"
                                                 "d? ?.es1\r\n1\r\nNoto  Sans 12\r\n3\r\n\r\n\r\ns\xEC\r\n"));
}

void TestReport::recordTroncato_completatoPrimaDiAggiungere_data() {
    QTest::addColumn<QByteArray>("prima");
    // The line ends the save must add before its own records. A cut inside the fourth cell needs
    // five: one closes the open line and four stand for the empty cells after it. A cut right
    // after the third line needs five as well, all of them empty cells.
    QTest::addColumn<QByteArray>("completamento");
    QTest::addColumn<QStringList>("danneggiato"); // the cut record as read back; empty: none
    const QByteArray due = RigheRun(1) + RigheRun(2);
    QTest::newRow("allineato") << due << QByteArray() << QStringList();
    QTest::newRow("ultima riga senza fine") << due.chopped(2) << QByteArray("\r\n") << QStringList();
    QTest::newRow("CR senza LF") << due.chopped(1) << QByteArray("\n") << QStringList();
    // A bare LF already ends the line, so nothing is added and the LF is not turned into CR LF.
    QTest::newRow("LF soltanto") << due.chopped(2) + "\n" << QByteArray() << QStringList();
    // A save killed inside the fourth cell of the third record.
    QTest::newRow("taglio dentro una cella")
        << due + RigheRun(3).left(RigheRun(3).indexOf("Arial") + 3) << QByteArray("\r\n\r\n\r\n\r\n\r\n")
        << QStringList{"22/12/2026 10:03:00", "esercizio3.es1", "4", "Ari", "", "", "", ""};
    // Killed right after a line end: the record's remaining cells come as empty lines.
    QTest::newRow("taglio dopo una riga")
        << due + RigheRun(3).left(RigheRun(3).indexOf("Arial")) << QByteArray("\r\n\r\n\r\n\r\n\r\n")
        << QStringList{"22/12/2026 10:03:00", "esercizio3.es1", "4", "", "", "", "", ""};
    // Found by fuzzing: a NUL as the very last byte is still a cut line.
    QTest::newRow("byte nullo in fondo")
        << due + QByteArray("abc\0", 4) << QByteArray("\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n")
        << QStringList{QString::fromLatin1("abc\0", 4), "", "", "", "", "", "", ""};
    // One open line and nothing else: its own end plus seven empty cells make eight line ends. No
    // whole record comes before it.
    QTest::newRow("taglio nel primo record")
        << QByteArray("22/12/20") << QByteArray("\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n")
        << QStringList{"22/12/20", "", "", "", "", "", "", ""};
}

void TestReport::recordTroncato_completatoPrimaDiAggiungere() {
    QFETCH(QByteArray, prima);
    QFETCH(QByteArray, completamento);
    QFETCH(QStringList, danneggiato);
    Ambiente amb;
    amb.CreaAlbero();
    ScriviFile(FileReport(), prima);
    for (int n = 4; n <= 6; ++n)
        AggiungiRun(amb.stato->EserciziEseguiti, n);
    QVERIFY(Report::SalvaDati(amb.stato->NomeUtente, amb.stato->EserciziEseguiti));
    // Earlier bytes untouched, exactly the completion, then the new records.
    QCOMPARE(LeggiFile(FileReport()), prima + completamento + RigheRun(4) + RigheRun(5) + RigheRun(6));

    // Only the cut record is damaged: every record before and after it reads right.
    const QList<RigaAttivita> letti = Leggi(FileReport());
    // The rows built on two whole records start with the full date. The row cut at "22/12/20" does
    // not, and has none.
    const qsizetype interi = prima.startsWith("22/12/2026") ? 2 : 0;
    // Whole records, then the damaged one if there is any, then the three new ones. A cut inside a
    // cell gives 2 + 1 + 3 = 6.
    QCOMPARE(letti.size(), interi + (danneggiato.isEmpty() ? 0 : 1) + 3);
    for (qsizetype i = 0; i < interi; ++i)
        QCOMPARE(letti[i][1], QStringLiteral("esercizio%1.es1").arg(i + 1));
    if (!danneggiato.isEmpty())
        QCOMPARE(QStringList(letti[interi].begin(), letti[interi].end()), danneggiato);
    for (int n = 4; n <= 6; ++n) {
        // Counts back from the end, where the new records are whatever came before. With six
        // records, run 4 is at index 6 - 7 + 4 = 3 and run 6 at index 5.
        const RigaAttivita& r = letti[letti.size() - 7 + n];
        QCOMPARE(r[0], QStringLiteral("22/12/2026 10:%1:00").arg(n, 2, 10, QChar('0')));
        QCOMPARE(r[7], QString("sì"));
    }

    // Once completed, the next save adds nothing before its records.
    amb.stato->EserciziEseguiti.AzzeraEserciziEseguiti();
    amb.stato->EserciziEseguiti.NumeroEsercizi = 0;
    AggiungiRun(amb.stato->EserciziEseguiti, 7);
    const QByteArray dopo = LeggiFile(FileReport());
    QVERIFY(Report::SalvaDati(amb.stato->NomeUtente, amb.stato->EserciziEseguiti));
    // The completion happens once. Had it left the line count off a multiple of eight, this save
    // would add more line ends here.
    QCOMPARE(LeggiFile(FileReport()), dopo + RigheRun(7));
}

void TestReport::oltreCentoRun_nessunoPerso() {
    Ambiente amb;
    amb.CreaAlbero();
    TabellaAttivita& t = amb.stato->EserciziEseguiti;
    for (int n = 1; n <= 150; ++n)
        AggiungiRun(t, n);
    QCOMPARE(t.NumeroEsercizi, 150);
    // Row 101 is checked in the table itself, so that a loss at a hundred rows shows before the
    // file comes into play.
    QCOMPARE(t.Cella(101, 1), QString("esercizio101.es1"));
    QVERIFY(Report::SalvaDati(amb.stato->NomeUtente, amb.stato->EserciziEseguiti));

    const QList<RigaAttivita> letti = Leggi(FileReport());
    QCOMPARE(letti.size(), 150);
    for (int n = 1; n <= 150; ++n) {
        // Table rows start at 1 but the list of read records starts at 0, hence n - 1.
        QCOMPARE(letti[n - 1][1], QStringLiteral("esercizio%1.es1").arg(n));
        QCOMPARE(letti[n - 1][5], QString::number(n));
    }
}

void TestReport::oltreCinquemilaRighe_precedentiIntatte() {
    Ambiente amb;
    amb.CreaAlbero();
    QByteArray prima;
    for (int n = 0; n < 700; ++n) // 5600 lines
        prima += RigheRun(n % 60);
    ScriviFile(FileReport(), prima);
    AggiungiRun(amb.stato->EserciziEseguiti, 3);
    QVERIFY(Report::SalvaDati(amb.stato->NomeUtente, amb.stato->EserciziEseguiti));
    QCOMPARE(LeggiFile(FileReport()), prima + RigheRun(3));
    QCOMPARE(Leggi(FileReport()).size(), 701);
}

void TestReport::lettura_data() {
    QTest::addColumn<QByteArray>("contenuto");
    QTest::addColumn<QList<QStringList>>("attesi");
    QTest::newRow("vuoto") << QByteArray() << QList<QStringList>{};
    // Ten lines make one full record and one of two lines. The second is still delivered, its six
    // other cells empty.
    QTest::newRow("ultimo record corto")
        << QByteArray("a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh\r\nuno\r\ndue\r\n")
        << QList<QStringList>{{"a", "b", "c", "d", "e", "f", "g", "h"},
                              {"uno", "due", "", "", "", "", "", ""}};
    QTest::newRow("ultima riga senza fine")
        << QByteArray("x\r\n\r\ns\xEC") << QList<QStringList>{{"x", "", "sì", "", "", "", "", ""}};
    // One blank line counts as the first cell of a record, so it yields a record of eight empty
    // cells, while a file of zero bytes yields none.
    QTest::newRow("una riga vuota") << QByteArray("\r\n")
                                    << QList<QStringList>{{"", "", "", "", "", "", "", ""}};
    // LF, CR and CR LF each end one line. CR LF must not count twice, or "3" would be followed by
    // a false empty cell; the two LFs after "4" do give one, the fifth cell.
    QTest::newRow("fine riga LF e CR") << QByteArray("1\n2\r3\r\n4\n\n6\r\n7\r8\r\n")
                                       << QList<QStringList>{{"1", "2", "3", "4", "", "6", "7", "8"}};
}

void TestReport::lettura() {
    QFETCH(QByteArray, contenuto);
    QFETCH(QList<QStringList>, attesi);
    Ambiente amb;
    amb.CreaAlbero();
    ScriviFile(FileReport(), contenuto);
    // Starts as false, so the true checked below has to come from the reader.
    bool ok = false;
    const QList<RigaAttivita> letti = Leggi(FileReport(), &ok);
    QVERIFY(ok);
    QCOMPARE(letti.size(), attesi.size());
    for (qsizetype i = 0; i < letti.size(); ++i)
        QCOMPARE(QStringList(letti[i].begin(), letti[i].end()), attesi[i]);
}

void TestReport::fileMancante() {
    Ambiente amb;
    amb.CreaAlbero();
    // Starts as true for the opposite reason: a missing file must be reported as a failure, not as
    // a report without records.
    bool ok = true;
    QVERIFY(Leggi(FileReport(), &ok).isEmpty());
    QVERIFY(!ok);
    TabellaAttivita t;
    // The table holds a row beforehand. A failed load must leave it empty, so the runs of one user
    // are not shown as those of another.
    AggiungiRun(t, 1);
    QVERIFY(!Report::CaricaReport(FileReport(), t));
    QCOMPARE(t.NumeroEsercizi, 0);
    QCOMPARE(t.Cella(1, 1), QString());
}

void TestReport::caricaReport_riempieLaTabella() {
    Ambiente amb;
    amb.CreaAlbero();
    QByteArray contenuto;
    for (int n = 1; n <= 150; ++n)
        contenuto += RigheRun(n);
    ScriviFile(FileReport(), contenuto);

    TabellaAttivita t;
    for (int n = 0; n < 160; ++n) // an earlier, longer table: nothing of it may remain
        AggiungiRun(t, 59);
    QVERIFY(Report::CaricaReport(FileReport(), t));
    QCOMPARE(t.NumeroEsercizi, 150);
    // Row 0 stays blank; loaded records begin at row 1, as with NuovaRiga.
    QCOMPARE(t.Cella(0, 1), QString());
    QCOMPARE(t.Cella(1, 0), QString("22/12/2026 10:01:00"));
    QCOMPARE(t.Cella(150, 1), QString("esercizio150.es1"));
    QCOMPARE(t.Cella(150, 7), QString("sì"));
    // Rows 151 to 160 belonged to the longer table. Both ends of that stretch must be blank, since
    // lowering the counter alone would leave the old texts in the cells.
    QCOMPARE(t.Cella(151, 1), QString());
    QCOMPARE(t.Cella(160, 1), QString());
}

void TestReport::salvataggioFallitoAMeta_fileIntatto() {
    RICHIEDE_LIMITE_SCRITTURA();
    Ambiente amb;
    amb.CreaAlbero();
    const QByteArray prima = RigheRun(1) + RigheRun(2);
    ScriviFile(FileReport(), prima);
    for (int n = 3; n <= 12; ++n)
        AggiungiRun(amb.stato->EserciziEseguiti, n);
    {
        // Writes fail 50 bytes past the old end, as on a full disk: part of the new records
        // reaches the file before the failure.
        LimiteScrittura limite(prima.size() + 50);
        QVERIFY(!Report::SalvaDati(amb.stato->NomeUtente, amb.stato->EserciziEseguiti));
    }
    // Run 3 alone takes 65 bytes, so a limit of 50 stops inside the first new record. The save has
    // to take that piece back and leave the 130 bytes of runs 1 and 2. The limit ended with the
    // block, so the next save can write.
    QCOMPARE(LeggiFile(FileReport()), prima);

    // Once there is room again the same save succeeds whole.
    QVERIFY(Report::SalvaDati(amb.stato->NomeUtente, amb.stato->EserciziEseguiti));
    QByteArray atteso = prima;
    for (int n = 3; n <= 12; ++n)
        atteso += RigheRun(n);
    QCOMPARE(LeggiFile(FileReport()), atteso);
}

void TestReport::salvataggioFallito_fileNuovoNonResta() {
    RICHIEDE_LIMITE_SCRITTURA();
    Ambiente amb;
    amb.CreaAlbero();
    AggiungiRun(amb.stato->EserciziEseguiti, 1);
    {
        // Ten bytes are less than the first line of the record, so the file can be created but not
        // completed. A new file that fails this way must be removed, not left behind with a
        // fragment.
        LimiteScrittura limite(10);
        QVERIFY(!Report::SalvaDati(amb.stato->NomeUtente, amb.stato->EserciziEseguiti));
    }
    QVERIFY(!QFile::exists(FileReport()));

    // No report folder: the save gives up and creates nothing.
    QVERIFY(QDir(Cartelle::CartellaReport()).removeRecursively());
    QVERIFY(!Report::SalvaDati(amb.stato->NomeUtente, amb.stato->EserciziEseguiti));
    QVERIFY(!QFile::exists(Cartelle::CartellaReport()));
}

void TestReport::nomeSenzaRiguardoAlleMaiuscole() {
    Ambiente amb;
    amb.CreaAlbero();
    const QString esistente = Cartelle::CartellaReport() + "MARIO.RPT";
    ScriviFile(esistente, RigheRun(1));
    amb.stato->NomeUtente = "Mario";
    // The same file (on Linux, where names differ by case, spelled as on disk: the save below
    // would otherwise make a second one).
    QCOMPARE(Report::PercorsoReport("Mario").compare(esistente, Qt::CaseInsensitive), 0);
    AggiungiRun(amb.stato->EserciziEseguiti, 2);
    QVERIFY(Report::SalvaDati(amb.stato->NomeUtente, amb.stato->EserciziEseguiti));
    // The whole listing is compared, so a second file such as "Mario.rpt" beside the old one would
    // fail the test.
    QCOMPARE(QDir(Cartelle::CartellaReport()).entryList(QDir::Files), QStringList{"MARIO.RPT"});
    QCOMPARE(LeggiFile(esistente), RigheRun(1) + RigheRun(2));
    // Reading ignores case as well: this path matches neither the file on disk nor the user's name
    // in its spelling.
    QCOMPARE(Leggi(Cartelle::CartellaReport() + "mario.rpt").size(), 2);

    // A user without a report yet gets one spelled as the name.
    amb.stato->NomeUtente = "Luca";
    // The table was not emptied, so run 2 is saved for this user too; just the file name matters
    // here.
    QVERIFY(Report::SalvaDati(amb.stato->NomeUtente, amb.stato->EserciziEseguiti));
    QVERIFY(QFile::exists(Cartelle::CartellaReport() + "Luca.rpt"));
}

void TestReport::nomeUtenteFuoriCartella_rifiutato() {
    Ambiente amb;
    amb.CreaAlbero();
    AggiungiRun(amb.stato->EserciziEseguiti, 1);
    // A separator or ".." in the name would lead out of the report folder. PercorsoReport answers
    // with an empty path, and SalvaDati must then fail without writing.
    for (const QString& nome : {QString("../fuori"), QString("a/b"), QString("..")}) {
        amb.stato->NomeUtente = nome;
        QVERIFY(Report::PercorsoReport(nome).isEmpty());
        QVERIFY(!Report::SalvaDati(amb.stato->NomeUtente, amb.stato->EserciziEseguiti));
    }
    // "../fuori" points above the report folder, so the users' folder is searched as well as the
    // report folder itself.
    QCOMPARE(QDir(Cartelle::CartellaUtenti()).entryList(QStringList{"*.rpt"}, QDir::Files), QStringList{});
    QCOMPARE(QDir(Cartelle::CartellaReport()).entryList(QDir::Files), QStringList{});
}

// No window is needed, so this main creates a QCoreApplication and the tests run without a
// display. The moc file is included below because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestReport)
#include "tst_report.moc"
