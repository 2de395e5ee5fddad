// Proportional layout on a display of 1920 x 1440 pixels at 144 logical dots per inch: one pixel
// is exactly 10 layout units, so the display is 19 200 x 14 400 units and every figure below
// is exact in pixels too.

#include "core/Unita.h"
#include "support/TestSupport.h"
#include "ui/Schermo.h"
#include "ui/clsResize.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A screen of the usual kind: design inner size 10 000 x 8 000 units, one label and a line.
class SchermoProva : public Schermo {
public:
    // The label and the line are placed on Area() before PreparaLayout, so that they already have
    // their design positions when the layout is prepared; the figures checked later scale from
    // these numbers.
    explicit SchermoProva(StatoApplicazione& stato) : Schermo(stato, 10000, 8000) {
        etichetta = new QLabel(QStringLiteral("Prova"), Area());
        PosizionaControllo(etichetta, 1000, 2000, 3000, 400);
        linea = new LineaControllo(Area());
        linea->ImpostaEstremi(100, 200, 300, 400);
        PreparaLayout();
    }
    QLabel* etichetta;
    LineaControllo* linea;
};

// Notes whether its window was drawing while it was moved.
class Spia : public QLabel {
public:
    using QLabel::QLabel;
    // One entry per move event, in order: true if the window would still have repainted at that
    // moment, false if its updates were off.
    QList<bool> aggiornamenti;

protected:
    // The state is read while the move is being delivered, because after the pass the window's
    // updates are on again and nothing would show that they had been off.
    void moveEvent(QMoveEvent* e) override {
        aggiornamenti.append(window()->updatesEnabled());
        QLabel::moveEvent(e);
    }
};

// Packs the two ends into one value so that a single comparison checks four numbers. The rectangle
// is not normalised: an end above its start gives a negative height and still compares correctly.
QRectF Estremi(const LineaControllo* l) {
    return QRectF(QPointF(l->X1(), l->Y1()), QPointF(l->X2(), l->Y2()));
}

} // namespace

class TestClsResize : public QObject {
    Q_OBJECT
private slots:
    void display_unitaDalDpiLogico();
    void tag_sceglieCoordinate_data();
    void tag_sceglieCoordinate();
    void linea_scalaGliEstremi();
    void registrazione_arrotondaAlPariEdEscludeINonPosizionati();
    void stessaDimensione_stessePosizioni();
    void sizeFormToScreen_75PerCentoCentrato();
    void minimizzato_intatto_ripristinoRiposiziona();
    void disegnoSospesoDuranteIlPassaggio();
};

void TestClsResize::display_unitaDalDpiLogico() {
    QCOMPARE(Unita::Schermo(), QRect(0, 0, 1920, 1440));
    QCOMPARE(Unita::UnitaDaPxX(1920), 19200.0);
    QCOMPARE(Unita::UnitaDaPxY(1440), 14400.0);
    // Units divide by 10 on both axes: left 1000 becomes pixel 100, height 400 becomes 40.
    QCOMPARE(Unita::RettangoloPx(1000, 2000, 3000, 400), QRect(100, 200, 300, 40));
}

void TestClsResize::tag_sceglieCoordinate_data() {
    QTest::addColumn<QVariant>("tag");
    QTest::addColumn<QRect>("atteso");
    // Both ratios are 1.5 in the test, so `tutto` is 100, 200, 300, 40 with each figure
    // multiplied, and `fermo` is the design rectangle unchanged.
    const QRect tutto(150, 300, 450, 60), fermo(100, 200, 300, 40);
    QTest::newRow("nessun tag") << QVariant() << tutto;
    QTest::newRow("vuoto") << QVariant(QString()) << tutto;
    // Left and top are scaled to 150 and 300, while width and height keep their design 300 and 40.
    QTest::newRow("@LT") << QVariant("@LT") << QRect(150, 300, 300, 40);
    // The marker with no letter after it names no coordinate, so nothing scales.
    QTest::newRow("@") << QVariant("@") << fermo;
    QTest::newRow("@wh") << QVariant("@wh") << QRect(100, 200, 450, 60);
    QTest::newRow("@L,T,W,H") << QVariant("@L,T,W,H") << tutto;
    QTest::newRow("@h") << QVariant("@h") << QRect(100, 200, 300, 60);
    // A tag that is a number does not begin with the marker, so it restricts nothing and all four
    // coordinates scale.
    QTest::newRow("numero 12.5") << QVariant(12.5) << tutto;
    QTest::newRow("numero intero") << QVariant(3) << tutto;
    QTest::newRow("@ non in testa") << QVariant("L@") << tutto;
}

void TestClsResize::tag_sceglieCoordinate() {
    QFETCH(QVariant, tag);
    QFETCH(QRect, atteso);
    QWidget form;
    form.resize(1000, 800); // 10 000 x 8 000 units
    QLabel* c = new QLabel(&form);
    PosizionaControllo(c, 1000, 2000, 3000, 400);
    // For the row without a tag the property is never created, which is the state of an ordinary
    // control.
    if (tag.isValid()) c->setProperty("Tag", tag);
    clsResize layout;
    layout.setSourceForm(&form);
    layout.ResizeControls(); // records, moves nothing
    QVERIFY(!layout.NeedsInit);
    QCOMPARE(c->geometry(), QRect(100, 200, 300, 40));

    // rx = 1500 / 1000 and ry = 1200 / 800, both 1.5, so a coordinate left out by the tag stands
    // out against the scaled ones.
    form.resize(1500, 1200); // 15 000 x 12 000 units
    layout.ResizeControls();
    QCOMPARE(c->geometry(), atteso);
}

void TestClsResize::linea_scalaGliEstremi() {
    QWidget form;
    form.resize(1000, 800);
    auto* libera = new LineaControllo(&form);
    libera->ImpostaEstremi(100, 200, 300, 400);
    // For a line, L and T stand for the first end. With "@LT" that end moves to 200, 600 while the
    // second stays at 300, 400.
    auto* soloInizio = new LineaControllo(&form);
    soloInizio->ImpostaEstremi(100, 200, 300, 400);
    soloInizio->setProperty("Tag", "@LT");
    clsResize layout;
    layout.setSourceForm(&form);
    layout.ResizeControls();

    form.resize(2000, 2400); // rx = 2, ry = 3
    layout.ResizeControls();
    QCOMPARE(Estremi(libera), QRectF(QPointF(200, 600), QPointF(600, 1200)));
    QCOMPARE(Estremi(soloInizio), QRectF(QPointF(200, 600), QPointF(300, 400)));
    // The widget covers the line, with a pixel of room around it.
    QCOMPARE(libera->geometry(), QRect(19, 59, 42, 62));
}

void TestClsResize::registrazione_arrotondaAlPariEdEscludeINonPosizionati() {
    QWidget form;
    form.resize(1000, 800);
    QLabel* meta = new QLabel(&form);
    // Each figure ends in a half, to tell the rounding rule apart: to even gives 1000, 2002, 2 and
    // 4, where rounding halves up would give 1001 and 3.
    PosizionaControllo(meta, 1000.5, 2001.5, 2.5, 3.5);
    QWidget* cornice = new QWidget(&form);
    PosizionaControllo(cornice, 2000, 2000, 5000, 4000);
    QLabel* dentro = new QLabel(cornice);
    PosizionaControllo(dentro, 1000, 1000, 1000, 500);
    // A widget that no screen placed (a part of a composite control) is not a control.
    QWidget* interno = new QWidget(&form);
    interno->setGeometry(10, 10, 20, 20);

    clsResize layout;
    layout.setSourceForm(&form);
    QVERIFY(layout.NeedsInit);
    // Records explicitly, without waiting for the first ResizeControls, and clears NeedsInit.
    layout.ReInitialise();
    QVERIFY(!layout.NeedsInit);
    QCOMPARE(layout.DesignWidth, 10000);
    QCOMPARE(layout.DesignHeight, 8000);
    // The three are meta, cornice and dentro: a control nested in a frame has its own record,
    // while interno has none.
    QCOMPARE(layout.records.size(), 3);
    const ControlRecord& r = layout.records[0];
    QCOMPARE(r.control.data(), meta);
    QCOMPARE(QList<int>({r.Left, r.Top, r.Width, r.Height}), QList<int>({1000, 2002, 2, 4}));

    form.resize(2000, 1600);
    layout.ResizeControls();
    // Both ratios are 2: left 2000 units becomes 4000, which is pixel 400, and width 5000 becomes
    // 10 000, or 1000 pixels.
    QCOMPARE(cornice->geometry(), QRect(400, 400, 1000, 800));
    QCOMPARE(dentro->geometry(), QRect(200, 200, 200, 100)); // relative to its frame
    QCOMPARE(interno->geometry(), QRect(10, 10, 20, 20));

    // A control deleted after recording is skipped; the others are still laid out.
    delete meta;
    form.resize(1000, 800);
    layout.ResizeControls();
    // The form is back at its design size, so the ratio is 1 and the recorded 1000 units give 100
    // pixels again.
    QCOMPARE(dentro->geometry(), QRect(100, 100, 100, 50));
}

void TestClsResize::stessaDimensione_stessePosizioni() {
    QWidget form;
    form.resize(1000, 800);
    QList<QLabel*> controlli;
    for (int i = 0; i < 12; ++i) {
        controlli << new QLabel(&form);
        // Most of these figures are not whole pixels (for i = 1 the left is 152 units, 15.2
        // pixels), so an error that built up over repeated passes would show.
        PosizionaControllo(controlli.back(), 137 * i + 15, 333 * i + 7, 1111 + 7 * i, 271 + i);
    }
    auto* linea = new LineaControllo(&form);
    linea->ImpostaEstremi(123, 457, 3001, 7777);
    auto fotografia = [&] {
        QList<QRect> g;
        for (QLabel* c : controlli)
            g << c->geometry();
        return std::make_pair(g, Estremi(linea));
    };
    // Taken before the layout has run at all, as the reference for the return to the design size
    // at the end.
    const auto design = fotografia();
    clsResize layout;
    layout.setSourceForm(&form);
    layout.ResizeControls();

    form.resize(1237, 771);
    layout.ResizeControls();
    const auto prima = fotografia();
    // A second pass at the same size must change nothing. Scaling from the current positions
    // instead of the recorded ones would multiply by 1.237 again.
    layout.ResizeControls();
    QCOMPARE(fotografia(), prima);
    // The detour shrinks and grows the form and ends at 1237 x 771, so the positions must depend
    // on the size alone and not on the sizes passed through.
    for (const QSize s : {QSize(333, 999), QSize(1919, 1439), QSize(1001, 799), QSize(1237, 771)}) {
        form.resize(s);
        layout.ResizeControls();
    }
    QCOMPARE(fotografia(), prima);
    form.resize(1000, 800);
    layout.ResizeControls();
    QCOMPARE(fotografia(), design);
}

void TestClsResize::sizeFormToScreen_75PerCentoCentrato() {
    Ambiente amb;
    // `amb` is declared first because the screen keeps using its state and must be destroyed
    // before it.
    SchermoProva s(*amb.stato);
    clsResize* layout = s.Layout();
    QCOMPARE(amb.stato->LayoutCorrente, layout);
    // Recorded at the design size, before the screen was sized.
    QCOMPARE(layout->DesignWidth, 10000);
    QCOMPARE(layout->DesignHeight, 8000);
    // 14 400 x 10 800 units at left 2 400, top 1 800.
    QCOMPARE(s.geometry(), QRect(240, 180, 1440, 1080));

    s.show();
    QCOMPARE(s.Area()->size(), QSize(1440, 1080));
    // rx = 1.44, ry = 1.35
    QCOMPARE(s.etichetta->geometry(), QRect(144, 270, 432, 54));
    QCOMPARE(Estremi(s.linea), QRectF(QPointF(144, 270), QPointF(432, 540)));
}

void TestClsResize::minimizzato_intatto_ripristinoRiposiziona() {
    Ambiente amb;
    SchermoProva s(*amb.stato);
    s.show();
    QCoreApplication::processEvents();
    const QRect prima = s.etichetta->geometry();
    QCOMPARE(prima, QRect(144, 270, 432, 54));

    s.setWindowState(Qt::WindowMinimized);
    QVERIFY(s.isMinimized());
    // The window takes the whole display while minimised: its area grows to 1920 x 1440, but the
    // controls must stay where they were.
    s.OccupaSchermo();
    QCoreApplication::processEvents();
    QCOMPARE(s.Area()->size(), QSize(1920, 1440));
    QCOMPARE(s.etichetta->geometry(), prima);
    // A direct call is ignored too while the window is minimised, not just the one that a resize
    // brings about.
    s.Layout()->ResizeControls();
    QCOMPARE(s.etichetta->geometry(), prima);

    // Restored at the full display: rx = 1.92, ry = 1.8.
    s.setWindowState(Qt::WindowNoState);
    // No layout call is made here: restoring the window must itself bring the controls to the new
    // size, once its events have run.
    QCoreApplication::processEvents();
    QCOMPARE(s.etichetta->geometry(), QRect(192, 360, 576, 72));
    QCOMPARE(Estremi(s.linea), QRectF(QPointF(192, 360), QPointF(576, 720)));
}

void TestClsResize::disegnoSospesoDuranteIlPassaggio() {
    QWidget form;
    form.resize(1000, 800);
    auto* spia = new Spia(&form);
    PosizionaControllo(spia, 1000, 1000, 1000, 1000);
    // The form has to be visible, since Qt puts off the move events of hidden widgets until they
    // are shown.
    form.show();
    clsResize layout;
    layout.setSourceForm(&form);
    layout.ResizeControls();
    // Drops the moves noted while showing and recording, so that the list holds those of the next
    // pass alone.
    spia->aggiornamenti.clear();
    form.resize(1500, 1500);
    layout.ResizeControls();
    // ry = 1500 / 800 = 1.875, so top and height are both 187.5 pixels. The top becomes 188 and
    // the height 187, which leaves the bottom edge at 375, its exact place.
    QCOMPARE(spia->geometry(), QRect(150, 188, 150, 187));
    // A single entry also shows that the control was moved once, with no intermediate position.
    QCOMPARE(spia->aggiornamenti, QList<bool>{false});
    QVERIFY(form.updatesEnabled());
}

int main(int argc, char** argv) {
    // The offscreen platform with one display of known size and resolution.
    QTemporaryDir cartella;
    const QString configurazione = cartella.filePath(QStringLiteral("schermo.json"));
    QFile f(configurazione);
    if (!f.open(QIODevice::WriteOnly)) return 1;
    // The two resolutions are equal so that Qt applies no scaling of its own; 144 over a base of
    // 96 would make it enlarge by 1.5 and change the pixel figures.
    f.write(R"({"screens":[{"name":"prova","x":0,"y":0,"width":1920,"height":1440,)"
            R"("logicalDpi":144,"logicalBaseDpi":144,"dpr":1}]})");
    // Closing writes out the buffered text, which must be on disk before QApplication starts the
    // platform and reads it.
    f.close();
    // A relative path: the platform argument's colons would split a Windows drive letter.
    const QString corrente = QDir::currentPath();
    QDir::setCurrent(cartella.path());
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=schermo.json");
    QApplication app(argc, argv);
    // The file has been read by now. Leaving the folder also lets it be removed at the end, as
    // Windows does not delete a process's current directory.
    QDir::setCurrent(corrente);
    TestClsResize prove;
    return QTest::qExec(&prove, argc, argv);
}

#include "tst_clsresize.moc"
