// What assistive technologies see of every screen: a window named by its title, a name on
// every control that is shown or takes the keyboard, labels whose names carry their texts, and
// message boxes whose icon says what kind of message they are.
#include "ServiziReali.h"
#include "app/FormAvvio.h"
#include "app/FormInfo.h"
#include "app/FormMenu.h"
#include "core/Cartelle.h"
#include "exercises/groups/Form2.h"
#include "exercises/letters/Form1.h"
#include "exercises/reading/Form3.h"
#include "profile/PerIni.h"
#include "records/Report.h"
#include "report/FormAndamento.h"
#include "report/FormReport.h"
#include "settings/FormConfigura.h"
#include "support/TestSupport.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTimer>
#include <QtTest>

namespace {

// Roles whose nodes must carry a name even when they cannot take the keyboard. A role left out
// here falls to false, and Cammina then asks for a name only if the node is focusable, so a new
// kind of passive control has to be added to this list to be checked.
bool Controllo(QAccessible::Role r) {
    switch (r) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ScrollBar:
    case QAccessible::Slider:
    case QAccessible::EditableText:
    case QAccessible::StaticText:
    case QAccessible::ComboBox:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::MenuBar:
    case QAccessible::MenuItem:
    case QAccessible::PageTabList:
    case QAccessible::PageTab:
    case QAccessible::Graphic:
    case QAccessible::Grouping:
        return true;
    default:
        return false;
    }
}

// Builds the text that identifies a faulty node in the failure message. An accessible node need
// not have a QObject behind it, so both the class and the object name have a fallback: a button
// gives "QPushButton Command2 (ruolo 43)", a node without an object gives an empty class and "?".
QString Descrivi(QAccessibleInterface* i) {
    const QObject* o = i->object();
    return QStringLiteral("%1 %2 (ruolo %3)")
        .arg(o ? QString::fromLatin1(o->metaObject()->className()) : QString(),
             o ? o->objectName() : QStringLiteral("?"))
        .arg(int(i->role()));
}

// Every shown node below i: a control or a node that takes the keyboard without a name (a grid's
// data cells may be empty), or a label whose name leaves out its text.
void Cammina(QAccessibleInterface* i, QStringList& difetti) {
    // The walk is depth first and starts with the children, so the node passed in is not checked
    // itself; the caller checks the window's name separately.
    for (int n = 0; n < i->childCount(); ++n) {
        QAccessibleInterface* c = i->child(n);
        // An invisible node drops its whole subtree. Controls on a closed tab or in a later state
        // are therefore examined only if Apri has brought the screen to that state.
        if (!c || c->state().invisible) continue;
        const QString nome = c->text(QAccessible::Name);
        const bool controllo =
            Controllo(c->role()) || (c->state().focusable && c->role() != QAccessible::Cell);
        if (controllo && nome.trimmed().isEmpty()) difetti << QStringLiteral("senza nome: ") + Descrivi(c);
        // The cast gives null for a node with no object or with another widget, which skips the
        // test. The name may say more than the label, but must contain its text exactly as text()
        // returns it.
        if (const auto* l = qobject_cast<const QLabel*>(c->object()))
            if (!l->text().trimmed().isEmpty() && !nome.contains(l->text()))
                difetti << QStringLiteral("nome %1 senza il testo %2: ").arg(nome, l->text()) + Descrivi(c);
        Cammina(c, difetti);
    }
}

// The start of quale picks the screen and its end picks the state: "lettere pronto" creates Form1
// and then prepares an exercise in it. One of the prefixes must match, because s is used
// unconditionally afterwards. The caller owns the returned widget, which works on amb's state and
// must be destroyed before it.
QWidget* Apri(const QString& quale, Ambiente& amb) {
    StatoApplicazione& stato = *amb.stato;
    QWidget* s = nullptr;
    if (quale.startsWith(u"avvio")) s = new FormAvvio(stato);
    if (quale.startsWith(u"menu")) s = new FormMenu(stato);
    if (quale.startsWith(u"info")) s = new FormInfo(stato);
    if (quale.startsWith(u"configura")) s = new FormConfigura(stato);
    if (quale.startsWith(u"lettere")) s = new Form1(stato);
    if (quale.startsWith(u"gruppi")) s = new Form2(stato);
    if (quale.startsWith(u"lettura")) s = new Form3(stato);
    if (quale.startsWith(u"report") || quale.startsWith(u"andamento")) {
        // One complete record of eight lines, written before the viewer is created so that it
        // exists whenever the viewer reads it.
        ScriviFile(Report::PercorsoReport(stato.NomeUtente),
                   "22/12/2026 10:30:00\r\nCasuale - b d\r\n6\r\narial 36\r\n10\r\n3\r\n1\r\ns\xEC\r\n");
        s = new FormReport(stato);
    }
    s->show();
    // Runs the event loop for a moment, so that work queued by showing the screen is done before
    // its controls are driven.
    QTest::qWait(40);
    // The states that show more controls.
    if (auto* c = qobject_cast<FormConfigura*>(s)) {
        // The "utente" state has no branch: it is the screen as it opens.
        if (quale.endsWith(u"fonts")) c->TabStrip1->setCurrentIndex(1);
        if (quale.endsWith(u"velocita")) c->TabStrip1->setCurrentIndex(2);
        if (quale.endsWith(u"voce")) c->TabStrip1->setCurrentIndex(3);
        if (quale.endsWith(u"nuovo")) c->OptionUtente[2]->click();
    }
    // A failed cast skips the block, so endings used by several screens, such as "crea" and
    // "pronto", act only on the kind of screen that is open. "vuoto" matches nothing and leaves
    // the screen untouched.
    if (auto* r = qobject_cast<SchermoRiconoscimento*>(s)) {
        if (quale.endsWith(u"pronto")) {
            r->mnuCasuale->trigger();
            r->Text1->setText(QStringLiteral("b"));
            r->Text2->setText(QStringLiteral("d"));
            r->Command2->click();
        }
        if (quale.endsWith(u"genera")) r->mnuCasuale->trigger();
        if (quale.endsWith(u"crea")) r->mnuCrea->trigger();
    }
    if (auto* l = qobject_cast<Form3*>(s)) {
        if (quale.endsWith(u"crea")) l->mnuCrea->trigger();
        if (quale.endsWith(u"pronto")) {
            const QString percorso = Cartelle::CartellaEsercizi(3) + QStringLiteral("t.es3");
            ScriviFile(percorso, "il #gatto\r\n");
            l->CaricaTesto(percorso, QStringLiteral("t.es3"));
        }
    }
    // The progress page is reached through the viewer's own menu, so "andamento" also opens
    // FormReport, and the viewer is what gets returned.
    if (auto* r = qobject_cast<FormReport*>(s); r && quale.startsWith(u"andamento"))
        r->mnuAndamento->trigger();
    return s;
}

} // namespace

class TestAccessibilita : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this once before the other slots. Qt otherwise leaves accessibility inactive
    // until an assistive client asks for it.
    void initTestCase() { QAccessible::setActive(true); }
    void schermi_finestreNominateControlliNominati_data();
    void schermi_finestreNominateControlliNominati();
    void schede_nomeProprioESchedeFiglie();
    void messaggio_iconaNominata_EscRispondeNo();
};

void TestAccessibilita::schermi_finestreNominateControlliNominati_data() {
    // The first column is the string given to Apri, the second the exact window title. An empty
    // title means that the title only has to be non-empty.
    QTest::addColumn<QString>("schermo");
    QTest::addColumn<QString>("titolo");
    QTest::newRow("avvio") << "avvio"
                           << "Esercizi per la lumetra";
    QTest::newRow("menu") << "menu"
                          << "Esercizi per la lumetra";
    QTest::newRow("info") << "info"
                          << "Informazioni";
    for (const char* scheda : {"utente", "nuovo", "fonts", "velocita", "voce"})
        QTest::addRow("configura %s", scheda) << QStringLiteral("configura ") + scheda << "Configurazioni";
    for (const char* stato : {"vuoto", "genera", "crea", "pronto"}) {
        QTest::addRow("lettere %s", stato) << QStringLiteral("lettere ") + stato << "";
        QTest::addRow("gruppi %s", stato) << QStringLiteral("gruppi ") + stato << "";
    }
    for (const char* stato : {"vuoto", "crea", "pronto"})
        QTest::addRow("lettura %s", stato) << QStringLiteral("lettura ") + stato << "Lettura mirata";
    QTest::newRow("resoconto") << "report"
                               << "Esercizi eseguiti";
    QTest::newRow("andamento") << "andamento"
                               << "";
}

void TestAccessibilita::schermi_finestreNominateControlliNominati() {
    QFETCH(QString, schermo);
    QFETCH(QString, titolo);
    Ambiente amb;
    amb.CreaAlbero();
    // Two users, so that the menu shows its list.
    for (const char* nome : {"anna", "bruno"})
        QVERIFY(PerIni::SalvaProfilo(ProfiloUtente{},
                                     Cartelle::CartellaUtenti() + nome + QStringLiteral(".ini")));
    // Declared after amb, so it is destroyed first, also when a failed check returns early.
    std::unique_ptr<QWidget> schermata(Apri(schermo, amb));
    // The progress page is a window of its own beside the report viewer.
    QWidget* s = schermata.get();
    // s only points at the window to examine; schermata keeps ownership of the viewer and, through
    // it, of its child page.
    if (auto* a = s->findChild<FormAndamento*>()) s = a;
    QAccessibleInterface* finestra = QAccessible::queryAccessibleInterface(s);
    QVERIFY(finestra);
    QCOMPARE(finestra->role(), QAccessible::Window);
    QVERIFY(!s->windowTitle().isEmpty());
    if (!titolo.isEmpty()) QCOMPARE(s->windowTitle(), titolo);
    QCOMPARE(finestra->text(QAccessible::Name), s->windowTitle());
    QStringList difetti;
    Cammina(finestra, difetti);
    // The defects are gathered first and reported together, so one run names every faulty node of
    // the screen.
    QVERIFY2(difetti.isEmpty(), qPrintable(difetti.join(QStringLiteral("; "))));
}

void TestAccessibilita::schede_nomeProprioESchedeFiglie() {
    Ambiente amb;
    std::unique_ptr<QWidget> s(Apri(QStringLiteral("configura"), amb));
    auto* c = static_cast<FormConfigura*>(s.get());
    // Needed for the focusChild check below, which expects the strip to hold the keyboard focus.
    c->TabStrip1->setFocus();
    QAccessibleInterface* lista = QAccessible::queryAccessibleInterface(c->TabStrip1);
    QCOMPARE(lista->role(), QAccessible::PageTabList);
    // Its own name, whichever tab is open; the tabs are its children, the current one selected.
    QCOMPARE(lista->text(QAccessible::Name), QStringLiteral("Schede delle impostazioni"));
    QStringList nomi;
    for (int i = 0; i < lista->childCount(); ++i) {
        QAccessibleInterface* scheda = lista->child(i);
        QCOMPARE(scheda->role(), QAccessible::PageTab);
        // Parent and index must lead back to where the child was found, as a screen reader moves
        // in both directions.
        QCOMPARE(scheda->parent(), lista);
        QCOMPARE(lista->indexOfChild(scheda), i);
        // No state was asked of Apri, so the first tab is expected to be the open one.
        QCOMPARE(scheda->state().selected, i == 0);
        nomi << scheda->text(QAccessible::Name);
    }
    QCOMPARE(nomi, (QStringList{"Utente", "Fonts e Colori", "Velocità", "Suoni e voci"}));
    QCOMPARE(lista->focusChild(), lista->child(0));
    // Pressed by a screen reader, a tab opens its page.
    lista->child(2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(c->TabStrip1->currentIndex(), 2);
    QVERIFY(c->HScrollVelocita->isVisible());
    QCOMPARE(lista->text(QAccessible::Name), QStringLiteral("Schede delle impostazioni"));
    QVERIFY(lista->child(2)->state().selected && !lista->child(0)->state().selected);
    // Looks up the centre of tab 1 while tab 2 is open, so the hit test cannot pass by just
    // returning the current tab. Both rect and childAt use screen coordinates.
    QCOMPARE(lista->childAt(lista->child(1)->rect().center().x(), lista->child(1)->rect().center().y()),
             lista->child(1));
}

void TestAccessibilita::messaggio_iconaNominata_EscRispondeNo() {
    MessaggiQt messaggi;
    QString icona;
    bool visto = false;
    // Mostra does not return until the box is answered, so the inspection is queued beforehand and
    // runs inside the box's own event loop. The locals it captures by reference are still alive
    // then.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        visto = true;
        // The name Qt itself gives to the icon label of a QMessageBox.
        if (auto* l = box->findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label")))
            icona = l->accessibleName();
        // The key goes to the widget that has the focus, as a real key press would, or to the box
        // if none has it.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, Qt::Key_Escape);
    });
    // Should Esc not close it, the box is answered Yes and the test fails instead of hanging.
    QTimer::singleShot(3000, [] {
        // This timer may also fire after the box has closed; the cast then gives null and nothing
        // happens.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->done(QMessageBox::Yes);
    });
    const RispostaMessaggio r = messaggi.Mostra(nullptr, QStringLiteral("Vuoi tornare al menù?"),
                                                PulsantiMessaggio::SiNo, IconaMessaggio::Domanda, {});
    // Checked first, so that a box that was never found is told apart from one with a wrong icon
    // name or answer.
    QVERIFY(visto);
    QCOMPARE(icona, QStringLiteral("Domanda"));
    QCOMPARE(r, RispostaMessaggio::No);
}

QTEST_MAIN(TestAccessibilita)
#include "tst_accessibilita.moc"
