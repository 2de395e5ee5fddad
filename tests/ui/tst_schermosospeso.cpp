// While a message box of a screen is open, the screen's controls do nothing whatever route the
// action takes (an accessibility action, a shortcut, a command triggered directly), and the
// screen is not closed or deleted under the box: what was asked is done once the box is gone.
#include "ServiziReali.h"
#include "app/FormMenu.h"
#include "core/Cartelle.h"
#include "profile/PerIni.h"
#include "support/SchermiDiProva.h"
#include "support/TestSupport.h"
#include "ui/SchermoSospeso.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QtTest>

namespace {

// Presses a widget (or the idx-th child of its accessible object) as an assistive technology
// does over AT-SPI: through its accessible action, not through input events.
bool PremiAccessibile(QObject* o, int figlio = -1) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o);
    if (i && figlio >= 0) i = i->child(figlio);
    if (!i || !i->actionInterface()) return false;
    const QStringList azioni = i->actionInterface()->actionNames();
    const QString azione = azioni.contains(QAccessibleActionInterface::pressAction())
                               ? QAccessibleActionInterface::pressAction()
                               : azioni.value(0);
    i->actionInterface()->doAction(azione);
    return true;
}

bool DisabilitatoPerAccessibilita(QObject* o) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o);
    return i && i->state().disabled;
}

} // namespace

class TestSchermoSospeso : public QObject {
    Q_OBJECT
private slots:
    void menu_boxDelProfilo_nessunaViaApreOChiude();
    void boxAnnidati_ripristinaSoloCioCheHaSpento();
    void eliminazioneDuranteIlBox_avvieneDopo();
    void boxVero_ilBoxSiPremeLoSchermoNo();
};

// The reported abort: the menu's Riprova/Annulla box for the profile is open (a folder stands
// where the profile goes) and a menu button is activated through accessibility.
void TestSchermoSospeso::menu_boxDelProfilo_nessunaViaApreOChiude() {
    Ambiente amb;
    amb.CreaAlbero();
    int aperte = 0;
    for (Schermata s : {Schermata::Form1, Schermata::Form2, Schermata::Form3, Schermata::Configura,
                        Schermata::Report, Schermata::Info})
        ContaSchermata(*amb.stato, s, aperte);
    QVERIFY(PerIni::SalvaProfilo(ProfiloUtente{}, Cartelle::CartellaUtenti() + "anna.ini"));
    QVERIFY(PerIni::SalvaProfilo(ProfiloUtente{}, Cartelle::CartellaUtenti() + "_predefinito.ini"));
    QPointer<FormMenu> menu = new FormMenu(*amb.stato);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    int allestimenti = 0;
    QObject::connect(menu->Timer1, &QTimer::timeout, [&] { ++allestimenti; });
    menu->show();
    QTRY_COMPARE(allestimenti, 1);
    // The outgoing pupil's profile cannot be written: a folder stands in its place.
    QVERIFY(QFile::remove(amb.stato->FileUtente));
    QVERIFY(QDir().mkpath(amb.stato->FileUtente));

    bool sospeso = false, disabilitati = true, premuti = true;
    amb.messaggi->risposte = {RispostaMessaggio::Annulla};
    amb.messaggi->durante = [&](const MessaggioMostrato&) {
        if (amb.messaggi->mostrati.size() > 1) return; // the boxes of the close that follows
        sospeso = SchermoSospeso::Sospeso(menu->Command1[0]);
        for (QPushButton* b : menu->Command1) {
            disabilitati = disabilitati && DisabilitatoPerAccessibilita(b);
            premuti = PremiAccessibile(b) && premuti;
        }
        QMenuBar* barra = menu->findChild<QMenuBar*>();
        QAccessibleInterface* ib = QAccessible::queryAccessibleInterface(barra);
        for (int c = 0; ib && c < ib->childCount(); ++c)
            PremiAccessibile(barra, c);
        menu->mnuConfigurazioni->trigger();
        menu->mnuAbout->trigger();
        QTest::keyClick(menu, Qt::Key_C, Qt::AltModifier);
        QTest::keyClick(menu->Command1[0], Qt::Key_Space);
        QTest::mouseClick(menu->Command1[1], Qt::LeftButton);
        menu->close();
        QCoreApplication::processEvents();
    };
    menu->Combo1->setCurrentIndex(menu->Combo1->findText("anna"));
    QCOMPARE(amb.messaggi->mostrati.size(), 1);
    QCOMPARE(amb.messaggi->mostrati.first().pulsanti, PulsantiMessaggio::RiprovaAnnulla);
    QVERIFY(sospeso);
    QVERIFY(disabilitati);
    QVERIFY(premuti); // the presses were made, and did nothing:
    QCOMPARE(aperte, 0);
    QCOMPARE(amb.terminato, -1);
    QVERIFY(menu);
    QVERIFY(menu->isVisible());
    // The box gone, the screen is whole again...
    QVERIFY(!SchermoSospeso::Sospeso(menu));
    for (QPushButton* b : menu->Command1)
        QVERIFY(b->isEnabled());
    QVERIFY(menu->mnuConfigurazioni->isEnabled());
    // ... and the close asked meanwhile is done now.
    QTRY_VERIFY(menu.isNull());
}

void TestSchermoSospeso::boxAnnidati_ripristinaSoloCioCheHaSpento() {
    Ambiente amb;
    QWidget finestra;
    auto* attivo = new QPushButton("sì", &finestra);
    auto* spento = new QPushButton("no", &finestra);
    spento->setEnabled(false);
    auto* schede = new QTabBar(&finestra);
    schede->addTab("uno");
    schede->addTab("due");
    auto* comando = finestra.addAction("comando");
    int premuto = 0, eseguito = 0;
    QObject::connect(attivo, &QPushButton::clicked, [&] { ++premuto; });
    QObject::connect(comando, &QAction::triggered, [&] { ++eseguito; });
    finestra.show();

    int livello = 0;
    amb.messaggi->durante = [&](const MessaggioMostrato&) {
        if (++livello == 1) amb.messaggi->Avviso(attivo, "dentro");
        PremiAccessibile(attivo);
        PremiAccessibile(schede, 1);
        comando->trigger();
        spento->setEnabled(false);
    };
    amb.messaggi->Avviso(&finestra, "fuori");
    QCOMPARE(amb.messaggi->mostrati.size(), 2);
    QCOMPARE(premuto, 0);
    QCOMPARE(eseguito, 0);
    QCOMPARE(schede->currentIndex(), 0);
    QVERIFY(attivo->isEnabled());
    QVERIFY(schede->isEnabled());
    QVERIFY(comando->isEnabled());
    QVERIFY(!spento->isEnabled());
    attivo->click();
    QCOMPARE(premuto, 1);
}

void TestSchermoSospeso::eliminazioneDuranteIlBox_avvieneDopo() {
    Ambiente amb;
    QPointer<QWidget> finestra = new QWidget;
    bool vivaDopoIlBox = false;
    amb.messaggi->durante = [&](const MessaggioMostrato&) {
        finestra->deleteLater();
        // An event loop runs while a real box is open.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    };
    amb.messaggi->Avviso(finestra, "box");
    vivaDopoIlBox = !finestra.isNull();
    QVERIFY(vivaDopoIlBox);
    QTRY_VERIFY(finestra.isNull());
}

// The program's own box: the screen's button stays inert while the box's own buttons work,
// also by accessibility (the box is no child of the disabled control); the keyboard is back
// on the control that had it before the box.
void TestSchermoSospeso::boxVero_ilBoxSiPremeLoSchermoNo() {
    QWidget finestra;
    auto* primo = new QPushButton("Genera", &finestra);
    auto* pulsante = new QPushButton("Lettere", &finestra);
    primo->move(0, 0);
    pulsante->move(0, 40);
    int premuto = 0;
    QObject::connect(pulsante, &QPushButton::clicked, [&] { ++premuto; });
    finestra.show();
    QVERIFY(QTest::qWaitForWindowExposed(&finestra));
    finestra.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&finestra));
    pulsante->setFocus();
    QCOMPARE(finestra.focusWidget(), pulsante);
    bool boxVisto = false;
    QTimer::singleShot(50, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        boxVisto = true;
        PremiAccessibile(pulsante);
        QTest::mouseClick(pulsante, Qt::LeftButton);
        PremiAccessibile(box->button(QMessageBox::No));
    });
    QTimer::singleShot(5000, [] {
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    MessaggiQt messaggi;
    const bool si = messaggi.Domanda(pulsante, "Continuo?");
    QVERIFY(boxVisto);
    QVERIFY(!si);
    QCOMPARE(premuto, 0);
    QVERIFY(pulsante->isEnabled());
    QTRY_COMPARE(finestra.focusWidget(), pulsante);
}

QTEST_MAIN(TestSchermoSospeso)
#include "tst_schermosospeso.moc"
