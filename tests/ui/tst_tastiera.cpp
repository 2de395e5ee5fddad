// Every screen used with the keyboard alone: real key events sent where the keyboard sends
// them (the control that has the focus), the Tab order of each screen and frame, Enter and Esc,
// the arrows on the scroll bars and the option buttons, the menu shortcuts inside text boxes.
#include "app/FormAvvio.h"
#include "app/FormInfo.h"
#include "app/FormMenu.h"
#include "core/Cartelle.h"
#include "exercises/groups/Form2.h"
#include "exercises/letters/Form1.h"
#include "exercises/reading/Form3.h"
#include "exercises/recognition/ControlliRiconoscimento.h"
#include "profile/PerIni.h"
#include "records/Report.h"
#include "report/FormAndamento.h"
#include "report/FormReport.h"
#include "settings/FormConfigura.h"
#include "support/SchermiDiProva.h"
#include "support/TestSupport.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

namespace {

// A screen opened as the navigator opens it, with the keyboard.
QWidget* Apri(const QString& quale, StatoApplicazione& stato) {
    // Stays null for a key not in the list, and the caller then gets null. The tests cast the
    // result to the concrete screen class with static_cast, so the key passed and the class in the
    // cast must agree.
    QWidget* s = nullptr;
    if (quale == u"avvio") s = new FormAvvio(stato);
    if (quale == u"menu") s = new FormMenu(stato);
    if (quale == u"info") s = new FormInfo(stato);
    if (quale == u"configura") s = new FormConfigura(stato);
    if (quale == u"lettere") s = new Form1(stato);
    if (quale == u"gruppi") s = new Form2(stato);
    if (quale == u"lettura") s = new Form3(stato);
    if (quale == u"report") {
        // The report is written before the viewer is built, at the path that belongs to the
        // current user name. \xEC is one raw byte, so the text is not UTF-8 and must reach the
        // file as these bytes.
        ScriviFile(Report::PercorsoReport(stato.NomeUtente),
                   "22/12/2026 10:30:00\r\nCasuale - b d\r\n6\r\narial 36\r\n10\r\n3\r\n1\r\ns\xEC\r\n");
        s = new FormReport(stato);
    }
    if (!s) return nullptr;
    // A screen that closes itself is also destroyed, but only once the event loop runs. Tests that
    // expect this hold a QPointer and wait with QTRY_VERIFY; the others delete the screen
    // themselves.
    s->setAttribute(Qt::WA_DeleteOnClose);
    s->show();
    s->activateWindow();
    // Without an active window QApplication::focusWidget() is null. This only warns, and the test
    // then fails at its first focus check or key.
    if (!QTest::qWaitForWindowActive(s)) qWarning("la schermata non è diventata attiva");
    // The activation, and the menu's set-up 10 ms later.
    QTest::qWait(40);
    return s;
}

// Gives the focus as an object name, so a failed comparison prints readable text. The placeholder
// keeps "no focus at all" apart from a widget without a name, which gives an empty string.
QString Fuoco() {
    const QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QStringLiteral("<nessuno>");
}

// A key where the keyboard sends it.
void Tasto(int combinazione) {
    // The target is looked up again for each key, since the key before may have moved the focus.
    // QVERIFY2 leaves only this helper: the test is marked failed, but the caller goes on with its
    // next line.
    QWidget* w = QApplication::focusWidget();
    QVERIFY2(w, "nessun controllo ha la tastiera");
    // Splits the int back into key and modifiers, so Ctrl+G made by K() and a bare Qt::Key_Tab
    // both pass through the same parameter.
    const QKeyCombination k = QKeyCombination::fromCombined(combinazione);
    QTest::keyClick(w, k.key(), k.keyboardModifiers());
}

// All the characters go to the control that has the focus at the start; the text does not follow a
// focus that moves halfway.
void Scrivi(const QString& testo) {
    QWidget* w = QApplication::focusWidget();
    QVERIFY(w);
    QTest::keyClicks(w, testo);
}

// Flattens key and modifiers into one int, because the data tables hold their key sequences as
// QList<int> and Tasto takes an int. A plain key converts too, with no modifiers.
int K(QKeyCombination k) {
    return k.toCombined();
}

// -1 means that the widget has no accessible object or that the object has no value; the expected
// values of barre_frecce start at 4, so it cannot match one by chance.
int ValoreAccessibile(QWidget* w) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
    return i && i->valueInterface() ? i->valueInterface()->currentValue().toInt() : -1;
}

// Without a second argument the file holds a default profile. The tests that use this call
// CreaAlbero() first and write the profiles before they open the screen.
void ScriviProfilo(const QString& nome, const ProfiloUtente& p = {}) {
    QVERIFY(PerIni::SalvaProfilo(p, Cartelle::CartellaUtenti() + nome + QStringLiteral(".ini")));
}

} // namespace

// QtTest runs each private slot as a test, except those ending in _data, which fill the table for
// the slot of the same name; that one then runs once per row. Each test builds its own Ambiente
// and opens its own screens, so no state passes from one to the next.
class TestTastiera : public QObject {
    Q_OBJECT
private slots:
    void apertura_fuocoSulPrimoControllo_data();
    void apertura_fuocoSulPrimoControllo();
    void ordineTab_data();
    void ordineTab();
    void invio_premeIlPulsante_data();
    void invio_premeIlPulsante();
    void esc_chiudeFrameDocumentoEInformazioni();
    void barre_frecce_data();
    void barre_frecce();
    void scorciatoie_vinconoSulleCaselle();
    void lettere_daTastieraFinoAllaCorsa();
    void caricamento_chiudeIFrame();
    void lettura_caricamentoDaTastiera();
    void configura_opzioneGiaSceltaERigaIntera();
    void configura_nuovoUtenteDaTastiera();
    void configura_utenteRiscelto_rilettoDalFile();
    void menu_utenteRiscelto_riscrittoERiletto();
    void andamento_tabInvioEsc();
};

// "atteso" is the object name of the control that must have the focus right after opening, before
// any key is sent.
void TestTastiera::apertura_fuocoSulPrimoControllo_data() {
    QTest::addColumn<QString>("schermo");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("avvio") << "avvio"
                           << "BottoneAvvio";
    QTest::newRow("menu") << "menu"
                          << "Command1_0";
    QTest::newRow("info") << "info"
                          << "Command1";
    QTest::newRow("configura") << "configura"
                               << "OptionUtente0";
    // Before an exercise is made: the first of the empty screen's choices.
    QTest::newRow("lettere") << "lettere"
                             << "BottoneGenera";
    QTest::newRow("gruppi") << "gruppi"
                            << "BottoneGenera";
    QTest::newRow("lettura") << "lettura"
                             << "BottoneCarica";
    QTest::newRow("resoconto") << "report"
                               << "MSFlexGrid1";
}

// No key is sent here: Apri has already waited for the activation and the set-up, so what is read
// is the focus the screen chose by itself.
void TestTastiera::apertura_fuocoSulPrimoControllo() {
    QFETCH(QString, schermo);
    QFETCH(QString, atteso);
    Ambiente amb;
    QPointer<QWidget> s = Apri(schermo, *amb.stato);
    QCOMPARE(Fuoco(), atteso);
    delete s;
}

// "utenti" is how many profile files exist before the screen opens. "ordine" starts with the focus
// before the first Tab and ends with the same name, so a row of n names sends n - 1 keys and
// proves that the ring closes.
void TestTastiera::ordineTab_data() {
    QTest::addColumn<QString>("schermo");
    QTest::addColumn<int>("utenti");
    QTest::addColumn<QList<int>>("prima");
    QTest::addColumn<bool>("indietro");
    // The focus after the keys of "prima", then after each Tab (Shift+Tab): back to the start.
    QTest::addColumn<QStringList>("ordine");
    const QList<int> nessuno;
    QTest::newRow("menu, un utente") << "menu" << 0 << nessuno << false
                                     << QStringList{"Command1_0", "Command1_1", "Command1_2", "Command1_3",
                                                    "Command1_0"};
    // With two profiles on disk Combo1 joins the ring as its last stop; in the row above, with
    // none written, Tab skips it.
    QTest::newRow("menu, due utenti")
        << "menu" << 2 << nessuno << false
        << QStringList{"Command1_0", "Command1_1", "Command1_2", "Command1_3", "Combo1", "Command1_0"};
    // A group of radio buttons is one Tab stop, at the button that is checked; the arrows move
    // inside the group. So OptionUtente1 and OptionUtente2 do not appear here.
    QTest::newRow("configura, Utente")
        << "configura" << 0 << nessuno << false
        << QStringList{"OptionUtente0", "CheckSalvaUtente", "TabStrip1", "OptionUtente0"};
    // Down moves from OptionUtente0 to OptionUtente1 and checks it, and the list of users then
    // enters the ring just after the option.
    QTest::newRow("configura, Modifica utente")
        << "configura" << 0 << QList<int>{K(Qt::Key_Down)} << false
        << QStringList{"OptionUtente1", "ListModificaUtente", "CheckSalvaUtente", "TabStrip1",
                       "OptionUtente1"};
    // The second Down reaches OptionUtente2, which hands the focus to the name box. The ring is
    // therefore read from TextNuovoUtente, and the option itself comes last.
    QTest::newRow("configura, Nuovo utente")
        << "configura" << 0 << QList<int>{K(Qt::Key_Down), K(Qt::Key_Down)} << false
        << QStringList{"TextNuovoUtente", "CheckSalvaUtente", "TabStrip1", "OptionUtente2",
                       "TextNuovoUtente"};
    // Shift+Tab from OptionUtente0 lands on TabStrip1, the last stop of the first page's ring.
    // From there each Right moves one page on: one for "Fonts e Colori", two for "Velocità", three
    // for "Suoni e voci".
    const int indietro = K(Qt::SHIFT | Qt::Key_Tab);
    QTest::newRow("configura, Fonts e Colori")
        << "configura" << 0 << QList<int>{indietro, K(Qt::Key_Right)} << false
        << QStringList{"TabStrip1",
                       "Option1_2",
                       "CommandCarattere0",
                       "CommandCarattere1",
                       "CommandCarattere2",
                       "CommandColorePagina0",
                       "CommandColorePagina1",
                       "CommandColorePagina2",
                       "CommandColorePagina3",
                       "CommandColoreSfondo",
                       "Command3",
                       "CommandColoreFont",
                       "Command1",
                       "HScrollLettere",
                       "HScrollParole",
                       "HScroll4",
                       "TabStrip1"};
    // The bar is the only stop on this page, so two Tabs are enough to come back to the tab strip.
    QTest::newRow("configura, Velocità")
        << "configura" << 0 << QList<int>{indietro, K(Qt::Key_Right), K(Qt::Key_Right)} << false
        << QStringList{"TabStrip1", "HScrollVelocita", "TabStrip1"};
    QTest::newRow("configura, Suoni e voci")
        << "configura" << 0 << QList<int>{indietro, K(Qt::Key_Right), K(Qt::Key_Right), K(Qt::Key_Right)}
        << false << QStringList{"TabStrip1",          "Check1",           "Check2",     "HScroll1",
                                "HScroll2",           "CommandProvaVoce", "ChkFumetto", "CheckContieneTesto",
                                "CommandFontFumetto", "CheckSuoni",       "TabStrip1"};
    // Nothing made yet: the screen's choices.
    QTest::newRow("lettere, vuoto") << "lettere" << 0 << nessuno << false
                                    << QStringList{"BottoneGenera", "BottoneCarica", "BottoneCrea",
                                                   "BottoneGenera"};
    // The reading screen offers no BottoneGenera, so its ring has two stops and starts from
    // BottoneCarica.
    QTest::newRow("lettura, vuoto") << "lettura" << 0 << nessuno << false
                                    << QStringList{"BottoneCarica", "BottoneCrea", "BottoneCarica"};
    // A frame covers the screen: Tab goes round its own controls only.
    QTest::newRow("lettere, genera") << "lettere" << 0 << QList<int>{K(Qt::CTRL | Qt::Key_G)} << false
                                     << QStringList{"Text1",    "Text2",    "HScroll1",
                                                    "Command2", "Command5", "Text1"};
    // The same ring as the row above walked with Shift+Tab: from Text1 it must go straight to
    // Command5, without leaving the frame.
    QTest::newRow("lettere, genera, indietro")
        << "lettere" << 0 << QList<int>{K(Qt::CTRL | Qt::Key_G)} << true
        << QStringList{"Text1", "Command5", "Command2", "HScroll1", "Text2", "Text1"};
    QTest::newRow("lettere, crea") << "lettere" << 0 << QList<int>{K(Qt::CTRL | Qt::Key_C)} << false
                                   << QStringList{"Text3", "Text4", "Text5", "Command3", "Command4", "Text3"};
    QTest::newRow("gruppi, crea") << "gruppi" << 0 << QList<int>{K(Qt::CTRL | Qt::Key_C)} << false
                                  << QStringList{"Text3", "Text4", "Text5", "Command3", "Command4", "Text3"};
    // The reading screen's frame has its own set of controls: it opens on Text4, and the two
    // buttons that divide the text stand between that box and Text5.
    QTest::newRow("lettura, crea") << "lettura" << 0 << QList<int>{K(Qt::CTRL | Qt::Key_C)} << false
                                   << QStringList{"Text4",
                                                  "CommandDividiParole",
                                                  "CommandDividiSillabe",
                                                  "Text5",
                                                  "Command3",
                                                  "Command4",
                                                  "Text4"};
}

// Walks the ring with real keys and collects the name of the focus at each stop, to compare the
// whole path at once.
void TestTastiera::ordineTab() {
    QFETCH(QString, schermo);
    QFETCH(int, utenti);
    QFETCH(QList<int>, prima);
    QFETCH(bool, indietro);
    QFETCH(QStringList, ordine);
    Ambiente amb;
    amb.CreaAlbero();
    // Written before Apri, so that the files are already there when the screen is built.
    for (int i = 0; i < utenti; ++i)
        ScriviProfilo(QStringLiteral("utente%1").arg(i));
    QPointer<QWidget> s = Apri(schermo, *amb.stato);
    for (int k : prima)
        Tasto(k);
    // A choice may hand the keyboard on once its key has been handled.
    QCoreApplication::processEvents();
    // The first entry is read before any Tab, which is why the loop starts from 1.
    QStringList visti{Fuoco()};
    for (int i = 1; i < ordine.size(); ++i) {
        Tasto(K(indietro ? Qt::SHIFT | Qt::Key_Tab : QKeyCombination(Qt::Key_Tab)));
        visti << Fuoco();
    }
    // Comparing the lists only at the end lets a failure tell at which stop the path differs.
    QCOMPARE(visti, ordine);
    delete s;
}

// Qt gives the main Enter and the one of the numeric keypad two different key codes, so handling
// one does not cover the other.
void TestTastiera::invio_premeIlPulsante_data() {
    QTest::addColumn<int>("tasto");
    QTest::newRow("Invio") << int(Qt::Key_Return);
    QTest::newRow("Invio del tastierino") << int(Qt::Key_Enter);
}

// Goes through the start screen, the information screen, the menu and the settings with the same
// key, each on the button that has the focus.
void TestTastiera::invio_premeIlPulsante() {
    QFETCH(int, tasto);
    Ambiente amb;
    // One counter for the whole test, never reset: it must be 1 after the start screen and 2 after
    // the information screen.
    int menu = 0;
    ContaSchermata(*amb.stato, Schermata::Menu, menu);

    QPointer<QWidget> avvio = Apri(QStringLiteral("avvio"), *amb.stato);
    Tasto(tasto);
    QCOMPARE(menu, 1);
    // The screen closes itself after asking for the menu; the macro runs the event loop until the
    // deletion has been done.
    QTRY_VERIFY(!avvio);

    QPointer<QWidget> info = Apri(QStringLiteral("info"), *amb.stato);
    Tasto(tasto);
    QCOMPARE(menu, 2);
    QTRY_VERIFY(!info);

    // "Esci" asks before leaving; answered No, the menu stays.
    auto* m = static_cast<FormMenu*>(Apri(QStringLiteral("menu"), *amb.stato));
    // The answer has to be queued before the key, because the question is asked and answered while
    // the key is being handled.
    amb.messaggi->risposte = {RispostaMessaggio::No};
    // No profile was written, so Combo1 is out of the ring and one step back from Command1_0 gives
    // Command1_3.
    Tasto(K(Qt::SHIFT | Qt::Key_Tab));
    QCOMPARE(Fuoco(), QStringLiteral("Command1_3"));
    Tasto(tasto);
    QCOMPARE(amb.messaggi->Testi(), QStringList{QStringLiteral("Vuoi uscire dal programma?")});
    // The value stays at -1: with No as the answer, the end of the program was not asked for.
    QCOMPARE(amb.terminato, -1);
    delete m;

    // A settings button: "Prova voce" on its page.
    auto* c = static_cast<FormConfigura*>(Apri(QStringLiteral("configura"), *amb.stato));
    // Index 3 is the page "Suoni e voci". It must be the current one before setFocus, since a
    // control on a hidden page cannot take the keyboard.
    c->TabStrip1->setCurrentIndex(3);
    c->CommandProvaVoce->setFocus();
    // Cleared just before the key, so that the first phrase read below is one caused by the key
    // and not by the opening of the screen.
    amb.agente->Azzera();
    Tasto(tasto);
    // value(0) gives an empty string when nothing was said, so the check fails instead of reading
    // out of range. Only the end of the phrase is compared, so text before it does not matter.
    QCOMPARE(amb.agente->Parlato().value(0).endsWith(QStringLiteral("Questa è la mia voce.")), true);
    // Enter on a check box changes nothing.
    c->CheckSuoni->setFocus();
    // Read before the key, so the check does not depend on the box's starting state.
    const bool suoni = c->CheckSuoni->isChecked();
    Tasto(tasto);
    QCOMPARE(c->CheckSuoni->isChecked(), suoni);
    delete c;
}

// Esc closes one layer at a time: the frame on top, then the one below, then nothing. On the
// information screen, instead, it leaves for the menu.
void TestTastiera::esc_chiudeFrameDocumentoEInformazioni() {
    Ambiente amb;
    int menu = 0;
    ContaSchermata(*amb.stato, Schermata::Menu, menu);

    auto* f = static_cast<Form1*>(Apri(QStringLiteral("lettere"), *amb.stato));
    // The order matters: Ctrl+C opens Frame2 first, so that Frame1, opened by Ctrl+G, lies on top
    // of it.
    Tasto(K(Qt::CTRL | Qt::Key_C));
    Tasto(K(Qt::CTRL | Qt::Key_G));
    QVERIFY(f->Frame1->isVisible() && f->Frame2->isVisible());
    // The frame on top closes first, and the keyboard goes to the one below.
    Tasto(Qt::Key_Escape);
    QVERIFY(!f->Frame1->isVisible());
    QCOMPARE(Fuoco(), QStringLiteral("Text3"));
    Tasto(Qt::Key_Escape);
    QVERIFY(!f->Frame2->isVisible());
    // With both frames gone the focus is back where the empty screen had it on opening.
    QCOMPARE(Fuoco(), QStringLiteral("BottoneGenera"));
    // With nothing open Esc leaves the screen alone.
    Tasto(Qt::Key_Escape);
    QVERIFY(f->isVisible());
    QCOMPARE(amb.messaggi->mostrati.size(), 0);
    delete f;

    auto* l = static_cast<Form3*>(Apri(QStringLiteral("lettura"), *amb.stato));
    Tasto(K(Qt::CTRL | Qt::Key_C));
    QCOMPARE(Fuoco(), QStringLiteral("Text4"));
    Tasto(Qt::Key_Escape);
    QVERIFY(!l->Frame2->isVisible());
    delete l;

    auto* m = static_cast<FormMenu*>(Apri(QStringLiteral("menu"), *amb.stato));
    // The document is opened through its menu action, and the keyboard must move to it, away from
    // the buttons it covers.
    m->mnuDoc->trigger();
    QCOMPARE(Fuoco(), QStringLiteral("RichTextBox1"));
    // Tab stays in the document that covers the buttons.
    Tasto(Qt::Key_Tab);
    QCOMPARE(Fuoco(), QStringLiteral("RichTextBox1"));
    Tasto(Qt::Key_Escape);
    QVERIFY(!m->RichTextBox1->isVisible());
    // The focus returns to the button that had it before the document was opened.
    QCOMPARE(Fuoco(), QStringLiteral("Command1_0"));
    delete m;

    QPointer<QWidget> info = Apri(QStringLiteral("info"), *amb.stato);
    Tasto(Qt::Key_Escape);
    // Exactly 1: neither the Esc that found nothing open on the letters screen nor the one that
    // closed the document asked for the menu.
    QCOMPARE(menu, 1);
    QTRY_VERIFY(!info);
}

// "prima" holds the keys that bring the focus from the opening of the screen to the bar; "tasto"
// is the one key under test and "atteso" the value it must leave.
void TestTastiera::barre_frecce_data() {
    QTest::addColumn<QString>("schermo");
    QTest::addColumn<QList<int>>("prima");
    QTest::addColumn<QString>("barra");
    QTest::addColumn<int>("tasto");
    QTest::addColumn<int>("atteso");
    // Back to TabStrip1, two pages to the right, then Tab to the only bar of the "Velocità" page.
    const QList<int> velocita{K(Qt::SHIFT | Qt::Key_Tab), K(Qt::Key_Right), K(Qt::Key_Right), K(Qt::Key_Tab)};
    // Default speed 6: arrows one step, pages two, Home and End the ends of 4..16.
    QTest::newRow("velocità, destra")
        << "configura" << velocita << "HScrollVelocita" << int(Qt::Key_Right) << 7;
    QTest::newRow("velocità, sinistra")
        << "configura" << velocita << "HScrollVelocita" << int(Qt::Key_Left) << 5;
    // On this bar PageUp raises the value and PageDown lowers it: 6 + 2 = 8 here and 6 - 2 = 4 in
    // the next row, where 4 is also the bottom of the range.
    QTest::newRow("velocità, pagina")
        << "configura" << velocita << "HScrollVelocita" << int(Qt::Key_PageUp) << 8;
    QTest::newRow("velocità, pagina giù")
        << "configura" << velocita << "HScrollVelocita" << int(Qt::Key_PageDown) << 4;
    QTest::newRow("velocità, inizio")
        << "configura" << velocita << "HScrollVelocita" << int(Qt::Key_Home) << 4;
    QTest::newRow("velocità, fine") << "configura" << velocita << "HScrollVelocita" << int(Qt::Key_End) << 16;
    // Voice rate 130 and pitch 100, in steps of 5.
    const QList<int> voce{K(Qt::SHIFT | Qt::Key_Tab),
                          K(Qt::Key_Right),
                          K(Qt::Key_Right),
                          K(Qt::Key_Right),
                          K(Qt::Key_Tab),
                          K(Qt::Key_Tab),
                          K(Qt::Key_Tab)};
    // Three Rights reach "Suoni e voci" and three Tabs pass Check1 and Check2 to stop on HScroll1:
    // 130 + 5 = 135.
    QTest::newRow("velocità voce") << "configura" << voce << "HScroll1" << int(Qt::Key_Right) << 135;
    // One more Tab goes on to HScroll2, where Left takes one step off: 100 - 5 = 95.
    QTest::newRow("tono voce") << "configura" << (voce + QList<int>{K(Qt::Key_Tab)}) << "HScroll2"
                               << int(Qt::Key_Left) << 95;
    // The second Shift+Tab uses the closed ring: HScroll4 is the last stop of the page, so one
    // step back from the tab strip replaces fifteen Tabs forward.
    const QList<int> fonts{K(Qt::SHIFT | Qt::Key_Tab), K(Qt::Key_Right), K(Qt::SHIFT | Qt::Key_Tab)};
    QTest::newRow("spessore") << "configura" << fonts << "HScroll4" << int(Qt::Key_End) << 20;
    // Ctrl+G puts the focus on Text1; two Tabs pass Text2 and reach the bar of the frame.
    const QList<int> genera{K(Qt::CTRL | Qt::Key_G), K(Qt::Key_Tab), K(Qt::Key_Tab)};
    QTest::newRow("numero da generare") << "lettere" << genera << "HScroll1" << int(Qt::Key_End) << 4;
}

void TestTastiera::barre_frecce() {
    QFETCH(QString, schermo);
    QFETCH(QList<int>, prima);
    QFETCH(QString, barra);
    QFETCH(int, tasto);
    QFETCH(int, atteso);
    Ambiente amb;
    QPointer<QWidget> s = Apri(schermo, *amb.stato);
    for (int k : prima)
        Tasto(k);
    // Proves that "prima" led to the intended bar; otherwise the key could change another one and
    // the value checked would mean nothing.
    QCOMPARE(Fuoco(), barra);
    auto* b = qobject_cast<QScrollBar*>(QApplication::focusWidget());
    QVERIFY(b);
    Tasto(tasto);
    QCOMPARE(b->value(), atteso);
    // What a screen reader reads follows the bar.
    QCOMPARE(ValoreAccessibile(b), atteso);
    // And the bar's handler ran: the setting and its caption.
    const ProfiloUtente& p = amb.stato->ProfiloUtente;
    // The bars are told apart by object name. The casts to the screen's class below are valid
    // because that bar name or that screen key belongs to one class in the table.
    if (barra == u"HScrollVelocita") {
        QCOMPARE(int(p.Velocita), atteso);
        QCOMPARE(static_cast<FormConfigura*>(s.data())->LabelVelocita->text(),
                 FormConfigura::TestoVelocita(atteso));
    }
    // The letters screen has a bar called HScroll1 too, so the name alone is not enough to say
    // that this is the voice rate.
    if (barra == u"HScroll1" && schermo == u"configura") QCOMPARE(int(p.VelocitaVoce), atteso);
    if (barra == u"HScroll2") QCOMPARE(int(p.TonoVoce), atteso);
    if (barra == u"HScroll4") QCOMPARE(int(p.SpessoreRettangolo), atteso);
    // The bar counts in tens: End leaves 4, and the caption must say 40.
    if (schermo == u"lettere")
        QCOMPARE(static_cast<Form1*>(s.data())->Label5->text(),
                 QStringLiteral("Numero lettere da generare = 40"));
    delete s;
}

// The text boxes would use some of these combinations for editing; here the menu's commands must
// win while a box has the focus.
void TestTastiera::scorciatoie_vinconoSulleCaselle() {
    Ambiente amb;
    auto* f = static_cast<Form1*>(Apri(QStringLiteral("lettere"), *amb.stato));
    Tasto(K(Qt::CTRL | Qt::Key_C));
    QCOMPARE(Fuoco(), QStringLiteral("Text3"));
    // Gives the box some content, so that the check further down can tell whether a shortcut
    // edited it.
    Scrivi(QStringLiteral("b"));
    // In a text box Ctrl+G, Ctrl+C (copy) and Ctrl+E (end of line) are the menu's.
    Tasto(K(Qt::CTRL | Qt::Key_G));
    QVERIFY(f->Frame1->isVisible());
    QCOMPARE(Fuoco(), QStringLiteral("Text1"));
    // Frame2 is already open under Frame1; the same command must still bring the keyboard back to
    // its first box.
    Tasto(K(Qt::CTRL | Qt::Key_C));
    QCOMPARE(Fuoco(), QStringLiteral("Text3"));
    Tasto(K(Qt::CTRL | Qt::Key_E));
    // One request for a file means that Ctrl+E reached the menu. No file was queued for the
    // dialog, and the text typed in the box is still there.
    QCOMPARE(amb.dialoghi->chiamateFile.size(), 1);
    QCOMPARE(f->Text3->text(), QStringLiteral("b"));
    delete f;

    auto* l = static_cast<Form3*>(Apri(QStringLiteral("lettura"), *amb.stato));
    Tasto(K(Qt::CTRL | Qt::Key_C));
    QCOMPARE(Fuoco(), QStringLiteral("Text4"));
    Tasto(K(Qt::CTRL | Qt::Key_E));
    // The counter belongs to the same Ambiente, so it goes on from the 1 of the letters screen.
    QCOMPARE(amb.dialoghi->chiamateFile.size(), 2);
    delete l;
}

// A whole exercise without the mouse: fill in the frame, generate, start the run and answer the
// first letter.
void TestTastiera::lettere_daTastieraFinoAllaCorsa() {
    Ambiente amb;
    // A fixed value in place of chance, so the first letter drawn is known in advance: the check
    // on Label2 expects B.
    amb.casuale->valori = {0.1};
    auto* f = static_cast<Form1*>(Apri(QStringLiteral("lettere"), *amb.stato));
    Tasto(K(Qt::CTRL | Qt::Key_G));
    Scrivi(QStringLiteral("b"));
    Tasto(Qt::Key_Tab);
    Scrivi(QStringLiteral("d"));
    Tasto(Qt::Key_Tab);
    // One step of the bar, which counts in tens: the 20 stimuli checked below come from the value
    // 2.
    Tasto(Qt::Key_Right);
    Tasto(Qt::Key_Tab);
    QCOMPARE(Fuoco(), QStringLiteral("Command2"));
    Tasto(Qt::Key_Return);
    QVERIFY(!f->Frame1->isVisible());
    QCOMPARE(f->Motore().NumeroStimoli, 20);
    // Ready: the start button has the keyboard and Enter starts the run.
    QVERIFY(f->Command1->isVisible());
    QCOMPARE(Fuoco(), QStringLiteral("Command1"));
    // The test clock gets a step for each reading only while the start key is handled; set back to
    // 0 right after, it does not advance during the checks that follow.
    amb.orologio->passoPerLettura = 0.5;
    Tasto(Qt::Key_Return);
    amb.orologio->passoPerLettura = 0;
    QCOMPARE(f->Motore().fase(), MotoreRiconoscimento::Fase::InCorso);
    // The tick is called directly, so the first letter appears without waiting for the real timer.
    f->Timer1_Timer();
    QCOMPARE(f->Label2->text(), QStringLiteral("B"));
    // During the run Space is the pupil's answer: pressed while the B is shown, it counts as one
    // letter found.
    Tasto(Qt::Key_Space);
    QCOMPARE(f->Motore().Individuati, 1);
    delete f;
}

// A file that loads closes both open frames and leaves the exercise ready to start; a file that is
// refused must change nothing on the screen.
void TestTastiera::caricamento_chiudeIFrame() {
    Ambiente amb;
    auto* f = static_cast<Form2*>(Apri(QStringLiteral("gruppi"), *amb.stato));
    Tasto(K(Qt::CTRL | Qt::Key_C));
    Tasto(K(Qt::CTRL | Qt::Key_G));
    const QString percorso = Cartelle::CartellaEsercizi(2) + QStringLiteral("prova.es2");
    ScriviFile(percorso, "[il]\r\nil\r\nli\r\n");
    // Queued before Ctrl+E, because the dialog takes its answer while that key is being handled.
    amb.dialoghi->file.push_back(percorso);
    Tasto(K(Qt::CTRL | Qt::Key_E));
    QVERIFY(!f->Frame1->isVisible());
    QVERIFY(!f->Frame2->isVisible());
    QCOMPARE(Fuoco(), QStringLiteral("Command1"));
    // A file refused leaves an open frame where it was.
    Tasto(K(Qt::CTRL | Qt::Key_G));
    // The same path without the first line in square brackets, which is what makes the file
    // invalid.
    ScriviFile(percorso, "il\r\n");
    amb.dialoghi->file.push_back(percorso);
    Tasto(K(Qt::CTRL | Qt::Key_E));
    // value(0) is the first message of the whole test, so this also shows that the good file was
    // loaded without one.
    QCOMPARE(amb.messaggi->Testi().value(0), QStringLiteral("errore nel file"));
    QVERIFY(f->Frame1->isVisible());
    delete f;
}

// Loads a text from the keyboard with a frame open, then starts it with Enter.
void TestTastiera::lettura_caricamentoDaTastiera() {
    Ambiente amb;
    auto* l = static_cast<Form3*>(Apri(QStringLiteral("lettura"), *amb.stato));
    Tasto(K(Qt::CTRL | Qt::Key_C));
    const QString percorso = Cartelle::CartellaEsercizi(3) + QStringLiteral("testo.es3");
    ScriviFile(percorso, "il #gatto\r\n");
    amb.dialoghi->file.push_back(percorso);
    Tasto(K(Qt::CTRL | Qt::Key_E));
    QVERIFY(!l->Frame2->isVisible());
    QCOMPARE(Fuoco(), QStringLiteral("Command1"));
    amb.orologio->passoPerLettura = 0.5;
    Tasto(Qt::Key_Return);
    amb.orologio->passoPerLettura = 0;
    QVERIFY(l->TestoMostrato());
    // Once the text is shown the focus has to leave the start button for Frame1.
    QCOMPARE(Fuoco(), QStringLiteral("Frame1"));
    delete l;
}

void TestTastiera::configura_opzioneGiaSceltaERigaIntera() {
    Ambiente amb;
    // Set before the screen opens: the option is already checked, so its state cannot show that
    // the click worked. Only the change of this name can.
    amb.stato->NomeUtente = QStringLiteral("MARIO");
    auto* c = static_cast<FormConfigura*>(Apri(QStringLiteral("configura"), *amb.stato));
    QVERIFY(c->OptionUtente[0]->isChecked());
    // A click on the blank end of the row of the option already selected acts on it.
    QRadioButton* o = c->OptionUtente[0];
    // Four pixels from the right edge, at half height. By default a QRadioButton reacts only on
    // its mark and its label, so a click here works only if the whole row does.
    const QPoint vuoto(o->width() - 4, o->height() / 2);
    QTest::mouseClick(o, Qt::LeftButton, {}, vuoto);
    QCOMPARE(amb.stato->NomeUtente, QStringLiteral("_predefinito"));
    QCOMPARE(c->Label4->text(), QStringLiteral("_predefinito"));
    // The point was computed on the first option and is used again here, so it relies on the two
    // rows being equally wide and high.
    QTest::mouseClick(c->OptionUtente[1], Qt::LeftButton, {}, vuoto);
    QVERIFY(c->OptionUtente[1]->isChecked());
    QVERIFY(c->ListModificaUtente->isVisible());
    QCheckBox* traccia = c->CheckSalvaUtente;
    const bool prima = traccia->isChecked();
    QTest::mouseClick(traccia, Qt::LeftButton, {}, QPoint(traccia->width() - 4, traccia->height() / 2));
    // The check box answers along its whole row too, and the profile in memory must follow its new
    // state.
    QCOMPARE(traccia->isChecked(), !prima);
    QCOMPARE(amb.stato->ProfiloUtente.SalvaUtente, !prima);
    delete c;
}

// The arrows alone select "Nuovo utente"; from there typing gives the name, with no Tab and no
// click.
void TestTastiera::configura_nuovoUtenteDaTastiera() {
    Ambiente amb;
    auto* c = static_cast<FormConfigura*>(Apri(QStringLiteral("configura"), *amb.stato));
    Tasto(Qt::Key_Down);
    Tasto(Qt::Key_Down);
    QVERIFY(c->OptionUtente[2]->isChecked());
    // The name box has the keyboard with its text selected: typing replaces it.
    QTRY_COMPARE(Fuoco(), QStringLiteral("TextNuovoUtente"));
    QCOMPARE(c->TextNuovoUtente->selectedText(), QStringLiteral("Nuovo Utente"));
    Scrivi(QStringLiteral("Luca"));
    // No Enter is sent after the name: the user and the label must follow the text as it is typed.
    QCOMPARE(amb.stato->NomeUtente, QStringLiteral("Luca"));
    QCOMPARE(c->Label4->text(), QStringLiteral("Luca"));
    delete c;
}

// In the settings, choosing the user already selected throws away the changes held in memory and
// takes the file's values again.
void TestTastiera::configura_utenteRiscelto_rilettoDalFile() {
    Ambiente amb;
    amb.CreaAlbero();
    ProfiloUtente mario;
    // Different from the default speed of 6, so finding 12 later proves that the file was read.
    mario.Velocita = 12;
    ScriviProfilo(QStringLiteral("mario"), mario);
    auto* c = static_cast<FormConfigura*>(Apri(QStringLiteral("configura"), *amb.stato));
    Tasto(Qt::Key_Down);
    QListWidget* lista = c->ListModificaUtente;
    QCOMPARE(lista->count(), 1);
    // An item view receives the mouse on its viewport, and visualItemRect is given in the
    // viewport's coordinates.
    const QPoint voce = lista->visualItemRect(lista->item(0)).center();
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, voce);
    // The file is called mario.ini, but the name taken from the list is in capitals.
    QCOMPARE(amb.stato->NomeUtente, QStringLiteral("MARIO"));
    QCOMPARE(int(amb.stato->ProfiloUtente.Velocita), 12);
    // Changed on the screen, then the same user clicked again: the file is read again.
    c->HScrollVelocita->setValue(5);
    QCOMPARE(int(amb.stato->ProfiloUtente.Velocita), 5);
    // The current row does not change with this second click, so a handler tied only to a change
    // of row would not run.
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, voce);
    // The file still holds 12: the 5 set on the bar was not saved before reading, and both the
    // profile and the bar return to the file's value.
    QCOMPARE(int(amb.stato->ProfiloUtente.Velocita), 12);
    QCOMPARE(c->HScrollVelocita->value(), 12);
    delete c;
}

// The menu does the opposite of the settings: it saves the profile in memory before reading the
// file, so here the values in memory win.
void TestTastiera::menu_utenteRiscelto_riscrittoERiletto() {
    Ambiente amb;
    amb.CreaAlbero();
    ProfiloUtente anna;
    anna.Velocita = 8;
    ScriviProfilo(QStringLiteral("Anna"), anna);
    ScriviProfilo(QStringLiteral("Bruno"));
    // Name, file and profile are set together, before the menu is built, so that it opens with
    // Anna as the current user.
    amb.stato->NomeUtente = QStringLiteral("Anna");
    amb.stato->FileUtente = Cartelle::CartellaUtenti() + QStringLiteral("Anna.ini");
    amb.stato->ProfiloUtente = anna;
    auto* m = static_cast<FormMenu*>(Apri(QStringLiteral("menu"), *amb.stato));
    QTRY_COMPARE(m->Combo1->currentText(), QStringLiteral("Anna"));
    QCOMPARE(int(amb.stato->ProfiloUtente.Velocita), 8);
    // The file changed behind the program, the profile in memory too.
    ProfiloUtente daFuori;
    // Three different speeds show which copy wins: 8 at the start, 14 in the file, 10 in memory.
    // Reading alone would give 14; writing first and then reading gives 10 in both places.
    daFuori.Velocita = 14;
    ScriviProfilo(QStringLiteral("Anna"), daFuori);
    amb.stato->ProfiloUtente.Velocita = 10;
    // Anna chosen again from the open list: her profile is written, then read back.
    Tasto(K(Qt::SHIFT | Qt::Key_Tab));
    QCOMPARE(Fuoco(), QStringLiteral("Combo1"));
    Tasto(Qt::Key_F4);
    QAbstractItemView* vista = m->Combo1->view();
    QTRY_VERIFY(vista->isVisible());
    // Return confirms the entry already current. The index of the combo box does not change, so
    // the choice has to be noticed even without a change of index.
    QTest::keyClick(vista, Qt::Key_Return);
    // Read into a separate profile, to check the file by itself and not the copy the program
    // holds.
    ProfiloUtente letto;
    PerIni::CaricaProfilo(letto, Cartelle::CartellaUtenti() + QStringLiteral("Anna.ini"));
    QCOMPARE(int(letto.Velocita), 10);
    QCOMPARE(int(amb.stato->ProfiloUtente.Velocita), 10);
    QCOMPARE(amb.stato->NomeUtente, QStringLiteral("Anna"));
    delete m;
}

// The progress window is opened from the report viewer; closing it, by its button or by Esc, must
// leave the viewer open.
void TestTastiera::andamento_tabInvioEsc() {
    Ambiente amb;
    amb.CreaAlbero();
    QPointer<FormReport> r = static_cast<FormReport*>(Apri(QStringLiteral("report"), *amb.stato));
    // Opens the window from the viewer's menu and finds it among the viewer's children. The
    // QPointer returned becomes null when the window is deleted, and is null from the start if
    // none was opened.
    auto apri = [&] {
        r->mnuAndamento->trigger();
        auto* a = r->findChild<FormAndamento*>();
        // Handed the keyboard as a window manager would.
        if (a) a->activateWindow();
        if (a && !QTest::qWaitFor([a] { return a->isActiveWindow(); })) qWarning("l'andamento non è attivo");
        return QPointer<FormAndamento>(a);
    };
    QPointer<FormAndamento> a = apri();
    QVERIFY(a);
    // The tab list, the plain lines and the table of the page, the buttons; the charts take no keys.
    QStringList visti{Fuoco()};
    // The ring has seven stops, so the seventh Tab must come back to the tab bar; that bar's name
    // is the one QTabWidget gives it.
    for (int i = 0; i < 7; ++i) {
        Tasto(Qt::Key_Tab);
        visti << Fuoco();
    }
    QCOMPARE(visti, (QStringList{"qt_tabwidget_tabbar", "InBreve", "Tabella", "Stampa", "EsportaPdf",
                                 "EsportaCsv", "Chiudi", "qt_tabwidget_tabbar"}));
    // Enter on "Chiudi" closes the window, back to the report viewer.
    Tasto(K(Qt::SHIFT | Qt::Key_Tab));
    QCOMPARE(Fuoco(), QStringLiteral("Chiudi"));
    Tasto(Qt::Key_Return);
    // Waiting for the deletion also matters for the second opening: findChild could otherwise
    // return the old window.
    QTRY_VERIFY(!a);
    QVERIFY(r && r->isVisible());
    // Esc too, from any control; the viewer stays.
    a = apri();
    QVERIFY(a);
    // Moves off the tab bar first, so that Esc is pressed from a control inside the page.
    Tasto(Qt::Key_Tab);
    Tasto(Qt::Key_Escape);
    QTRY_VERIFY(!a);
    QVERIFY(r && r->isVisible());
    delete r;
}

// Creates the QApplication that the widgets need and runs the slots. The .moc file is included
// after it because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TestTastiera)
#include "tst_tastiera.moc"
