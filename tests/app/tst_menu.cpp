/*
 * Checks the menu screen end to end against real profile files and documents, with the random
 * draw, the message answers and program exit replaced by the test environment. A test builds its
 * own Ambiente, prepares files and the in-memory profile, then lets MenuPronto show the menu and
 * waits for the timed set-up before checking anything. That order matters: the set-up reads the
 * users' folder and the profile when the timer fires, so files written later would not reach it.
 * Checks then compare three places that must agree: the widgets, the shared application state and
 * the bytes on disk.
 */
#include "app/FormMenu.h"
#include "core/Cartelle.h"
#include "core/Unita.h"
#include "feedback/ModuloColoriSuoni.h"
#include "support/TestSupport.h"
#include "ui/AdattaTesto.h"
#include "ui/Colori.h"
#include "ui/Navigatore.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QTextBlock>
#include <QtTest>

namespace {

// Joins the two parts with no separator, so it relies on CartellaUtenti() ending in a slash.
QString FileUtenti(const QString& nome) {
    return Cartelle::CartellaUtenti() + nome;
}

// Gives bare names, not paths. Folders are left out, and so are hidden files, because QDir::Hidden
// is not asked for; an empty result therefore says nothing about those.
QStringList FileNellaCartellaUtenti() {
    return QDir(Cartelle::CartellaUtenti()).entryList(QDir::Files, QDir::Name);
}

// A menu shown as the navigator shows it, whose set-up has run once.
struct MenuPronto {
    // The counter is connected after the menu's constructor has run, and Qt calls slots in
    // connection order, so it rises after any handler connected there. It is also connected before
    // show(), so no timeout is missed.
    explicit MenuPronto(StatoApplicazione& stato) : menu(new FormMenu(stato)) {
        QObject::connect(menu->Timer1, &QTimer::timeout, [this] { ++allestimenti; });
        menu->show();
    }
    // The menu belongs to this object. Declare it after the Ambiente, so that it is destroyed
    // first, while the state it was built on still exists.
    ~MenuPronto() { delete menu; }
    // Runs the event loop for up to five seconds. The test is for exactly 1, so a count that had
    // already passed 1 would fail by running out of time; callers must check the result.
    bool Attendi() {
        return QTest::qWaitFor([this] { return allestimenti == 1; }, 5000);
    }
    FormMenu* menu;
    int allestimenti = 0;
};

// Reads the entries in list order whether or not the combo box is visible, which lets tests check
// a list of one that the menu hides.
QStringList Voci(const QComboBox* c) {
    QStringList v;
    for (int i = 0; i < c->count(); ++i)
        v << c->itemText(i);
    return v;
}

} // namespace

// Qt Test pairs coloreCasuale_data with coloreCasuale by name and runs the latter once per row;
// the other slots run once.
class TestMenu : public QObject {
    Q_OBJECT
private slots:
    void coloreCasuale_data();
    void coloreCasuale();
    void attivazione_schermoInteroTabellaEVisibilitaResoconto();
    void allestimento_senzaProfili_nienteListaNienteScritto();
    void allestimento_soloUtenteCorrente_salvatoERiletto();
    void allestimento_maiuscole_nomeEFileInMaiuscolo();
    void lista_ordinataSenzaCasoSoloFileIni();
    void cambioUtente_scriveIlVecchioPrimaDiLeggereIlNuovo();
    void font_cresceDiPuntiInteriFinoAlPulsante();
    void font_schermoStretto_pulsantiRidottiFinoAEntrare();
    void visore_dueCollocazioniEClicLoNasconde();
    void visore_documentoMancanteOIlleggibile();
    void visore_documentiDistribuitiSiLeggono();
    void esci_noRestaSiTermina();
    void menu_apronoLeAltreSchermate();
};

// Rows are named after the number drawn, which fits the whole part of 18 * r, plus 1: 7.5/18 gives
// 7 + 1 = 8, and 12.999/18 still gives 13. The last row stays just under 1 to reach 18 without
// going past it. Draws 14 and 15 share a colour.
void TestMenu::coloreCasuale_data() {
    QTest::addColumn<double>("r");
    QTest::addColumn<int>("bgr");
    QTest::newRow("1") << 0.0 << 0xC0C0FF;
    QTest::newRow("2") << 1.0 / 18 << 0x8080FF;
    QTest::newRow("8") << 7.5 / 18 << 0x40C0;
    QTest::newRow("13 fine") << 12.999 / 18 << 0xFFC0C0;
    QTest::newRow("14") << 13.0 / 18 << 0xFFC0FF;
    QTest::newRow("15 come 14") << 14.5 / 18 << 0xFFC0FF;
    QTest::newRow("16") << 15.0 / 18 << 0xE0E0E0;
    QTest::newRow("17") << 16.2 / 18 << 0xFF0000;
    QTest::newRow("18") << 0.999999 << 0xFF00FF;
}

void TestMenu::coloreCasuale() {
    QFETCH(double, r);
    QFETCH(int, bgr);
    Ambiente amb;
    amb.casuale->valori = {r};
    QCOMPARE(ColoreCasuale(*amb.stato), double(bgr));
    // The menu's load takes its background from the same draw.
    amb.casuale->valori = {r};
    FormMenu menu(*amb.stato);
    QCOMPARE(menu.Area()->palette().color(QPalette::Window), Colori::DaBGR(bgr));
    // The menu bar keeps the system's colours, so its captions stay readable on any colour.
    menu.show();
    // The sample is taken 4 pixels from the right edge at half height, away from captions laid out
    // from the left, so it reads the bar's background and not a letter.
    const QImage barra = menu.BarraMenu()->grab().toImage();
    QVERIFY(barra.pixelColor(barra.width() - 4, barra.height() / 2) != Colori::DaBGR(bgr));
}

void TestMenu::attivazione_schermoInteroTabellaEVisibilitaResoconto() {
    // Both values are tried because the entry for the exercises done must follow SalvaUtente,
    // while the configuration entry stays visible either way.
    for (const bool salva : {false, true}) {
        Ambiente amb;
        amb.CreaAlbero();
        amb.stato->ProfiloUtente.SalvaUtente = salva;
        // Two rows go in so that emptying can be seen. The count dropping to 0 would not prove
        // that the cells were cleared, so one cell of each row is read as well.
        amb.stato->EserciziEseguiti.NuovaRiga("d", "e", "6", "arial", "10");
        amb.stato->EserciziEseguiti.NuovaRiga("d", "e", "6", "arial", "10");
        MenuPronto m(*amb.stato);
        QVERIFY(m.Attendi());
        QCOMPARE(m.menu->geometry(), Unita::Schermo());
        QCOMPARE(amb.stato->EserciziEseguiti.NumeroEsercizi, 0);
        QVERIFY(amb.stato->EserciziEseguiti.Cella(1, 1).isEmpty());
        QVERIFY(amb.stato->EserciziEseguiti.Cella(2, 7).isEmpty());
        QCOMPARE(m.menu->mnuEserciziEseguiti->isVisible(), salva);
        QVERIFY(m.menu->mnuConfigurazioni->isVisible());
        QVERIFY(!m.menu->RichTextBox1->isVisible());
    }
}

// With no profile file there is no user to list, and the set-up must not create one: the combo box
// stays empty and hidden, the folder stays empty, and the speed of 3 survives in memory only.
void TestMenu::allestimento_senzaProfili_nienteListaNienteScritto() {
    Ambiente amb;
    amb.CreaAlbero();
    amb.stato->ProfiloUtente.Velocita = 3; // an unsaved change stays unsaved
    MenuPronto m(*amb.stato);
    QVERIFY(m.Attendi());
    QCOMPARE(m.menu->Combo1->count(), 0);
    QVERIFY(!m.menu->Combo1->isVisible());
    QCOMPARE(m.menu->Combo1->currentIndex(), -1);
    QVERIFY(FileNellaCartellaUtenti().isEmpty());
    QCOMPARE(amb.stato->NomeUtente, QString("_predefinito"));
    QCOMPARE(amb.stato->ProfiloUtente.Velocita, int16_t(3));
}

// The order is proved by two speeds: 9 on disk and 4 in memory. Writing first leaves 4 in both
// places; reading first would bring 9 into memory and lose the 4. A single user is selected at
// index 0, but the combo box stays hidden because there is nothing to choose.
void TestMenu::allestimento_soloUtenteCorrente_salvatoERiletto() {
    Ambiente amb;
    amb.CreaAlbero();
    ProfiloUtente suFile;
    suFile.Velocita = 9;
    QVERIFY(PerIni::SalvaProfilo(suFile, FileUtenti("_predefinito.ini")));
    // The profile in memory (as start-up left it, then changed) is written, then read back.
    ProfiloUtente inMemoria;
    inMemoria.Velocita = 4;
    inMemoria.NomeFont = "Comic Sans MS";
    amb.stato->ProfiloUtente = inMemoria;
    MenuPronto m(*amb.stato);
    QVERIFY(m.Attendi());
    QCOMPARE(Voci(m.menu->Combo1), QStringList{"_predefinito"});
    QVERIFY(!m.menu->Combo1->isVisible());
    QCOMPARE(m.menu->Combo1->currentIndex(), 0);
    QCOMPARE(amb.stato->NomeUtente, QString("_predefinito"));
    QCOMPARE(amb.stato->FileUtente, FileUtenti("_predefinito.ini"));
    QCOMPARE(LeggiFile(FileUtenti("_predefinito.ini")), PerIni::ComponiProfilo(inMemoria));
    QCOMPARE(amb.stato->ProfiloUtente, inMemoria);
    QCOMPARE(FileNellaCartellaUtenti(), QStringList{"_predefinito.ini"});
}

void TestMenu::allestimento_maiuscole_nomeEFileInMaiuscolo() {
    Ambiente amb;
    amb.CreaAlbero();
    ProfiloUtente p;
    // This value makes the set-up put user names in capitals, both in the list and in the current
    // file's path.
    p.TipoCarattere = 0;
    QVERIFY(PerIni::SalvaProfilo(p, FileUtenti("_predefinito.ini")));
    amb.stato->ProfiloUtente = p;
    MenuPronto m(*amb.stato);
    QVERIFY(m.Attendi());
    QCOMPARE(Voci(m.menu->Combo1), QStringList{"_PREDEFINITO"});
    QCOMPARE(amb.stato->NomeUtente, QString("_PREDEFINITO"));
    QCOMPARE(amb.stato->FileUtente, FileUtenti("_PREDEFINITO.ini"));
    // The capitalised name names the same file: it is neither doubled nor lost.
    QCOMPARE(FileNellaCartellaUtenti().size(), 1);
    // Compared in lower case because the capitals the file has on disk may depend on the file
    // system; what counts is that one file remains, under the same letters.
    QCOMPARE(FileNellaCartellaUtenti().first().toLower(), QString("_predefinito.ini"));
    QCOMPARE(amb.stato->ProfiloUtente, p);
}

// Accepted names end in .ini in either case and lose the extension in the list. The .rpt file, the
// .bak copy, the folder named like a profile and the hidden file must not appear.
void TestMenu::lista_ordinataSenzaCasoSoloFileIni() {
    Ambiente amb;
    amb.CreaAlbero();
    for (const char* nome :
         {"zeta.ini", "Anna.ini", "_predefinito.ini", "bruno.INI", "carla.rpt", "dario.ini.bak"})
        QVERIFY(PerIni::SalvaProfilo(ProfiloUtente{}, FileUtenti(nome)));
    QVERIFY(QDir().mkpath(FileUtenti("cartella.ini")));
    ScriviFile(FileUtenti(".nascosto.ini"), "x");
    MenuPronto m(*amb.stato);
    QVERIFY(m.Attendi());
    // The order shows that case is ignored: by plain character codes "Anna" would come before
    // "_predefinito", since a capital A sorts before the underscore and a small a after it.
    QCOMPARE(Voci(m.menu->Combo1), (QStringList{"_predefinito", "Anna", "bruno", "zeta"}));
    QVERIFY(m.menu->Combo1->isVisible());
    QCOMPARE(m.menu->Combo1->currentText(), QString("_predefinito"));
}

// The outgoing user's speed is changed to 7 in memory only, so it survives only if it is written
// before anna's profile replaces it. Afterwards the old file must hold 7, while anna's file and
// the profile in memory hold 2.
void TestMenu::cambioUtente_scriveIlVecchioPrimaDiLeggereIlNuovo() {
    Ambiente amb;
    amb.CreaAlbero();
    ProfiloUtente anna;
    anna.SalvaUtente = true;
    anna.Velocita = 2;
    anna.NomeFont = "Comic Sans MS";
    QVERIFY(PerIni::SalvaProfilo(anna, FileUtenti("anna.ini")));
    QVERIFY(PerIni::SalvaProfilo(ProfiloUtente{}, FileUtenti("_predefinito.ini")));
    MenuPronto m(*amb.stato);
    QVERIFY(m.Attendi());
    QVERIFY(!m.menu->mnuEserciziEseguiti->isVisible());
    const QFont fontPulsanti = m.menu->Command1[0]->font();

    // A change made in memory after the set-up belongs to the outgoing user.
    amb.stato->ProfiloUtente.Velocita = 7;
    // A copy is needed, because the switch overwrites the profile in the state and the expected
    // file contents are composed from it later.
    ProfiloUtente uscente = amb.stato->ProfiloUtente;
    amb.stato->EserciziEseguiti.NuovaRiga("d", "e", "6", "arial", "10");
    // Changing the index from code also emits the combo box's signal. The checks follow with no
    // event loop in between, so the whole switch has to finish inside this call.
    m.menu->Combo1->setCurrentIndex(m.menu->Combo1->findText("anna"));

    QCOMPARE(LeggiFile(FileUtenti("_predefinito.ini")), PerIni::ComponiProfilo(uscente));
    QCOMPARE(LeggiFile(FileUtenti("anna.ini")), PerIni::ComponiProfilo(anna));
    QCOMPARE(amb.stato->ProfiloUtente, anna);
    QCOMPARE(amb.stato->NomeUtente, QString("anna"));
    QCOMPARE(amb.stato->FileUtente, FileUtenti("anna.ini"));
    QVERIFY(amb.stato->EserciziEseguiti.Cella(1, 1).isEmpty());
    // Tracking follows the new user at once, the buttons' font only at the next visit.
    QVERIFY(m.menu->mnuEserciziEseguiti->isVisible());
    QCOMPARE(m.menu->Command1[0]->font(), fontPulsanti);
    QCOMPARE(m.allestimenti, 1);
}

void TestMenu::font_cresceDiPuntiInteriFinoAlPulsante() {
    Ambiente amb;
    amb.CreaAlbero();
    amb.stato->ProfiloUtente.NomeFont = "Liberation Serif";
    MenuPronto m(*amb.stato);
    QVERIFY(m.Attendi());
    FormMenu& f = *m.menu;
    QLabel* misura = f.LabelDimensionaFont;
    QVERIFY(!misura->isVisible());
    QCOMPARE(misura->text(), QString(" sostituzioni di lettere simili "));
    const double punti = misura->font().pointSizeF();
    // The label starts at 14.25 points and grows a whole point at a time, so the difference must
    // be a whole number: 17.25 would mean 3 steps. Quarters are exact in binary, which makes the
    // comparison with floor() sound. At least one step is required, or the growth would go
    // untested.
    const double passi = punti - 14.25;
    QVERIFY2(passi >= 1, qPrintable(QString::number(punti)));
    QCOMPARE(passi, std::floor(passi));
    // The first size at which the padded caption is as wide as button 0.
    const int larghezza = f.Command1[0]->width();
    QVERIFY(misura->width() >= larghezza);
    QFont prima = misura->font();
    prima.setPointSizeF(punti - 1);
    QVERIFY(QFontMetrics(prima).horizontalAdvance(misura->text()) < larghezza);
    // The buttons take that size, or less where their bold captions would not fit on one line:
    // the largest size, in half points, at which every caption fits.
    const double dimensione = f.Command1[0]->font().pointSizeF();
    QVERIFY(dimensione <= punti);
    // Starts true when the buttons already have the label's size, since that limit stopped them
    // and not their width. Otherwise at least one caption must overflow at half a point more.
    bool unaPiuGrandeNonEntra = dimensione == punti;
    for (QPushButton* b : f.Command1) {
        QCOMPARE(b->font().pointSizeF(), dimensione);
        QCOMPARE(b->font().family(), QString("Liberation Serif"));
        QVERIFY(b->font().bold());
        const int spazio = AdattaTesto::SpazioPulsante(b).width();
        QVERIFY2(QFontMetrics(b->font()).horizontalAdvance(b->text()) <= spazio, qPrintable(b->text()));
        QFont piu = b->font();
        piu.setPointSizeF(dimensione + 0.5);
        unaPiuGrandeNonEntra =
            unaPiuGrandeNonEntra || QFontMetrics(piu).horizontalAdvance(b->text()) > spazio;
    }
    QVERIFY(unaPiuGrandeNonEntra);
    QCOMPARE(f.Combo1->font().family(), QString("Liberation Serif"));
    // The combo box follows the buttons at 10 points less, with a floor of 14: buttons at 28 give
    // 18, buttons at 20 give 14 and not 10.
    QCOMPARE(f.Combo1->font().pointSizeF(), std::max(dimensione - 10, 14.0));
}

void TestMenu::font_schermoStretto_pulsantiRidottiFinoAEntrare() {
    Ambiente amb;
    amb.CreaAlbero();
    MenuPronto m(*amb.stato);
    QVERIFY(m.Attendi());
    // A fresh menu on a display too narrow for the design caption: the loop never runs, and
    // the buttons' captions come down as far as they may (never below 6 points).
    FormMenu stretto(*amb.stato);
    stretto.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stretto));
    // Narrowed only after the window is exposed, because showing the menu sizes it to the whole
    // display and would undo an earlier change.
    stretto.setGeometry(0, 0, 160, 200);
    QTRY_VERIFY(stretto.Command1[0]->width() < 80);
    // Called by hand, once the buttons have really become narrow, so that the set-up measures
    // these widths without waiting for the timer.
    stretto.Timer1_Timer();
    QCOMPARE(stretto.LabelDimensionaFont->text(), QString(" sostituzioni di lettere simili "));
    for (QPushButton* b : stretto.Command1) {
        QVERIFY(b->font().pointSizeF() < 14.25 && b->font().pointSizeF() >= 6);
        QCOMPARE(b->font().pointSizeF(), stretto.Command1[0]->font().pointSizeF());
    }
    QCOMPARE(stretto.LabelDimensionaFont->font().pointSizeF(), 14.25);
    // Buttons under 14.25 points would leave less than 4.25 after the 10 are taken off, so the
    // floor of 14 applies.
    QCOMPARE(stretto.Combo1->font().pointSizeF(), 14.0);
}

void TestMenu::visore_dueCollocazioniEClicLoNasconde() {
    Ambiente amb;
    amb.CreaAlbero();
    QTemporaryDir programma;
    // The slash is added because QTemporaryDir::path() has none and the folder is used as a prefix
    // for the document names.
    amb.stato->CartellaProgramma = programma.path() + '/';
    ScriviFile(programma.filePath("documentazione.rtf"),
               "{\\rtf1\\ansi {\\b Documentazione} del programma\\par}");
    // Written in capitals on purpose: the menu must find the document whatever the case of its
    // name, even where the file system tells the two apart.
    ScriviFile(programma.filePath("USO.RTF"), "{\\rtf1\\ansi Istruzioni per l'uso\\par}");
    MenuPronto m(*amb.stato);
    QVERIFY(m.Attendi());
    FormMenu& f = *m.menu;
    // The area is converted from pixels to design units because RettangoloPx takes units; the 10
    // and the 20 below are therefore units, not pixels.
    const double w = Unita::UnitaDaPxX(f.Area()->width());
    const double h = Unita::UnitaDaPxY(f.Area()->height());

    f.mnuDoc->trigger();
    QVERIFY(f.RichTextBox1->isVisible());
    QCOMPARE(f.RichTextBox1->geometry(), Unita::RettangoloPx(10, 0, w, h - 20));
    QCOMPARE(f.RichTextBox1->toPlainText(), QString("Documentazione del programma"));
    // In front of every other control.
    QCOMPARE(f.Area()->childAt(f.Command1[0]->geometry().center()), f.RichTextBox1->viewport());

    f.mnuUso->trigger();
    QCOMPARE(f.RichTextBox1->geometry(), Unita::RettangoloPx(0, 0, w, h));
    QCOMPARE(f.RichTextBox1->toPlainText(), QString("Istruzioni per l'uso"));

    // Sent to the viewport, since that is the widget that receives mouse events over the text.
    QTest::mouseClick(f.RichTextBox1->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    QVERIFY(!f.RichTextBox1->isVisible());
    QVERIFY(f.isVisible());
    // Esc closes it as well.
    f.mnuDoc->trigger();
    QVERIFY(f.RichTextBox1->isVisible());
    QTest::keyClick(f.RichTextBox1, Qt::Key_Escape);
    QVERIFY(!f.RichTextBox1->isVisible());
}

// The two failures are told apart: documentazione.rtf does not exist, while uso.rtf exists but has
// no RTF content. Both are explained inside the viewer, in place of the text, and no message box
// opens. The menu is never shown, so opening a document must not depend on the set-up.
void TestMenu::visore_documentoMancanteOIlleggibile() {
    Ambiente amb;
    amb.CreaAlbero();
    QTemporaryDir programma;
    amb.stato->CartellaProgramma = programma.path() + '/';
    ScriviFile(programma.filePath("uso.rtf"), "Questo non e' un documento RTF");
    FormMenu f(*amb.stato);
    f.mnuDoc->trigger();
    QCOMPARE(
        f.RichTextBox1->toPlainText(),
        QString::fromUtf8("Il documento «documentazione.rtf» non si trova nella cartella del programma."));
    f.mnuUso->trigger();
    QCOMPARE(f.RichTextBox1->toPlainText(), QString::fromUtf8("Il documento «uso.rtf» non si può leggere."));
    QVERIFY(amb.messaggi->mostrati.isEmpty());
}

void TestMenu::visore_documentiDistribuitiSiLeggono() {
    // The help documents shipped beside the program.
    Ambiente amb;
    // CartellaProgramma stays as the environment set it, unlike in the two tests before, so the
    // documents read here are the real ones.
    FormMenu f(*amb.stato);
    f.mnuDoc->trigger();
    const QString doc = f.RichTextBox1->toPlainText();
    QVERIFY2(doc.contains("sostituzioni di lettere simili", Qt::CaseInsensitive), qPrintable(doc.left(200)));
    QVERIFY(doc.contains("[b]bdbbddbdbbdb"));
    QVERIFY(doc.contains(QString::fromUtf8("ImpostazioniProgrammiOrsel")));
    QVERIFY(doc.contains(QString::fromUtf8("è")));
    // Many blocks show that the paragraph breaks survived the reading; text run together into one
    // block would pass the searches above.
    QVERIFY(f.RichTextBox1->document()->blockCount() > 20);
    f.mnuUso->trigger();
    const QString uso = f.RichTextBox1->toPlainText();
    QVERIFY2(uso.contains(QString::fromUtf8("Avvio")), qPrintable(uso.left(200)));
    QVERIFY(uso.contains(QString::fromUtf8("barra spaziatrice")));
}

void TestMenu::esci_noRestaSiTermina() {
    Ambiente amb;
    amb.CreaAlbero();
    // Answers are used in order: the first click gets No and leaves terminato at -1, meaning no
    // exit was asked for; the second gets Si and ends with code 0. Leaving must not create a
    // profile file either.
    amb.messaggi->risposte = {RispostaMessaggio::No, RispostaMessaggio::Si};
    MenuPronto m(*amb.stato);
    QVERIFY(m.Attendi());
    m.menu->Command1[3]->click();
    QCOMPARE(amb.messaggi->Testi(), QStringList{"Vuoi uscire dal programma?"});
    QCOMPARE(amb.terminato, -1);
    QVERIFY(m.menu->isVisible());
    m.menu->Command1[3]->click();
    QCOMPARE(amb.terminato, 0);
    QVERIFY(FileNellaCartellaUtenti().isEmpty());
}

// Goes through the same buttons and menu entries a user would, with a new environment for each
// entry, so one opened screen cannot affect the next.
void TestMenu::menu_apronoLeAltreSchermate() {
    struct Voce {
        const char* nome;
        Schermata schermata;
        std::function<void(FormMenu&)> scegli;
    };
    const QList<Voce> voci = {
        {"Form1", Schermata::Form1, [](FormMenu& f) { f.Command1[0]->click(); }},
        {"Form2", Schermata::Form2, [](FormMenu& f) { f.Command1[1]->click(); }},
        {"Form3", Schermata::Form3, [](FormMenu& f) { f.Command1[2]->click(); }},
        {"FormConfigura", Schermata::Configura, [](FormMenu& f) { f.mnuConfigurazioni->trigger(); }},
        {"FormReport", Schermata::Report, [](FormMenu& f) { f.mnuEserciziEseguiti->trigger(); }},
        {"FormInfo", Schermata::Info, [](FormMenu& f) { f.mnuAbout->trigger(); }},
    };
    for (const Voce& v : voci) {
        Ambiente amb;
        amb.CreaAlbero();
        // Needed for the exercises entry, which the menu hides when this is false.
        amb.stato->ProfiloUtente.SalvaUtente = true;
        MenuPronto m(*amb.stato);
        QVERIFY(m.Attendi());
        v.scegli(*m.menu);
        QWidget* aperta = amb.stato->navigatore().Corrente();
        if (amb.stato->navigatore().Disponibile(v.schermata)) {
            QVERIFY2(aperta && aperta->objectName() == v.nome, v.nome);
            QVERIFY(aperta->isVisible());
            QVERIFY(!m.menu->isVisible());
            // The navigator's new screen is not covered by MenuPronto, so it is deleted here,
            // while the state it was built on still exists.
            delete aperta;
        } else {
            // A screen not built yet: the menu stays as it was.
            QVERIFY2(!aperta, v.nome);
            QVERIFY(m.menu->isVisible());
        }
    }
}

QTEST_MAIN(TestMenu)
#include "tst_menu.moc"
