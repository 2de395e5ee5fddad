// The reading text, its layout and the run engine, apart from any widget.
#include "core/Cartelle.h"
#include "exercises/reading/Impaginazione.h"
#include "exercises/reading/MotoreLettura.h"
#include "exercises/reading/TestoLettura.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace Lettura;

// Checks the reading exercise in three layers: placing and scrolling labels, splitting, loading
// and saving the text, and the engine that times a run from key presses and ticks. The layout
// checks work on plain Etichetta values. The engine checks drive a MotoreLettura through a
// recording view and a clock the test sets by hand, then compare events, bar text and the row left
// in the activity table. Qt Test calls each private slot as a test, and a slot ending in _data
// fills the table of rows for the slot of the same name.
class TestLettura : public QObject {
    Q_OBJECT
private slots:
    void impagina_data();
    void impagina();
    void impagina_etichetteInPiuNascoste();
    void didascalia_data();
    void didascalia();
    void limite_arrotondaAlPari();
    void scorri_testoAlto_unaRigaPerPressione();
    void scorri_nonTogliemaiLaRigaInLettura();
    void evidenziatura_dueEQuattroSpessori();

    void dividi_data();
    void dividi();
    void dividi_oltreCentoDivisori();
    void primaRiga_data();
    void primaRiga();
    void primaRiga_fileIlleggibile();
    void salva_nomiRifiutati_data();
    void salva_nomiRifiutati();
    void salva_testoNonRappresentabile();

    void motore_tempoDellUltimoTick();
    void motore_testoBarra_data();
    void motore_testoBarra();
    void motore_tastiIgnorati();
    void motore_unGruppo();
    void motore_interrotta();
};

// Labels of the given widths (height h), laid out in an area of width W; expected lefts, tops
// and lines.
void TestLettura::impagina_data() {
    // QFETCH looks columns up by these names and types at run time, so a rename here must be
    // repeated in impagina(). The values streamed into each row must follow the order of the
    // addColumn calls.
    QTest::addColumn<QList<double>>("larghezze");
    QTest::addColumn<double>("h");
    QTest::addColumn<double>("W");
    QTest::addColumn<QList<double>>("left");
    QTest::addColumn<QList<double>>("top");
    QTest::addColumn<QList<int>>("riga");
    QTest::newRow("a capo oltre il bordo")
        << QList<double>{100, 100, 100, 100, 100} << 50.0 << 350.0 << QList<double>{0, 100, 200, 0, 100}
        << QList<double>{0, 0, 0, 100, 100} << QList<int>{0, 0, 0, 1, 1};
    // The third label would end at 200 + 100 = 300, exactly the area width, and still wraps. A
    // label stays on its line only if its right edge is strictly less than W.
    QTest::newRow("toccare il bordo manda a capo")
        << QList<double>{100, 100, 100} << 50.0 << 300.0 << QList<double>{0, 100, 0}
        << QList<double>{0, 0, 100} << QList<int>{0, 0, 1};
    QTest::newRow("prima etichetta troppo larga lascia vuota la riga 0")
        << QList<double>{500, 100, 100} << 40.0 << 300.0 << QList<double>{0, 0, 100}
        << QList<double>{80, 160, 160} << QList<int>{1, 2, 2};
    // Two labels of 60 need 120 of the 100 available, so each label gets its own line, at tops 0,
    // 60 and 120.
    QTest::newRow("passo di due altezze")
        << QList<double>{60, 60, 60} << 30.0 << 100.0 << QList<double>{0, 0, 0} << QList<double>{0, 60, 120}
        << QList<int>{0, 1, 2};
}

void TestLettura::impagina() {
    QFETCH(QList<double>, larghezze);
    QFETCH(double, h);
    QFETCH(double, W);
    QFETCH(QList<double>, left);
    QFETCH(QList<double>, top);
    QFETCH(QList<int>, riga);
    std::vector<Etichetta> e(larghezze.size());
    for (qsizetype i = 0; i < larghezze.size(); ++i) {
        e[i].width = larghezze[i];
        e[i].height = h;
    }
    // The second argument is the index of the last label in use, not a count, so five labels pass
    // 4.
    Impagina(e, static_cast<int>(e.size()) - 1, W);
    for (qsizetype i = 0; i < larghezze.size(); ++i) {
        QCOMPARE(e[i].left, left[i]);
        QCOMPARE(e[i].top, top[i]);
        QCOMPARE(e[i].riga, riga[i]);
        QVERIFY(e[i].visibile);
    }
}

// Covers a label vector longer than the text needs: with last index 1, labels 2 to 4 are surplus
// and must not show.
void TestLettura::impagina_etichetteInPiuNascoste() {
    std::vector<Etichetta> e(5);
    for (auto& x : e) {
        x.width = 10;
        x.height = 10;
        // Start from the opposite of the expected result, so the checks prove that Impagina itself
        // hides the surplus labels and resets their line to -1.
        x.visibile = true;
        x.riga = 3;
    }
    Impagina(e, 1, 1000);
    QVERIFY(e[0].visibile && e[1].visibile);
    for (int i = 2; i < 5; ++i) {
        QVERIFY(!e[i].visibile);
        QCOMPARE(e[i].riga, -1);
    }
    // Surplus labels never move when the text scrolls.
    int righe = 0;
    e[1].top = 500;
    e[1].riga = 1;
    const double primaTop = e[4].top;
    QVERIFY(Scorri(e, 1, righe, 100, 10));
    QCOMPARE(TopMostrato(e[4], righe), primaTop);
    QVERIFY(!Mostrata(e[4], righe));
}

void TestLettura::didascalia_data() {
    QTest::addColumn<int>("tipo");
    // The case code selects upper case (0), lower case (1) or the text as written (2). Each
    // caption also gets one space on either side, so an empty group comes out as two spaces.
    QTest::addColumn<QString>("gruppo");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("maiuscolo") << 0 << QString::fromUtf8("Il gattò") << QString::fromUtf8(" IL GATTÒ ");
    QTest::newRow("minuscolo") << 1 << QString("Il Gatto") << QString(" il gatto ");
    QTest::newRow("come scritto") << 2 << QString("Il Gatto") << QString(" Il Gatto ");
    QTest::newRow("gruppo vuoto") << 0 << QString() << QString("  ");
}

void TestLettura::didascalia() {
    QFETCH(int, tipo);
    QFETCH(QString, gruppo);
    QFETCH(QString, atteso);
    QCOMPARE(Didascalia(gruppo, tipo), atteso);
}

// Halves round to the even neighbour: 1000.5 gives 1000, while 1001.5 gives 1002. Plain half-up
// rounding would turn the first into 1001 and fail here.
void TestLettura::limite_arrotondaAlPari() {
    QCOMPARE(LimiteScorrimento(1000.5, 0, 0), 1000);
    QCOMPARE(LimiteScorrimento(1001.5, 0, 0), 1002);
    QCOMPARE(LimiteScorrimento(6015, 100, 700), 5165);
}

// Ten lines of one label each (height 100, so 200 apart), an area 1000 high, a highlight 120
// high: the limit is 880.
void TestLettura::scorri_testoAlto_unaRigaPerPressione() {
    std::vector<Etichetta> e(10);
    for (auto& x : e) {
        x.width = 60;
        x.height = 100;
    }
    // The width of 100 exists only to force one label of width 60 per line. The area height plays
    // no part in the layout and is passed to Scorri later.
    Impagina(e, 9, 100);
    // Label 0 fits on line 0; each next one starts its own line.
    QCOMPARE(e[4].top, 800.0);
    int righe = 0;
    // Label 4 has top 800, below the limit of 880, so Scorri returns false and leaves the count of
    // scrolled lines alone.
    QVERIFY(!Scorri(e, 4, righe, 1000, 120));
    QCOMPARE(righe, 0);
    // Label 5 has top 1000, past 880. One line of 200 scrolls away and it shows at 800, which is
    // why the repeated call for the same label further down returns false.
    QVERIFY(Scorri(e, 5, righe, 1000, 120));
    QCOMPARE(righe, 1);
    QVERIFY(!Mostrata(e[0], righe));
    // A label on a line already scrolled away keeps its laid-out top instead of going to -200.
    // Whether it is displayed must be asked of Mostrata, not read from its position.
    QCOMPARE(TopMostrato(e[0], righe), 0.0);
    QCOMPARE(TopMostrato(e[5], righe), 800.0);
    QCOMPARE(TopMostrato(e[9], righe), 1600.0);
    QVERIFY(!Scorri(e, 5, righe, 1000, 120));
    // A label far below scrolls one line per call, not all the way.
    QVERIFY(Scorri(e, 9, righe, 1000, 120));
    // Label 9 shows at 1800 - 2 * 200 = 1400, still past the limit of 880, because one call moves
    // the text by a single line.
    QCOMPARE(righe, 2);
    QCOMPARE(TopMostrato(e[9], righe), 1400.0);
    QVERIFY(!Mostrata(e[1], righe));
    QVERIFY(Mostrata(e[2], righe));
    // The layout itself is left as it was: the first line of a line is found where it was put.
    QCOMPARE(e[9].top, 1800.0);
    // The search returns the index of the first label on the given line. If no label up to the
    // last index is on that line, it returns the last index plus one: 10 for last index 9, and 5
    // for last index 4.
    QCOMPARE(PrimaDellaRiga(e, 9, 5), 5);
    QCOMPARE(PrimaDellaRiga(e, 9, 10), 10);
    QCOMPARE(PrimaDellaRiga(e, 4, 7), 5);
}

void TestLettura::scorri_nonTogliemaiLaRigaInLettura() {
    // An area lower than the highlight: every label is past the limit.
    std::vector<Etichetta> e(3);
    for (auto& x : e) {
        x.width = 60;
        x.height = 100;
    }
    Impagina(e, 2, 100);
    int righe = 0;
    QVERIFY(Scorri(e, 1, righe, 50, 120));
    QCOMPARE(righe, 1);
    // Label 1 now shows at top 0, still past the negative limit (50 - 120). Scrolling stops
    // anyway, since one more line would remove the line being read.
    QVERIFY(!Scorri(e, 1, righe, 50, 120));
    QVERIFY(Mostrata(e[1], righe));
    QCOMPARE(righe, 1);
}

// The highlight extends two thicknesses beyond the label on each side, so width and height grow by
// four. With thickness 5, left goes from 100 to 90 and width from 300 to 320.
void TestLettura::evidenziatura_dueEQuattroSpessori() {
    Etichetta e;
    e.left = 100;
    e.top = 200;
    e.width = 300;
    e.height = 50;
    QCOMPARE(Evidenziatura(e, 0, 5), QRectF(90, 190, 320, 70));
    QCOMPARE(Evidenziatura(e, 0, 1), QRectF(98, 198, 304, 54));
    // On line 2 after one line has scrolled away: one line pitch (two heights) higher.
    e.riga = 2;
    // The top is 200 - 100 for the scrolled line, less the margin of 2, giving 98. The highlight
    // must follow the shown position, not the laid-out one.
    QCOMPARE(Evidenziatura(e, 1, 1), QRectF(98, 98, 304, 54));
}

void TestLettura::dividi_data() {
    QTest::addColumn<QString>("riga");
    QTest::addColumn<QStringList>("gruppi");
    QTest::newRow("tre gruppi") << QString("il gatto#mangia#il topo")
                                << QStringList{"il gatto", "mangia", "il topo"};
    QTest::newRow("un gruppo") << QString("una frase, intera.") << QStringList{"una frase, intera."};
    // Separators are kept literally: n of them give n + 1 groups, empty ones included. A trailing
    // # therefore adds an empty last group, and an empty line still yields one group.
    QTest::newRow("finisce con #") << QString("a#b#") << QStringList{"a", "b", ""};
    QTest::newRow("solo #") << QString("#") << QStringList{"", ""};
    QTest::newRow("## di seguito") << QString("a##b") << QStringList{"a", "", "b"};
    QTest::newRow("riga vuota") << QString() << QStringList{""};
    QTest::newRow("cento #") << QString(100, u'#') << QStringList(101, QString());
}

void TestLettura::dividi() {
    QFETCH(QString, riga);
    QFETCH(QStringList, gruppi);
    TestoLettura t;
    // Leftovers from an earlier text must vanish. For an empty line the five old groups have to
    // shrink to one, with UltimoGruppo going from 4 to 0.
    t.Gruppi = {"vecchio", "testo", "lungo", "da", "svuotare"};
    t.UltimoGruppo = 4;
    DividiInGruppi(riga, t);
    QCOMPARE(t.UltimoGruppo, gruppi.size() - 1);
    QCOMPARE(QStringList(t.Gruppi.begin(), t.Gruppi.end()), gruppi);
}

// The number of groups has no ceiling at one hundred: 300 words give 299 separators and a last
// index of 299. Numbered words also show that the order is kept.
void TestLettura::dividi_oltreCentoDivisori() {
    QStringList parole;
    for (int i = 0; i < 300; ++i)
        parole << QStringLiteral("p%1").arg(i);
    TestoLettura t;
    DividiInGruppi(parole.join(u'#'), t);
    QCOMPARE(t.UltimoGruppo, 299);
    QCOMPARE(t.Gruppi.size(), size_t(300));
    QCOMPARE(t.Gruppi[150], QString("p150"));
    QCOMPARE(t.Gruppi[299], QString("p299"));
}

void TestLettura::primaRiga_data() {
    QTest::addColumn<QByteArray>("byte");
    QTest::addColumn<QString>("riga");
    // CR LF, LF and a lone CR each end the first line, and the terminator is not part of the
    // result. What follows is ignored.
    QTest::newRow("CR LF") << QByteArray("il gatto#mangia\r\naltro\r\n") << QString("il gatto#mangia");
    QTest::newRow("LF") << QByteArray("uno#due\ntre") << QString("uno#due");
    QTest::newRow("CR") << QByteArray("uno#due\rtre") << QString("uno#due");
    QTest::newRow("senza fine riga") << QByteArray("uno#due") << QString("uno#due");
    QTest::newRow("vuoto") << QByteArray() << QString();
    QTest::newRow("prima riga vuota") << QByteArray("\r\nuno#due\r\n") << QString();
    // The bytes are decoded as Windows-1252, where E9 is é and E0 is à. Read as UTF-8 they would
    // be invalid sequences.
    QTest::newRow("Windows-1252") << QByteArray("perch\xE9#citt\xE0\r\n")
                                  << QString::fromUtf8("perché#città");
    QByteArray lunga(200000, 'a');
    // A separator deep in the line shows that nothing is lost or shifted: 150000 letters, the #,
    // then 49999 letters make up the 200000 bytes.
    lunga[150000] = '#';
    QTest::newRow("riga lunga oltre un blocco")
        << (lunga + "\r\nresto") << (QString(150000, u'a') + u'#' + QString(49999, u'a'));
}

void TestLettura::primaRiga() {
    QFETCH(QByteArray, byte);
    QFETCH(QString, riga);
    // The folder and its contents are deleted when d goes out of scope, so rows cannot see each
    // other's file.
    QTemporaryDir d;
    const QString p = d.filePath("t.es3");
    ScriviFile(p, byte);
    QCOMPARE(LeggiPrimaRiga(p), riga);
}

void TestLettura::primaRiga_fileIlleggibile() {
    QTemporaryDir d;
    // A missing file and a path naming a folder both give an empty string, the same result as an
    // empty file. Callers cannot tell these cases apart from the return value.
    QCOMPARE(LeggiPrimaRiga(d.filePath("manca.es3")), QString());
    QCOMPARE(LeggiPrimaRiga(d.path()), QString());
}

void TestLettura::salva_nomiRifiutati_data() {
    // Refused names hold a path separator, a drive colon, only dots, or a character outside
    // Windows-1252. The text saved with them is valid, so the name alone causes the refusal.
    QTest::addColumn<QString>("nome");
    QTest::newRow("separatore") << QString("../fuori");
    QTest::newRow("barra") << QString("a/b");
    QTest::newRow("barra rovescia") << QString("a\\b");
    QTest::newRow("unità") << QString("C:nome");
    QTest::newRow("punti") << QString("..");
    QTest::newRow("fuori da Windows-1252") << QString::fromUtf8("nomeΩ");
}

void TestLettura::salva_nomiRifiutati() {
    QFETCH(QString, nome);
    Ambiente amb;
    amb.CreaAlbero();
    QCOMPARE(SalvaTesto(nome, "il gatto#mangia"), EsitoSalvataggio::Problemi);
    // Nothing written anywhere in the data folder or beside it.
    QCOMPARE(QDir(Cartelle::CartellaEsercizi(3)).entryList(QDir::Files | QDir::NoDotAndDotDot),
             QStringList());
    QCOMPARE(QDir(Cartelle::CartellaEsercizi(2)).entryList(QDir::Files | QDir::NoDotAndDotDot),
             QStringList());
    QVERIFY(!QFileInfo::exists(Cartelle::CartellaEsercizi(3) + "../fuori.es3"));
}

void TestLettura::salva_testoNonRappresentabile() {
    Ambiente amb;
    amb.CreaAlbero();
    QCOMPARE(SalvaTesto("greco", QString::fromUtf8("il gatto#ψ")), EsitoSalvataggio::Problemi);
    // The refusal must come before anything reaches the disk: not even an empty or partial file
    // may remain.
    QVERIFY(!QFileInfo::exists(PercorsoTesto("greco")));
    // The euro sign is a Windows-1252 character (0x80).
    QCOMPARE(SalvaTesto("euro", QString::fromUtf8("costa 5 €")), EsitoSalvataggio::Salvato);
    // Saving adds CR LF after the text, and the euro sign takes one byte. Comparing raw bytes
    // checks the encoding without relying on LeggiPrimaRiga to undo it.
    QCOMPARE(LeggiFile(PercorsoTesto("euro")), QByteArray("costa 5 \x80\r\n"));
}

namespace {

// The screen of a reading reduced to what the engine asks of it, recorded in order.
class VistaLetturaFinta : public VistaLettura {
public:
    // Only the latest bar text is kept, outside eventi. The event lists in the tests therefore
    // stay the same however many times the bar is redrawn.
    void MostraBarra(const QString& testo) override { barra = testo; }
    void ImpostaTimer(bool attivo) override {
        eventi << (attivo ? QStringLiteral("timerOn") : QStringLiteral("timerOff"));
    }
    // Records the start of the run differently from later moves: group 0 as first gives "primo0",
    // group 1 afterwards gives "gruppo1".
    void Evidenzia(int gruppo, bool primo) override {
        eventi << QStringLiteral("%1%2")
                      .arg(primo ? QStringLiteral("primo") : QStringLiteral("gruppo"))
                      .arg(gruppo);
    }
    void LetturaFinita() override { eventi << QStringLiteral("finita"); }
    void LetturaInterrotta() override { eventi << QStringLiteral("interrotta"); }

    QString barra;
    QStringList eventi;
};

// An engine on a text of the given number of groups, with the test's clock and activity table.
struct BancoLettura {
    explicit BancoLettura(int gruppi) {
        QStringList g;
        for (int i = 0; i < gruppi; ++i)
            g << QStringLiteral("g%1").arg(i);
        DividiInGruppi(g.join(u'#'), testo);
        testo.NomeEsercizio = QStringLiteral("prova");
    }
    // Declaration order matters: members are built top to bottom, and motore takes its table,
    // profile, clock and view from amb and vista. Moving it above them would use objects not yet
    // constructed.
    Ambiente amb;
    TestoLettura testo;
    VistaLetturaFinta vista;
    MotoreLettura motore{{amb.stato->ProfiloUtente, amb.stato->EserciziEseguiti, amb.stato->servizi.orologio},
                         vista};
    // A key press carries its own time and leaves the test clock where it was. Only the Tick
    // helper moves the clock, which lets a test place a press between two ticks.
    void Spazio(double t) { motore.Tasto(MotoreLettura::TastoSpazio, t); }
    void Tick(double t) {
        amb.orologio->secondi = t;
        motore.Tick();
    }
    QString Cella(int c) const {
        const TabellaAttivita& tab = amb.stato->EserciziEseguiti;
        // Reads the latest row. Rows count from 1, so the number of exercises is also the index of
        // the last one.
        return tab.Cella(tab.NumeroEsercizi, c);
    }
};

} // namespace

// Press at 1000.0, ticks up to 1075.2, final press at 1075.9: the time is the last tick's.
void TestLettura::motore_tempoDellUltimoTick() {
    BancoLettura b(3);
    b.motore.Avvia(b.testo);
    // Avvia adds the row before any key is pressed, already marked "no", so a run that is never
    // completed still leaves its trace.
    QCOMPARE(b.amb.stato->EserciziEseguiti.NumeroEsercizi, 1);
    QCOMPARE(b.Cella(7), QStringLiteral("no"));
    b.Spazio(1000.0);
    QCOMPARE(b.vista.eventi, (QStringList{"timerOn", "primo0"}));
    QCOMPARE(b.motore.GruppoCorrente(), 0);
    for (int s = 1; s <= 75; ++s)
        b.Tick(1000.0 + s);
    b.Tick(1075.2);
    b.Spazio(1075.4);
    QCOMPARE(b.motore.GruppoCorrente(), 1);
    b.Spazio(1075.6);
    b.Spazio(1075.9);
    QCOMPARE(b.vista.eventi, (QStringList{"timerOn", "primo0", "gruppo1", "gruppo2", "timerOff", "finita"}));
    // The last tick came 75.2 seconds after the start and is cut to 75. The closing press at
    // 1075.9 does not enter this figure.
    QCOMPARE(b.motore.TempoRegistrato(), QString("75"));
    // The engine writes its row: the time, the run done, one answer per group with its time.
    QCOMPARE(b.Cella(2), QStringLiteral("75"));
    QCOMPARE(b.Cella(7), QString::fromUtf8("sì"));
    const ProveCorsa& corsa = b.amb.stato->EserciziEseguiti.Prove(1);
    QCOMPARE(corsa.tipo, TipoLettura);
    QCOMPARE(corsa.prove.size(), size_t(3));
    QCOMPARE(corsa.prove[0].stimolo, QStringLiteral("g0"));
    // Unlike the total, the time of each group runs from press to press: 1075.4 - 1000.0 is 75400
    // ms, then 200 and 300 ms for the other two.
    QCOMPARE(corsa.prove[0].tempoMs, 75400.0);
    QCOMPARE(corsa.prove[1].tempoMs, 200.0);
    QCOMPARE(corsa.prove[2].tempoMs, 300.0);
    // Past the end spaces change nothing.
    b.Spazio(1080.0);
    QCOMPARE(b.vista.eventi.size(), 6);

    // A final press past the next whole second, before the next tick, still records the tick's.
    BancoLettura tardi(1);
    tardi.motore.Avvia(tardi.testo);
    tardi.Spazio(1000.0);
    tardi.Tick(1075.2);
    // Counted to this press the run would last 76.1 seconds. The recorded 75 agrees with the bar,
    // which still shows 1.15, that is one minute and 15 seconds.
    tardi.Spazio(1076.1);
    QCOMPARE(tardi.motore.TempoRegistrato(), QString("75"));
    QCOMPARE(tardi.motore.TestoBarra(), QString("Tempo trascorso: 1.15"));

    // Finishing before the first tick records 0.
    BancoLettura rapido(1);
    rapido.motore.Avvia(rapido.testo);
    rapido.Spazio(50.0);
    rapido.Spazio(50.9);
    QCOMPARE(rapido.motore.TempoRegistrato(), QString("0"));
    QCOMPARE(rapido.Cella(2), QStringLiteral("0"));
}

void TestLettura::motore_testoBarra_data() {
    QTest::addColumn<double>("trascorsi");
    QTest::addColumn<QString>("testo");
    QTest::newRow("0") << 0.0 << QString("Tempo trascorso: 0.00");
    // Elapsed time is truncated, not rounded, so 7.9 shows as 0.07. Seconds take two digits, and
    // minutes go on past 59: 3725 = 62 * 60 + 5 gives 62.05.
    QTest::newRow("7") << 7.9 << QString("Tempo trascorso: 0.07");
    QTest::newRow("10") << 10.0 << QString("Tempo trascorso: 0.10");
    QTest::newRow("75") << 75.0 << QString("Tempo trascorso: 1.15");
    QTest::newRow("oltre un'ora") << 3725.0 << QString("Tempo trascorso: 62.05");
}

void TestLettura::motore_testoBarra() {
    QFETCH(double, trascorsi);
    QFETCH(QString, testo);
    BancoLettura b(6);
    b.motore.Avvia(b.testo);
    b.Spazio(200.0);
    b.Tick(200.0 + trascorsi);
    QCOMPARE(b.motore.TestoBarra(), testo);
    QCOMPARE(b.vista.barra, testo);
}

void TestLettura::motore_tastiIgnorati() {
    BancoLettura b(4);
    // Text not shown yet: nothing starts.
    b.Spazio(10.0);
    QVERIFY(!b.motore.InCorso());
    // A press without a text on show must not add a row to the activity table either.
    QCOMPARE(b.amb.stato->EserciziEseguiti.NumeroEsercizi, 0);
    b.motore.Avvia(b.testo);
    // Another key: nothing starts.
    b.motore.Tasto(65, 10.0);
    b.motore.Tasto(13, 10.0);
    QVERIFY(!b.motore.InCorso());
    QVERIFY(b.vista.eventi.isEmpty());
    b.Spazio(10.0);
    b.Tick(14.0);
    b.motore.Tasto(66, 15.0);
    QCOMPARE(b.motore.GruppoCorrente(), 0);
    // The other key at 15.0 neither advances the group nor refreshes the time: the bar still shows
    // the tick at 14.0, four seconds after the start.
    QCOMPARE(b.motore.TestoBarra(), QString("Tempo trascorso: 0.04"));
}

void TestLettura::motore_unGruppo() {
    BancoLettura b(1);
    b.motore.Avvia(b.testo);
    b.Spazio(0.0);
    b.Spazio(3.0);
    QCOMPARE(b.vista.eventi.last(), QStringLiteral("finita"));
    b.motore.Azzera();
    QVERIFY(!b.motore.InCorso());
    QVERIFY(!b.motore.TestoMostrato());
    QCOMPARE(b.vista.barra, QString("Tempo trascorso: 0.00"));
}

// Called off midway: the timer stops, the view is told, the row keeps "no" and "0" and only the
// groups read so far, and spaces no longer count.
void TestLettura::motore_interrotta() {
    BancoLettura b(3);
    b.motore.Avvia(b.testo);
    b.Spazio(10.0);
    b.Tick(11.0);
    b.Spazio(11.5);
    b.motore.Interrompi();
    QCOMPARE(b.vista.eventi, (QStringList{"timerOn", "primo0", "gruppo1", "timerOff", "interrotta"}));
    QVERIFY(!b.motore.TestoMostrato());
    QCOMPARE(b.Cella(2), QStringLiteral("0"));
    QCOMPARE(b.Cella(7), QStringLiteral("no"));
    // Group 0 was closed by the press at 11.5. Group 1 was still being read when the run stopped,
    // so it leaves no answer.
    QCOMPARE(b.amb.stato->EserciziEseguiti.Prove(1).prove.size(), size_t(1));
    b.Spazio(12.0);
    // A second call must be harmless: the count stays at five, with no repeated "interrotta".
    b.motore.Interrompi();
    QCOMPARE(b.vista.eventi.size(), 5);
    // A text shown and not yet started is called off too; nothing at all is left alone.
    BancoLettura attesa(2);
    attesa.motore.Interrompi();
    QVERIFY(attesa.vista.eventi.isEmpty());
    attesa.motore.Avvia(attesa.testo);
    attesa.motore.Interrompi();
    // The timer is told to stop even though it had not been started, so a view must accept
    // ImpostaTimer(false) while idle.
    QCOMPARE(attesa.vista.eventi, (QStringList{"timerOff", "interrotta"}));
}

// Supplies main() and runs the slots. The .moc include below is needed because the Q_OBJECT class
// is declared in a .cpp file, so its generated code has to be compiled here.
QTEST_MAIN(TestLettura)
#include "tst_lettura.moc"
