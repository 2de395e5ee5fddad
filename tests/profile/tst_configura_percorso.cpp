// The road a teacher takes: from the main menu into the settings, a new pupil with a font,
// colours, speed and voice of its own, back to the menu, and on to the letter exercise, which
// uses those settings.
#include "app/FormMenu.h"
#include "core/Cartelle.h"
#include "exercises/letters/Form1.h"
#include "settings/FormConfigura.h"
#include "support/TestSupport.h"
#include "ui/Colori.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTimer>
#include <QtTest>

namespace {
// The cast gives null when another kind of screen is current, so the caller's QVERIFY checks both
// that a screen is there and that it is the right one. The pointer is taken before the events run,
// and QPointer turns null if they delete the screen.
template <typename T> QPointer<T> Corrente(StatoApplicazione& stato) {
    QPointer<T> s = qobject_cast<T*>(stato.navigatore().Corrente());
    QCoreApplication::processEvents(); // its activation
    return s;
}
} // namespace

// One long test, since each stage depends on what the one before left in the shared state.
class TestConfiguraPercorso : public QObject {
    Q_OBJECT
private slots:
    void nuovoAlunno_dalMenuAllEsercizio();
};

void TestConfiguraPercorso::nuovoAlunno_dalMenuAllEsercizio() {
    Ambiente amb;
    amb.CreaAlbero();
    // Anna is the pupil already there: with Giulia added later, the menu's list must count two
    // names.
    QVERIFY(PerIni::SalvaProfilo(ProfiloUtente{}, Cartelle::CartellaUtenti() + "Anna.ini"));
    amb.stato->navigatore().Mostra(Schermata::Menu);
    QPointer<FormMenu> menu = Corrente<FormMenu>(*amb.stato);
    QVERIFY(menu);
    menu->mnuConfigurazioni->trigger();
    QPointer<FormConfigura> conf = Corrente<FormConfigura>(*amb.stato);
    QVERIFY(conf);
    // The old menu goes away through the event loop, so its end is waited for; the null pointer
    // shows that it was deleted and not just hidden.
    QTRY_VERIFY(!menu);

    conf->OptionUtente[2]->click();
    // The option leaves the proposed name selected, so these keys replace it.
    QTest::keyClicks(conf->TextNuovoUtente, "Giulia");
    conf->CheckSalvaUtente->click();
    conf->TabStrip1->setCurrentIndex(1);
    QFont scelto("DejaVu Serif");
    scelto.setPointSize(48);
    amb.dialoghi->font = {scelto};
    conf->Command3->click();
    // The pickers take these answers in order: yellow for the page, then blue for the letters.
    // They must be in place before the clicks.
    amb.dialoghi->colori = {QColor(255, 255, 0), QColor(0, 0, 160)};
    conf->CommandColoreSfondo->click();
    conf->CommandColoreFont->click();
    conf->TabStrip1->setCurrentIndex(2);
    conf->HScrollVelocita->setValue(8);
    conf->TabStrip1->setCurrentIndex(3);
    conf->HScroll2->setValue(200);
    conf->CommandProvaVoce->click();
    QCOMPARE(amb.agente->Parlato().last(), QString("\\Spd=130\\\\Pit=200\\Questa è la mia voce."));
    conf->mnuEsci->trigger();

    menu = Corrente<FormMenu>(*amb.stato);
    QVERIFY(menu);
    QTRY_COMPARE(menu->Combo1->currentText(), QString("Giulia"));
    QVERIFY(!menu->Combo1->isHidden());
    QCOMPARE(menu->Combo1->count(), 2);
    QVERIFY(menu->mnuEserciziEseguiti->isVisible());
    const ProfiloUtente& p = amb.stato->ProfiloUtente;
    QCOMPARE(amb.stato->FileUtente, Cartelle::CartellaUtenti() + "Giulia.ini");
    QVERIFY(p.SalvaUtente);
    QCOMPARE(p.NomeFont, QString("DejaVu Serif"));
    QCOMPARE(p.DimensioneFont, int16_t(48));
    // Red is the low byte, so yellow is kept as 255 + 255 * 256 = 65535.
    QCOMPARE(p.ColoreSfondo, Colori::ABGR(QColor(255, 255, 0)));
    QCOMPARE(p.Velocita, int16_t(8));
    QCOMPARE(p.TonoVoce, int16_t(200));

    menu->Command1[0]->click();
    QPointer<Form1> esercizio = Corrente<Form1>(*amb.stato);
    QVERIFY(esercizio);
    // The speed counts quarters of a second: 8 * 250 = 2000 ms.
    QCOMPARE(esercizio->Timer1->interval(), 2000);
    QCOMPARE(esercizio->Label2->font().family(), QString("DejaVu Serif"));
    QCOMPARE(esercizio->Label2->font().pointSize(), 48);
    QCOMPARE(esercizio->Label2->palette().color(QPalette::WindowText), QColor(0, 0, 160));
    QCOMPARE(esercizio->Area()->palette().color(QPalette::Window), QColor(255, 255, 0));
    esercizio->close();
}

QTEST_MAIN(TestConfiguraPercorso)
#include "tst_configura_percorso.moc"
