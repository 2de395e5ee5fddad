// Which window-system plugin the program asks Qt for, from the session's environment.

#include "platform/window/Piattaforma.h"

#include <QtTest>

// Each row gives four session values and the plugin list expected from them. They are passed to
// PiattaformaPreferita as arguments, so the result does not depend on the session that runs the
// test, and an empty answer means that Qt keeps its own choice.
class TestPiattaforma : public QObject {
    Q_OBJECT
private slots:
    void scelta_data();
    void scelta();
};

void TestPiattaforma::scelta_data() {
    QTest::addColumn<QByteArray>("qpa");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("wayland");
    QTest::addColumn<QByteArray>("sessione");
    QTest::addColumn<QByteArray>("attesa");
    // Qt tries the names from left to right, so xcb comes first and wayland is the fallback.
    const QByteArray x11 = "xcb;wayland";
    QTest::newRow("wayland con XWayland")
        << QByteArray() << QByteArray(":1") << QByteArray("wayland-0") << QByteArray("wayland") << x11;
    QTest::newRow("solo la variabile del compositore")
        << QByteArray() << QByteArray(":0") << QByteArray("wayland-1") << QByteArray() << x11;
    // The capital W checks that the session type is matched without regard to case.
    QTest::newRow("solo il tipo di sessione")
        << QByteArray() << QByteArray(":0") << QByteArray() << QByteArray("Wayland") << x11;
    QTest::newRow("wayland senza X: scelta di Qt")
        << QByteArray() << QByteArray() << QByteArray("wayland-0") << QByteArray("wayland") << QByteArray();
    QTest::newRow("X11: scelta di Qt")
        << QByteArray() << QByteArray(":0") << QByteArray() << QByteArray("x11") << QByteArray();
    // The values that gave xcb in the first row give nothing once the user's own is set.
    QTest::newRow("la scelta dell'utente vince")
        << QByteArray("wayland") << QByteArray(":1") << QByteArray("wayland-0") << QByteArray("wayland")
        << QByteArray();
}

void TestPiattaforma::scelta() {
    QFETCH(QByteArray, qpa);
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, wayland);
    QFETCH(QByteArray, sessione);
    QFETCH(QByteArray, attesa);
    QCOMPARE(PiattaformaPreferita({qpa, display, wayland, sessione}), attesa);
}

QTEST_APPLESS_MAIN(TestPiattaforma)
#include "tst_piattaforma.moc"
