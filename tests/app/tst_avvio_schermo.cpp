/*
 * Checks the splash and about screens: colours, size, texts, fonts and where their buttons lead. A
 * screen is built directly on an Ambiente's state when only its content matters, and opened
 * through the navigator when the step to the next screen is tested. Labels are filled after
 * show(), once the screen is activated, so the tests wait for a text to appear before they read
 * the rest. Screens that are left behind are followed with a QPointer, because they are deleted
 * later, from the event loop.
 */
#include "app/FormAvvio.h"
#include "app/FormInfo.h"
#include "app/FormMenu.h"
#include "core/Unita.h"
#include "support/TestSupport.h"
#include "ui/Navigatore.h"

#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

// The splash and the about screen.
class TestAvvioSchermo : public QObject {
    Q_OBJECT
private slots:
    void splash_coloriDalProfilo_data();
    void splash_coloriDalProfilo();
    void splash_testiCreditiEFont();
    void splash_avvioApreUnMenuNuovo();
    void info_testiEColoriPropri();
    void info_chiudiTornaAUnMenuNuovo();
};

namespace {

// The background is painted by the child named "Area", not by the window. The result of findChild
// is used unchecked, so the screen passed in must have that child.
QColor Sfondo(QWidget* schermo) {
    return schermo->findChild<QWidget*>("Area")->palette().color(QPalette::Window);
}

} // namespace

void TestAvvioSchermo::splash_coloriDalProfilo_data() {
    QTest::addColumn<double>("sfondo");
    QTest::addColumn<double>("testo");
    QTest::addColumn<QColor>("coloreSfondo");
    QTest::addColumn<QColor>("coloreTesto");
    QTest::newRow("predefinito") << 16777215.0 << 0.0 << QColor(255, 255, 255) << QColor(0, 0, 0);
    // Red is the lowest byte of the profile's number: 0xFF0000 is blue, and 0x00FFFF is red plus
    // green, yellow. The black and white row would pass even with the bytes swapped; this one
    // would not.
    QTest::newRow("blu") << double(0xFF0000) << double(0x00FFFF) << QColor(0, 0, 255) << QColor(255, 255, 0);
}

void TestAvvioSchermo::splash_coloriDalProfilo() {
    QFETCH(double, sfondo);
    QFETCH(double, testo);
    QFETCH(QColor, coloreSfondo);
    QFETCH(QColor, coloreTesto);
    Ambiente amb;
    // The colours go into the state before the splash is built, so it has them whenever it reads
    // the profile.
    amb.stato->ProfiloUtente.ColoreSfondo = sfondo;
    amb.stato->ProfiloUtente.ColoreFont = testo;
    FormAvvio splash(*amb.stato);
    splash.show();
    QTRY_VERIFY(!splash.Label2[2]->text().isEmpty()); // activated
    QCOMPARE(splash.geometry(), Unita::Schermo());
    QCOMPARE(Sfondo(&splash), coloreSfondo);
    for (QLabel* l : splash.Label2) {
        QCOMPARE(l->palette().color(QPalette::WindowText), coloreTesto);
        QVERIFY(!l->autoFillBackground()); // transparent
    }
}

void TestAvvioSchermo::splash_testiCreditiEFont() {
    Ambiente amb;
    // Starting from 5 makes the later check for 0 prove that opening the splash resets the count.
    amb.stato->EserciziEseguiti.NumeroEsercizi = 5;
    FormAvvio splash(*amb.stato);
    QVERIFY(splash.Label2[2]->text().isEmpty()); // emptied at load
    splash.show();
    QTRY_VERIFY(!splash.Label2[2]->text().isEmpty());
    QCOMPARE(amb.stato->EserciziEseguiti.NumeroEsercizi, 0);
    QCOMPARE(splash.Label2[0]->text(), QString("Esercizi per la lumetra"));
    QCOMPARE(splash.Label2[1]->text(), QString("07 novembre 2004"));
    const QStringList righe = splash.Label2[2]->text().split('\n');
    QCOMPARE(righe.size(), 6);
    QCOMPARE(righe[0], QString("Progetto Lumetra  "));
    QVERIFY(righe[1].contains('@'));
    QVERIFY(righe[2].isEmpty());
    QCOMPARE(righe[3], QString("Lumetra  "));
    QVERIFY(righe[4].startsWith("www."));
    QVERIFY(righe[5].contains('@'));
    // The design's fonts, or the installed ones that stand for them.
    QCOMPARE(splash.Label2[0]->font().pointSizeF(), 48.0);
    QVERIFY(splash.Label2[0]->font().bold());
    QCOMPARE(splash.BottoneAvvio->font().pointSizeF(), 18.0);
    QCOMPARE(splash.BottoneAvvio->text(), QString("Avvio"));
    QVERIFY(!splash.BottoneAvvio->icon().isNull());
    // An icon made from a missing file can still be non-null, so a pixmap is asked for as well.
    QVERIFY(!splash.BottoneAvvio->icon().pixmap(64, 64).isNull());
    QVERIFY(!QApplication::windowIcon().pixmap(32, 32).isNull());
    // QFontInfo gives the family really used for drawing, which may differ from the one requested.
    const QString comic = QFontInfo(splash.Label2[0]->font()).family();
    QVERIFY2(comic.contains("Comic"), qPrintable(comic));
}

void TestAvvioSchermo::splash_avvioApreUnMenuNuovo() {
    Ambiente amb;
    amb.CreaAlbero();
    auto* splash = qobject_cast<FormAvvio*>(amb.stato->navigatore().Mostra(Schermata::Avvio));
    QVERIFY(splash);
    QPointer<FormAvvio> guardia(splash);
    // mouseClick delivers the click before it returns, so the menu is already current on the next
    // line, while the splash itself goes later.
    QTest::mouseClick(splash->BottoneAvvio, Qt::LeftButton);
    auto* menu = qobject_cast<FormMenu*>(amb.stato->navigatore().Corrente());
    QVERIFY(menu);
    QVERIFY(menu->isVisible());
    QTRY_VERIFY(!guardia); // unloaded
    // The menu is still open, so the test deletes it while amb and its state exist.
    delete menu;
}

void TestAvvioSchermo::info_testiEColoriPropri() {
    Ambiente amb;
    // The about screen keeps its own colours, whatever the profile says.
    amb.stato->ProfiloUtente.ColoreSfondo = 255;
    // The second round builds the screen again on the same state and must find the same texts and
    // colours.
    for (int visita = 0; visita < 2; ++visita) {
        FormInfo info(*amb.stato);
        info.show();
        QTRY_VERIFY(!info.Label1->text().isEmpty());
        QCOMPARE(info.geometry(), Unita::Schermo());
        QCOMPARE(info.Label1->text(), Crediti::PrimoCredito());
        QCOMPARE(info.Label2->text(), Crediti::SecondoCredito());
        // Two line breaks and nothing else: the label takes up three empty lines.
        QCOMPARE(info.Label3->text(), QString("\n\n"));
        QCOMPARE(info.Label1->text().split('\n').size(), 2);
        QCOMPARE(info.Label2->text().split('\n').size(), 3);
        QCOMPARE(Sfondo(&info), QColor(255, 255, 192));
        QCOMPARE(info.Command1->text(), QString("Chiudi"));
        QCOMPARE(info.Command1->font().pointSizeF(), 14.25);
    }
}

void TestAvvioSchermo::info_chiudiTornaAUnMenuNuovo() {
    Ambiente amb;
    amb.CreaAlbero();
    // Scripted random values make the second menu's background predictable, so it can be compared
    // exactly below.
    amb.casuale->valori = {0.0, 15.0 / 18};
    auto* primo = qobject_cast<FormMenu*>(amb.stato->navigatore().Mostra(Schermata::Menu));
    QVERIFY(primo);
    primo->mnuAbout->trigger();
    auto* info = qobject_cast<FormInfo*>(amb.stato->navigatore().Corrente());
    QVERIFY(info);
    QPointer<FormMenu> vecchio(primo);
    // Waiting until the first menu is gone ensures that the menu found after closing the about
    // screen is a new object.
    QTRY_VERIFY(!vecchio);
    info->Command1->click();
    auto* nuovo = qobject_cast<FormMenu*>(amb.stato->navigatore().Corrente());
    QVERIFY(nuovo);
    QVERIFY(nuovo->isVisible());
    // Loaded anew: its own random background.
    QCOMPARE(Sfondo(nuovo), QColor(0xE0, 0xE0, 0xE0));
    QPointer<FormInfo> chiusa(info);
    QTRY_VERIFY(!chiusa);
    delete nuovo;
}

QTEST_MAIN(TestAvvioSchermo)
#include "tst_avvio_schermo.moc"
