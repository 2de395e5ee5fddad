// The figures of a run from its answers.
#include "records/Statistiche.h"

#include <QtTest>
#include <cmath>

namespace {

// A run with the given counts; the hits carry the given reaction times.
std::vector<Prova> Corsa(int colpiti, int mancati, int falsi, int rifiuti,
                         const std::vector<double>& tempi = {}) {
    // Times go to hits by position: with three hits and two times, the third hit has none. An
    // empty list therefore gives hits without reaction times, which riconoscimento relies on.
    std::vector<Prova> v;
    for (int i = 0; i < colpiti; ++i)
        v.push_back({"B", true, true, EsitoProva::Colpito,
                     i < static_cast<int>(tempi.size()) ? std::optional<double>(tempi[i]) : std::nullopt, 0});
    for (int i = 0; i < mancati; ++i)
        v.push_back({"B", true, false, EsitoProva::Mancato, std::nullopt, 0});
    // The fixed 250 ms makes a mix-up visible. In the row "dispari", two false alarms counted with
    // the hits would give a mean of 1700 / 5 = 340 instead of 400, and a median of 300.
    for (int i = 0; i < falsi; ++i)
        v.push_back({"D", false, true, EsitoProva::FalsoAllarme, 250.0, 0});
    for (int i = 0; i < rifiuti; ++i)
        v.push_back({"D", false, false, EsitoProva::CorrettoRifiuto, std::nullopt, 0});
    // Unscored answers (another key, the last target) never count.
    v.push_back({"B", true, false, EsitoProva::Nessuno, std::nullopt, 0});
    return v;
}

// NaN lets a plain double column of a test table also say that no figure is expected. It is
// unequal even to itself, so only isnan can recognise it.
const double Nessuno = qQNaN();

// Equal to the expected figure, or absent when Nessuno is expected.
bool Vicini(const std::optional<double>& a, double atteso) {
    // This has to come first: a difference with NaN is never below the tolerance, so an absent
    // figure would fail even where absence is expected.
    if (std::isnan(atteso)) return !a.has_value();
    // The optional is tested before it is read, so a missing figure fails the test rather than
    // being dereferenced.
    return a && std::abs(*a - atteso) < 1e-9;
}

} // namespace

// Each _data slot fills the table for the slot of the same name, which Qt Test then runs once per
// row. QFETCH finds a column by the variable's name, so both the names and the types must match
// those given to addColumn.
class TestStatistiche : public QObject {
    Q_OBJECT
private slots:
    void inversaNormale_data();
    void inversaNormale();
    void riconoscimento_data();
    void riconoscimento();
    void tempiDeiColpiti_data();
    void tempiDeiColpiti();
    void lettura_data();
    void lettura();
};

// The rows take the middle, where z is 0, and both tails, down to 1e-10, where an approximation
// tends to lose digits.
void TestStatistiche::inversaNormale_data() {
    QTest::addColumn<double>("p");
    QTest::addColumn<double>("z");
    QTest::newRow("mediana") << 0.5 << 0.0;
    QTest::newRow("97,5%") << 0.975 << 1.9599639845400536;
    QTest::newRow("coda bassa") << 0.001 << -3.090232306167813;
    QTest::newRow("coda estrema") << 1e-10 << -6.361340902404056;
    QTest::newRow("coda alta") << 0.9999 << 3.7190164854557084;
}

void TestStatistiche::inversaNormale() {
    QFETCH(double, p);
    QFETCH(double, z);
    // The tolerance is absolute. On failure the value is printed with 17 significant digits,
    // enough to tell any two doubles apart.
    QVERIFY2(std::abs(Statistiche::InversaNormale(p) - z) < 1e-12,
             qPrintable(QString::number(Statistiche::InversaNormale(p), 'g', 17)));
}

// The rates are plain ratios, 15 / (15 + 5) = 0.75. The d' figures fit z((hits + 0.5) / (targets +
// 1)) minus the same for false alarms: 20 of 20 becomes 20.5 / 21, which keeps z finite, and 1 of
// 1 becomes 1.5 / 2 = 0.75.
void TestStatistiche::riconoscimento_data() {
    QTest::addColumn<int>("colpiti");
    QTest::addColumn<int>("mancati");
    QTest::addColumn<int>("falsi");
    QTest::addColumn<int>("rifiuti");
    QTest::addColumn<double>("tassoColpiti");
    QTest::addColumn<double>("tassoFalsi");
    QTest::addColumn<double>("dPrimo");
    QTest::newRow("perfetta, senza infiniti") << 20 << 0 << 0 << 20 << 1.0 << 0.0 << 3.961504793294557;
    QTest::newRow("a caso") << 10 << 10 << 10 << 10 << 0.5 << 0.5 << 0.0;
    QTest::newRow("tre su quattro") << 15 << 5 << 5 << 15 << 0.75 << 0.25 << 1.2749683219247538;
    QTest::newRow("tutto al contrario") << 0 << 20 << 20 << 0 << 0.0 << 1.0 << -3.961504793294557;
    QTest::newRow("uno e uno") << 1 << 0 << 0 << 1 << 1.0 << 0.0 << 1.3489795003921634;
    QTest::newRow("disuguali") << 7 << 3 << 2 << 28 << 0.7 << 2.0 / 30 << 1.8735341821228437;
    // Without targets the hit rate would be 0 / 0, so it is absent, and d' with it because it
    // needs both rates. The false alarm rate is still 3 / 10.
    QTest::newRow("nessun bersaglio") << 0 << 0 << 3 << 7 << Nessuno << 0.3 << Nessuno;
    QTest::newRow("solo bersagli") << 4 << 1 << 0 << 0 << 0.8 << Nessuno << Nessuno;
    QTest::newRow("vuota") << 0 << 0 << 0 << 0 << Nessuno << Nessuno << Nessuno;
}

void TestStatistiche::riconoscimento() {
    QFETCH(int, colpiti);
    QFETCH(int, mancati);
    QFETCH(int, falsi);
    QFETCH(int, rifiuti);
    QFETCH(double, tassoColpiti);
    QFETCH(double, tassoFalsi);
    QFETCH(double, dPrimo);
    const StatisticheCorsa s = Statistiche::DiRiconoscimento(Corsa(colpiti, mancati, falsi, rifiuti));
    QCOMPARE(s.colpiti, colpiti);
    // The unscored trial that Corsa appends has the same two flags as a miss, so counting by flags
    // instead of by outcome would give one miss too many here.
    QCOMPARE(s.mancati, mancati);
    QCOMPARE(s.falsiAllarmi, falsi);
    QCOMPARE(s.rifiutiCorretti, rifiuti);
    QVERIFY(Vicini(s.tassoColpiti, tassoColpiti));
    QVERIFY(Vicini(s.tassoFalsiAllarmi, tassoFalsi));
    QVERIFY2(Vicini(s.dPrimo, dPrimo), qPrintable(QString::number(s.dPrimo.value_or(NAN), 'g', 17)));
    QVERIFY(!s.medianaMs && !s.mediaMs); // no reaction times given
}

// The times are out of order on purpose. 300, 900, 400, 500 sorts to 300, 400, 500, 900: the
// median is (400 + 500) / 2 = 450, while the mean is 2100 / 4 = 525.
void TestStatistiche::tempiDeiColpiti_data() {
    QTest::addColumn<QList<double>>("tempi");
    QTest::addColumn<double>("mediana");
    QTest::addColumn<double>("media");
    QTest::newRow("dispari") << QList<double>{500, 300, 400} << 400.0 << 400.0;
    QTest::newRow("pari") << QList<double>{300, 900, 400, 500} << 450.0 << 525.0;
    QTest::newRow("uno") << QList<double>{612} << 612.0 << 612.0;
}

void TestStatistiche::tempiDeiColpiti() {
    QFETCH(QList<double>, tempi);
    QFETCH(double, mediana);
    QFETCH(double, media);
    // The false alarms' times (250 ms) are not the hits'.
    const StatisticheCorsa s = Statistiche::DiRiconoscimento(
        Corsa(static_cast<int>(tempi.size()), 1, 2, 3, {tempi.begin(), tempi.end()}));
    QVERIFY(Vicini(s.medianaMs, mediana));
    QVERIFY(Vicini(s.mediaMs, media));
}

void TestStatistiche::lettura_data() {
    QTest::addColumn<QList<double>>("tempi");
    QTest::addColumn<double>("totale");
    QTest::addColumn<double>("perGruppo");
    QTest::addColumn<double>("alMinuto");
    QTest::newRow("tre gruppi") << QList<double>{1250, 1750, 1500} << 4.5 << 1.5 << 40.0;
    QTest::newRow("tutto in un istante") << QList<double>{0, 0} << 0.0 << 0.0 << Nessuno;
    QTest::newRow("nessun gruppo letto") << QList<double>{} << Nessuno << Nessuno << Nessuno;
}

void TestStatistiche::lettura() {
    QFETCH(QList<double>, tempi);
    QFETCH(double, totale);
    QFETCH(double, perGruppo);
    QFETCH(double, alMinuto);
    std::vector<Prova> prove;
    for (double t : tempi)
        prove.push_back({"il", false, true, EsitoProva::Nessuno, t, 0});
    const StatisticheCorsa s = Statistiche::DiLettura(prove);
    // Here trials with the outcome Nessuno do count, unlike in DiRiconoscimento.
    QCOMPARE(s.gruppi, static_cast<int>(tempi.size()));
    QVERIFY(Vicini(s.secondiTotali, totale));
    QVERIFY(Vicini(s.secondiPerGruppo, perGruppo));
    QVERIFY(Vicini(s.gruppiAlMinuto, alMinuto));

    // Known only from the report: 75 s over 4 dividers, 5 groups; a damaged time gives nothing.
    const StatisticheCorsa r = Statistiche::DiLetturaSenzaProve(75, 5);
    // 75 s / 5 groups = 15 s each, and 60 / 15 = 4 a minute.
    QVERIFY(Vicini(r.secondiPerGruppo, 15.0));
    QVERIFY(Vicini(r.gruppiAlMinuto, 4.0));
    QVERIFY(!Statistiche::DiLetturaSenzaProve(NAN, 5).secondiTotali);
    QVERIFY(!Statistiche::DiLetturaSenzaProve(30, 0).secondiPerGruppo);
}

QTEST_MAIN(TestStatistiche)
#include "tst_statistiche.moc"
