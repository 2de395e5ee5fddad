#include "platform/speech/SintesiVoce.h"
#include "platform/speech/Voce.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// With no voice data the voice is silent but behaves the same: words at the pace of speech,
// an end, and the process goes on.
class TestSenzaDati : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void senzaDati_silenzioEParoleComunque();
};

void TestSenzaDati::initTestCase() {
    static QTemporaryDir vuota;
    SintesiVoce::UsaCartellaDati(vuota.path().toLocal8Bit());
}

void TestSenzaDati::senzaDati_silenzioEParoleComunque() {
    QVERIFY(!SintesiVoce::Disponibile());
    QVERIFY(!SintesiVoce::Sintetizza(QStringLiteral("ciao"), 130, 100));
    Voce v;
    QSignalSpy avanzato(&v, &Voce::Avanzato), finito(&v, &Voce::Finito);
    v.Parla(QStringLiteral(R"(\Spd=250\\Pit=100\Uno due tre quattro)"));
    QCOMPARE(v.Testo(), QStringLiteral("Uno due tre quattro"));
    QVERIFY(v.Attiva());
    QVERIFY(finito.wait(10000));
    QVERIFY(avanzato.size() >= 2);
    QCOMPARE(v.Detto(), v.Testo().size());
    // The estimate is the pace asked for: four words at 250 per minute.
    QCOMPARE(Voce::DurataStimataMs(4, 250), 960);
}

QTEST_MAIN(TestSenzaDati)
#include "tst_senzadati.moc"
