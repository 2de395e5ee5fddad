// Placing the window system's event timestamps on the program's monotonic clock.
#include "ServiziReali.h"

#include <QtTest>

// The data-driven half feeds EtaEvento fixed numbers, so turns of a 32-bit counter can be tested
// without waiting for them. The last test runs the real clock and can only check a window of time.
class TestOrologioEventi : public QObject {
    Q_OBJECT
private slots:
    void etaEvento_data();
    void etaEvento();
    void orologioSistema_eventoAppenaStampato();
};

void TestOrologioEventi::etaEvento_data() {
    QTest::addColumn<quint64>("timestamp");
    QTest::addColumn<double>("adesso");
    QTest::addColumn<double>("eta"); // -1: not placed
    const double giro = 4294967296.0;
    QTest::newRow("30 ms fa") << quint64(5000) << 5030.25 << 30.25;
    QTest::newRow("stesso millisecondo") << quint64(5030) << 5030.6 << 0.6;
    // The stamp is 0.4 ms ahead of now, and this small lead is cut to an age of 0 instead of being
    // refused.
    QTest::newRow("mezzo ms avanti") << quint64(5031) << 5030.6 << 0.0;
    // Three whole turns are taken off before subtracting: 4294967100 - 4294967000 gives 100.
    QTest::newRow("32 bit, orologio oltre il giro")
        << quint64(4294967000u) << giro * 3 + 4294967100.0 << 100.0;
    // The stamp lies 6 ms before the turn and now 10 ms after it, hence 16.
    QTest::newRow("32 bit, giro appena compiuto") << quint64(4294967290u) << giro + 10.0 << 16.0;
    QTest::newRow("64 bit") << quint64(9000000000ull) << 9000000040.0 << 40.0;
    QTest::newRow("nessun timestamp") << quint64(0) << 5000.0 << -1.0;
    // An age of 20 seconds is already refused.
    QTest::newRow("troppo vecchio") << quint64(5000) << 25000.0 << -1.0;
    QTest::newRow("nel futuro") << quint64(9000) << 5000.0 << -1.0;
    QTest::newRow("altro orologio") << quint64(123) << giro * 2 + 3e9 << -1.0;
}

void TestOrologioEventi::etaEvento() {
    QFETCH(quint64, timestamp);
    QFETCH(double, adesso);
    QFETCH(double, eta);
    const std::optional<double> r = EtaEvento(timestamp, adesso);
    if (eta < 0) {
        QVERIFY(!r);
    } else {
        // Checked before the dereference below, which needs a value.
        QVERIFY(r);
        QVERIFY2(std::abs(*r - eta) < 1e-6, qPrintable(QString::number(*r)));
    }
}

void TestOrologioEventi::orologioSistema_eventoAppenaStampato() {
    // A key stamped 40 ms ago by the system's monotonic clock is placed 40 ms before now; a
    // stamp from an unrelated clock counts as now.
    OrologioSistema o;
    QTest::qWait(5);
    const quint64 stampato = static_cast<quint64>(OraEventiMs()) - 40;
    const double prima = o.Secondi();
    const double evento = o.SecondiEvento(stampato);
    const double dopo = o.Secondi();
    // Converting to whole milliseconds can make the stamp up to 1 ms older than 40 ms, so the
    // lower bound is looser.
    QVERIFY2(evento > prima - 0.0415 && evento < dopo - 0.039, qPrintable(QString::number(prima - evento)));
    const double estraneo = o.SecondiEvento(1);
    // dopo was read before this call, so a stamp counted as now cannot come out earlier.
    QVERIFY(estraneo >= dopo);
}

QTEST_MAIN(TestOrologioEventi)
#include "tst_orologioeventi.moc"
