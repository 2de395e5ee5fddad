/*
 * Checks the viewer that shows a user's saved runs in a grid, driving it through the navigator as
 * the program does. A test builds a Schermi, writes Mario.rpt under the report folder (or leaves
 * it out), opens the viewer with Apri, then compares grid, model, messages and menu count with
 * what it wrote. The grid counts its header row and number column, while its Qt model leaves both
 * out, so TextMatrix(r, c) is the model's cell (r - 1, c - 1). Screens delete themselves late, so
 * tests send the pending deletions by hand before they look at a QPointer.
 */
#include "RecordDiProva.h"
#include "core/Cartelle.h"
#include "core/Unita.h"
#include "platform/text/Testo.h"
#include "records/Report.h"
#include "report/FormReport.h"
#include "support/StampanteFinta.h"
#include "support/TestSupport.h"
#include "ui/Navigatore.h"

#include <QAccessible>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPixmapCache>
#include <QPointer>
#include <QToolTip>
#include <QtTest>

namespace {

// The report file of nome, written as the program writes it: one cell a line, CR LF.
void ScriviReport(const QString& nome, const QList<QStringList>& record) {
    // Cells carry no separator between records: a reader can only count lines, so a list with more
    // or fewer than eight cells would shift every record after it. An empty cell still writes its
    // CR LF and so keeps its place.
    QByteArray byte;
    for (const QStringList& r : record)
        for (const QString& cella : r)
            byte += Testo::AWindows1252(cella) + "\r\n";
    ScriviFile(Cartelle::CartellaReport() + nome + ".rpt", byte);
}

struct Schermi {
    Ambiente amb;
    int menuMostrati = 0;
    Schermi() {
        amb.CreaAlbero();
        // The viewer finds its file by this name, so the tests must write Mario.rpt.
        amb.stato->NomeUtente = "Mario";
        amb.stato->servizi.stampante = std::make_shared<StampanteFinta>(amb.dati.path());
        amb.stato->navigatore().Registra(Schermata::Menu, [this](StatoApplicazione&) {
            ++menuMostrati;
            auto* w = new QWidget;
            // fileMancante_avvisoETornaAlMenu recognises the menu by this object name.
            w->setObjectName("FormMenu");
            return w;
        });
    }
    // The body runs while amb is still alive, so a screen left open by a test is closed and
    // deleted before the state it was built on goes away.
    ~Schermi() {
        if (QWidget* w = amb.stato->navigatore().Corrente()) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Opens the viewer as the menu does and lets its activation run.
    QPointer<FormReport> Apri() {
        // A QPointer becomes null when the form is deleted, so a caller can tell a viewer that
        // stayed open from one that closed itself while loading.
        QPointer<FormReport> f = qobject_cast<FormReport*>(amb.stato->navigatore().Mostra(Schermata::Report));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        // Outside a running event loop processEvents leaves deleteLater requests pending; without
        // this line a viewer that had closed itself would still look alive to the caller.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return f;
    }
};

// The title at index i heads model column i and grid column i + 1: Titoli[0], "Data", is
// TextMatrix(0, 1).
const QStringList Titoli = {"Data",      "Esercizio",          QString::fromUtf8("Velocità"),
                            "Font",      "Stimoli presentati", "Corretti",
                            "Scorretti", "Completato"};

} // namespace

class TestFormReport : public QObject {
    Q_OBJECT
private slots:
    void fileVuoto_soloIntestazioneELarghezzeDaG();
    void larghezzeColonne_data();
    void larghezzeColonne();
    void treRecord_numeratiDalPiuVecchio_conCorsaAbbandonata();
    void fileMancante_avvisoETornaAlMenu();
    void esci_tornaAlMenu();
    void centomilaRecord_tuttiMostrati();
    void nomiAccessibili();
    void cellaTagliata_suggerimentoColTestoIntero();
    void colonnaAllargata_restaLarga();
    void tabellaDellaVisita_maiToccata();
    void chiusura_immaginiDellaCacheRestituite();
};

// An empty report is not a missing one: the viewer stays open without a message and shows the
// header alone, one grid row and no model rows.
void TestFormReport::fileVuoto_soloIntestazioneELarghezzeDaG() {
    Schermi s;
    ScriviFile(Cartelle::CartellaReport() + "Mario.rpt", {});
    QPointer<FormReport> f = s.Apri();
    QVERIFY(f);
    QVERIFY(s.amb.messaggi->mostrati.isEmpty());
    QCOMPARE(f->frameGeometry(), Unita::Schermo());
    QCOMPARE(f->Label1->text(), QString("Mario"));
    GrigliaFlex* g = f->MSFlexGrid1;
    QCOMPARE(g->Rows(), 1);
    QCOMPARE(g->Cols(), 9);
    QCOMPARE(g->model()->rowCount(), 0);
    QCOMPARE(g->TextMatrix(0, 0), QString());
    for (int c = 1; c <= 8; ++c) {
        QCOMPARE(g->TextMatrix(0, c), Titoli[c - 1]);
        QCOMPARE(g->model()->headerData(c - 1, Qt::Horizontal).toString(), Titoli[c - 1]);
    }
    QCOMPARE(s.amb.stato->EserciziEseguiti.NumeroEsercizi, 0);

    // Widths from the grid's width once the viewer fills the display.
    const double G = Unita::UnitaDaPxX(g->width());
    // The comparisons below use the width the grid has now, so they would fail if the viewer had
    // set its columns before growing to its final size.
    QVERIFY(G > 8655);
    const double c0 = std::trunc(G / 20);
    QCOMPARE(g->ColWidth(0), c0);
    QCOMPARE(g->verticalHeader()->width(), int(std::lround(Unita::PxDaUnitaX(c0))));
    for (int c = 1; c <= 8; ++c) {
        // The eight columns share what column 0 leaves, cut to a whole number and less 5. With G =
        // 8655, c0 is 432, 8223 / 8 is cut to 1027, and the width is 1022.
        QCOMPARE(g->ColWidth(c), std::trunc((G - c0) / 8) - 5);
        QCOMPARE(g->columnWidth(c - 1), int(std::lround(Unita::PxDaUnitaX(g->ColWidth(c)))));
    }
    // Arial 12, or the metric-compatible face that stands in for it.
    const QFontInfo font(g->font());
    QVERIFY2(font.family() == "Arial" || font.family() == "Liberation Sans", qPrintable(font.family()));
    QCOMPARE(font.pointSize(), 12);
    QCOMPARE(QFontInfo(f->Label1->font()).pointSize(), 18);
}

// Each row gives a grid width, then the expected widths of column 0 and of the others. For 1005:
// 1005 / 20 is cut to 50, 955 / 8 to 119, less 5 is 114.
void TestFormReport::larghezzeColonne_data() {
    QTest::addColumn<double>("G");
    QTest::addColumn<double>("colonna0");
    QTest::addColumn<double>("altre");
    QTest::newRow("progetto") << 8655.0 << 432.0 << 1022.0;
    QTest::newRow("schermo intero") << 28800.0 << 1440.0 << 3415.0;
    QTest::newRow("stretta") << 1005.0 << 50.0 << 114.0;
}

void TestFormReport::larghezzeColonne() {
    QFETCH(double, G);
    QFETCH(double, colonna0);
    QFETCH(double, altre);
    Schermi s;
    ScriviFile(Cartelle::CartellaReport() + "Mario.rpt", {});
    QPointer<FormReport> f = s.Apri();
    QVERIFY(f);
    // The grid given a width of exactly G layout units (at whatever resolution the screen has).
    const int px = int(std::lround(Unita::PxDaUnitaX(G)));
    f->MSFlexGrid1->resize(px, f->MSFlexGrid1->height());
    const double Gvero = Unita::UnitaDaPxX(px);
    // Pixels are whole, so a width may not survive the trip there and back: if a pixel were 12
    // units, 8655 would become 721 pixels and return as 8652. The expected values hold for G
    // alone, so such a screen skips the row instead of failing it.
    if (Gvero != G) QSKIP("the screen's resolution cannot give this width exactly");
    // Called by hand so that the widths are worked out again from the size just given.
    f->ImpostaGriglia();
    QCOMPARE(f->MSFlexGrid1->ColWidth(0), colonna0);
    for (int c = 1; c <= 8; ++c)
        QCOMPARE(f->MSFlexGrid1->ColWidth(c), altre);
}

// Record k of the file must land in grid row k, numbered k, with its cells in order. The second
// record has "no" in its last cell and an empty sixth one, which must not pull the later cells
// forward.
void TestFormReport::treRecord_numeratiDalPiuVecchio_conCorsaAbbandonata() {
    Schermi s;
    const QString lungo =
        QString("un nome di esercizio molto lungo, che non entra nella colonna").repeated(3) + ".es1";
    QList<QStringList> record = {Record(1), Record(2, "no"), Record(3)};
    record[2][1] = lungo;
    record[1][5] = QString();
    ScriviReport("Mario", record);
    QPointer<FormReport> f = s.Apri();
    QVERIFY(f);
    GrigliaFlex* g = f->MSFlexGrid1;
    QCOMPARE(g->Rows(), 4);
    QCOMPARE(g->model()->rowCount(), 3);
    for (int k = 1; k <= 3; ++k) {
        QCOMPARE(g->TextMatrix(k, 0), QString::number(k));
        QCOMPARE(g->model()->headerData(k - 1, Qt::Vertical).toString(), QString::number(k));
        for (int i = 1; i <= 8; ++i)
            QCOMPARE(g->TextMatrix(k, i), record[k - 1][i - 1]);
    }
    // The accented letter goes out as Windows-1252 and must come back as the same text.
    QCOMPARE(g->TextMatrix(1, 8), QString::fromUtf8("sì"));
    QCOMPARE(g->TextMatrix(2, 8), QString("no"));
    QCOMPARE(g->model()->index(1, 7).data().toString(), QString("no"));
    // On screen the long name stays whole, clipped by its cell rather than shortened.
    QCOMPARE(g->model()->index(2, 1).data().toString(), lungo);
    QCOMPARE(g->textElideMode(), Qt::ElideNone);
    // Proves the name really is wider than its column; otherwise the check on eliding would say
    // nothing about a clipped cell.
    QVERIFY(g->columnWidth(1) < g->fontMetrics().horizontalAdvance(lungo));
}

// With no report written, the viewer shows one message, closes during Apri and leads back to the
// menu. Looking must not create the file either.
void TestFormReport::fileMancante_avvisoETornaAlMenu() {
    Schermi s;
    QPointer<FormReport> f = s.Apri();
    QVERIFY(!f); // closed and gone
    QCOMPARE(s.amb.messaggi->mostrati.size(), 1);
    const MessaggioMostrato& m = s.amb.messaggi->mostrati[0];
    QCOMPARE(m.testo, QString("Non esistono dati relativi a Mario"));
    QCOMPARE(m.pulsanti, PulsantiMessaggio::Ok);
    QCOMPARE(m.icona, IconaMessaggio::Nessuna);
    QCOMPARE(m.titolo, QString());
    QCOMPARE(s.menuMostrati, 1);
    QCOMPARE(s.amb.stato->navigatore().Corrente()->objectName(), QString("FormMenu"));
    QVERIFY(!QFile::exists(Cartelle::CartellaReport() + "Mario.rpt"));
}

void TestFormReport::esci_tornaAlMenu() {
    Schermi s;
    ScriviReport("Mario", {Record(1)});
    QPointer<FormReport> f = s.Apri();
    QVERIFY(f);
    // Triggering the action only starts the closing; the form is gone once its deferred deletion
    // is sent, hence the next line before the check on f.
    f->mnuEsci->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!f);
    QCOMPARE(s.menuMostrati, 1);
    QVERIFY(s.amb.messaggi->mostrati.isEmpty());
}

// Loads 100000 records, 800000 lines, and samples the first column, a middle row and the last row,
// so that a cap on the rows or a shift along the way would show.
void TestFormReport::centomilaRecord_tuttiMostrati() {
    Schermi s;
    const int n = 100000;
    QByteArray byte;
    for (int i = 1; i <= n; ++i)
        for (const QString& c : Record(i))
            byte += Testo::AWindows1252(c) + "\r\n";
    ScriviFile(Cartelle::CartellaReport() + "Mario.rpt", byte);
    QPointer<FormReport> f = s.Apri();
    QVERIFY(f);
    GrigliaFlex* g = f->MSFlexGrid1;
    QCOMPARE(g->Rows(), n + 1);
    QCOMPARE(g->model()->rowCount(), n);
    QCOMPARE(g->TextMatrix(n, 0), QString::number(n));
    QCOMPARE(g->TextMatrix(n, 2), QString("es%1.es1").arg(n));
    QCOMPARE(g->TextMatrix(101, 2), QString("es101.es1"));
    // The widths survive the one refresh of the whole load.
    QCOMPARE(g->columnWidth(7), int(std::lround(Unita::PxDaUnitaX(g->ColWidth(8)))));
    g->scrollToBottom();
    QCoreApplication::processEvents();
    // rowAt counts from 0 without the header, so the last record is n - 1. The point lies just
    // inside the viewport's lower edge, where the last row must be after scrolling.
    QCOMPARE(g->rowAt(g->viewport()->height() - 2), n - 1);
}

// Reads the names through Qt's accessibility interface, as a screen reader would, and fixes the
// texts and order of the menu entries.
void TestFormReport::nomiAccessibili() {
    Schermi s;
    ScriviReport("Mario", {Record(1)});
    QPointer<FormReport> f = s.Apri();
    QVERIFY(f);
    QAccessibleInterface* griglia = QAccessible::queryAccessibleInterface(f->MSFlexGrid1);
    QVERIFY(griglia);
    QCOMPARE(griglia->text(QAccessible::Name), QString("Esercizi eseguiti"));
    QAccessibleInterface* etichetta = QAccessible::queryAccessibleInterface(f->Label1);
    QCOMPARE(etichetta->text(QAccessible::Name), QString("Mario"));
    QStringList voci;
    for (QAction* a : f->BarraMenu()->actions())
        voci << a->text();
    QCOMPARE(voci, QStringList({"Stampa", "Esporta", "Andamento", "Classe", "Esci"}));
    QStringList esporta;
    for (QAction* a : f->mnuEsporta->actions())
        esporta << a->text();
    QCOMPARE(esporta,
             QStringList({QString::fromUtf8("Esporta in CSV…"), QString::fromUtf8("Esporta in PDF…")}));
}

void TestFormReport::cellaTagliata_suggerimentoColTestoIntero() {
    Schermi s;
    QList<QStringList> record = {Record(1)};
    record[0][1] = "un nome di esercizio molto lungo, che non entra nella sua colonna.es1";
    ScriviReport("Mario", record);
    QPointer<FormReport> f = s.Apri();
    QVERIFY(f);
    GrigliaFlex* g = f->MSFlexGrid1;
    // The viewer as on a small display: columns of about 120 pixels.
    f->resize(1024, 768);
    QCoreApplication::processEvents();
    // Loads again at the smaller size, since the tooltip check needs a name that no longer fits
    // its column.
    f->CaricaDati();
    QCoreApplication::processEvents();
    // Sends the tooltip event straight to the viewport at the cell's centre, with no wait for the
    // hover delay. The old tip is hidden first so that its text is not taken for the new one; an
    // empty string means none appeared.
    auto suggerimento = [&](int colonna) {
        QToolTip::hideText();
        const QRect cella = g->visualRect(g->model()->index(0, colonna));
        QHelpEvent aiuto(QEvent::ToolTip, cella.center(), g->viewport()->mapToGlobal(cella.center()));
        QCoreApplication::sendEvent(g->viewport(), &aiuto);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    QCOMPARE(suggerimento(1), record[0][1]); // the cut name, whole
    // "3" shows whole: no tooltip.
    QCOMPARE(g->TestoTagliato(g->visualRect(g->model()->index(0, 2)).center()), QString());
    QCOMPARE(g->model()->headerData(4, Qt::Horizontal, Qt::ToolTipRole).toString(),
             QString("Stimoli presentati"));
}

void TestFormReport::colonnaAllargata_restaLarga() {
    Schermi s;
    ScriviReport("Mario", {Record(1)});
    QPointer<FormReport> f = s.Apri();
    QVERIFY(f);
    GrigliaFlex* g = f->MSFlexGrid1;
    const int prima = g->columnWidth(0);
    QCOMPARE(g->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
    // Dragging the rule right of "Data" in the header row, as a user would.
    QHeaderView* h = g->horizontalHeader();
    // The last pixel inside the first section, close enough to its edge for the header to start a
    // resize rather than a click.
    const int x = h->sectionViewportPosition(0) + h->sectionSize(0) - 1;
    const int y = h->height() / 2;
    QTest::mousePress(h->viewport(), Qt::LeftButton, {}, QPoint(x, y));
    // Built by hand because the move must report the left button as held down; QHeaderView drops
    // the resize when a move arrives with no button pressed.
    QMouseEvent sposta(QEvent::MouseMove, QPointF(x + 80, y), h->viewport()->mapToGlobal(QPointF(x + 80, y)),
                       Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(h->viewport(), &sposta);
    QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, QPoint(x + 80, y));
    QCOMPARE(g->columnWidth(0), prima + 80);
    // The grid's own record of the width, in layout units, must follow the drag too, not just the
    // pixels on screen.
    QCOMPARE(g->ColWidth(1), Unita::UnitaDaPxX(prima + 80));
    // A refresh of the model keeps the user's width.
    g->Modello()->Carica(Cartelle::CartellaReport() + "Mario.rpt");
    QCOMPARE(g->columnWidth(0), prima + 80);
}

// The viewer reads into a table of its own: a visit's table of runs, with a run not yet saved,
// is the same after the viewer has come and gone.
void TestFormReport::tabellaDellaVisita_maiToccata() {
    Schermi s;
    QList<QStringList> record;
    for (int i = 1; i <= 500; ++i)
        record << Record(i);
    ScriviReport("Mario", record);
    // A reference to the live table, whereas prima below is a copy taken before the viewer opens;
    // comparing the two shows any change made meanwhile.
    TabellaAttivita& visita = s.amb.stato->EserciziEseguiti;
    visita.NuovaRiga("22/12/2026 10:00:00", "da salvare.es1", "6", "arial 36", "20");
    const TabellaAttivita prima = visita;
    QPointer<FormReport> f = s.Apri();
    QVERIFY(f);
    // 500 records and the header: the viewer did load its file, so the unchanged single row in
    // visita is no accident of an empty load.
    QCOMPARE(f->MSFlexGrid1->Rows(), 501);
    QCOMPARE(visita.NumeroEsercizi, 1);
    QCOMPARE(visita.righe, prima.righe);
    f->mnuEsci->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!f);
    QCOMPARE(visita.NumeroEsercizi, 1);
    QCOMPARE(visita.righe, prima.righe);
}

// The pixmap cache is shared by the whole application and outlives a form, so an entry put there
// while the viewer is open must be gone once the viewer has closed.
void TestFormReport::chiusura_immaginiDellaCacheRestituite() {
    Schermi s;
    ScriviReport("Mario", {Record(1)});
    QPointer<FormReport> f = s.Apri();
    QVERIFY(f);
    // A picture kept in Qt's pixmap cache while the viewer is open, as the style keeps its own.
    QPixmap immagine(64, 64);
    immagine.fill(Qt::gray);
    QPixmapCache::insert(QStringLiteral("disegno della griglia"), immagine);
    f->mnuEsci->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!f);
    QPixmap trovata;
    QVERIFY(!QPixmapCache::find(QStringLiteral("disegno della griglia"), &trovata));
}

// Supplies a main with a full QApplication, which the widgets here need.
QTEST_MAIN(TestFormReport)
#include "tst_formreport.moc"
