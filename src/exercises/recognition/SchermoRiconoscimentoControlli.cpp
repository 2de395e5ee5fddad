/*
 * Builds the widgets of the recognition screen and wires them to their handlers: the menu bar, the
 * run-time controls, the next-step buttons and the two frames that cover the area when open.
 * CreaControlli builds both frames itself, while CreaMenu and CreaScelte stand on their own.
 * Widgets are created under a Qt parent that deletes them, so the member pointers own nothing.
 * Texts and length limits that differ between exercises come from variante_, which must be filled
 * before the frames are built. Loading, drawing and repeating can each be reached by more than one
 * control, all ending in the same click method.
 */
#include "exercises/recognition/SchermoRiconoscimento.h"

#include "exercises/recognition/ControlliRiconoscimento.h"
#include "ui/ProssimoPasso.h"
#include "ui/clsResize.h"
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>

// The recognition screen's construction: menus, run-time controls, the next step and the two
// frames, each placed in layout units.

namespace {

// Word wrap lets a text of any variant break inside the fixed box that the caller sets with
// PosizionaControllo.
QLabel* NuovaEtichetta(QWidget* contenitore, const QString& nome, const QString& testo) {
    auto* l = new QLabel(testo, contenitore);
    l->setObjectName(nome);
    l->setWordWrap(true);
    l->setFont(Carattere(QStringLiteral("Arial"), 14, true));
    return l;
}

// A line edit has no caption for a screen reader to announce, so callers pass the text of the
// label beside it. The maximum length cuts pasted text as well as typed text. Font and alignment
// are left to the caller.
QLineEdit* NuovaCasella(QWidget* contenitore, const QString& nome, const QString& accessibile, int massimo) {
    auto* t = new QLineEdit(contenitore);
    t->setObjectName(nome);
    t->setAccessibleName(accessibile);
    t->setMaxLength(massimo);
    return t;
}

// The caption doubles as accessible name. Placing the button and connecting its click are left to
// the caller.
QPushButton* NuovoPulsante(QWidget* contenitore, const QString& nome, const QString& testo) {
    auto* b = new QPushButton(testo, contenitore);
    b->setObjectName(nome);
    b->setAccessibleName(testo);
    b->setFont(Carattere(QStringLiteral("Arial"), 14, true));
    return b;
}

} // namespace

void SchermoRiconoscimento::CreaMenu() {
    QMenuBar* barra = BarraMenu();
    barra->setObjectName(QStringLiteral("BarraMenu"));
    mnuEsercizio = barra->addMenu(QStringLiteral("E&sercizio"));
    mnuEsercizio->setObjectName(QStringLiteral("mnuEsercizio"));
    mnuEsercizio->setAccessibleName(QStringLiteral("Esercizio"));
    mnuApri = mnuEsercizio->addAction(QStringLiteral("carica esercizio"));
    mnuApri->setObjectName(QStringLiteral("mnuApri"));
    mnuApri->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    mnuCasuale = mnuEsercizio->addAction(QStringLiteral("genera esercizio casuale"));
    mnuCasuale->setObjectName(QStringLiteral("mnuCasuale"));
    mnuCasuale->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    mnuCrea = mnuEsercizio->addAction(QStringLiteral("crea esercizio"));
    mnuCrea->setObjectName(QStringLiteral("mnuCrea"));
    // Ctrl+C is also the copy key: a Qt text box that has the focus claims it first, so copying
    // still works there.
    mnuCrea->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    mnuInterrompi = barra->addAction(QStringLiteral("&Interrompi"));
    mnuInterrompi->setObjectName(QStringLiteral("mnuInterrompi"));
    mnuRiavvia = barra->addAction(QStringLiteral("&Riavvia"));
    mnuRiavvia->setObjectName(QStringLiteral("mnuRiavvia"));
    // Starts hidden; MostraRiavvia and MostraInterrompi later switch these two bar entries as the
    // run requires.
    mnuRiavvia->setVisible(false);
    mnuEsci = barra->addAction(QStringLiteral("&Esci"));
    mnuEsci->setObjectName(QStringLiteral("mnuEsci"));
    // The shortcuts work wherever the focus is in this screen.
    for (QAction* a : {mnuApri, mnuCasuale, mnuCrea}) {
        a->setShortcutContext(Qt::WindowShortcut);
        // Qt matches a shortcut through the widgets its action belongs to, so the screen is made
        // one of them besides the menu.
        addAction(a);
    }
    // Passing this as context drops each connection when the screen is destroyed, so no lambda
    // runs on a dead object. The lambdas also discard the checked flag that triggered carries.
    connect(mnuApri, &QAction::triggered, this, [this] { mnuApri_Click(); });
    connect(mnuCasuale, &QAction::triggered, this, [this] { mnuCasuale_Click(); });
    connect(mnuCrea, &QAction::triggered, this, [this] { mnuCrea_Click(); });
    connect(mnuInterrompi, &QAction::triggered, this, [this] { mnuInterrompi_Click(); });
    connect(mnuRiavvia, &QAction::triggered, this, [this] { mnuRiavvia_Click(); });
    connect(mnuEsci, &QAction::triggered, this, [this] { mnuEsci_Click(); });
}

// Siblings created later lie on top in Qt, so the frames are built last and cover the run-time
// controls. PosizionaControllo takes left, top, width and height in layout units, not pixels.
void SchermoRiconoscimento::CreaControlli() {
    QWidget* area = Area();

    // Placed by CentraLabel only: its size follows its text.
    Label2 = new QLabel(area);
    Label2->setObjectName(QStringLiteral("Label2"));
    // The labels' accessible names follow their texts, so a screen reader (and the end-to-end
    // tests) read the letter, the status line and the points that are shown.
    Label2->setAccessibleDescription(QStringLiteral("stimolo"));
    // The same words MostraStimolo uses for a blank text. While a stimulus is shown it empties the
    // name instead, and the reader falls back on the label's own text.
    Label2->setAccessibleName(QStringLiteral("nessuno stimolo"));
    Label2->setAttribute(Qt::WA_TranslucentBackground);

    Command1 = new PulsanteIstruzione(area);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setFont(Carattere(QStringLiteral("MS Sans Serif"), 13.5, true));
    PosizionaControllo(Command1, 360, 1560, 7695, 2055);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

    LabelDimensionaFont = new QLabel(QStringLiteral("dimensiona font "), area);
    LabelDimensionaFont->setObjectName(QStringLiteral("LabelDimensionaFont"));
    LabelDimensionaFont->setFont(Carattere(QStringLiteral("Arial"), 14.25));
    LabelDimensionaFont->hide();

    Label1 = new QLabel(area);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAccessibleDescription(QStringLiteral("barra di stato"));
    // A label does not paint its background by default; without this the white set below would not
    // appear.
    Label1->setAutoFillBackground(true);
    QPalette bianco = Label1->palette();
    bianco.setColor(QPalette::Window, Qt::white);
    bianco.setColor(QPalette::WindowText, Qt::black);
    Label1->setPalette(bianco);
    Label1->setFrameShape(QFrame::Box);
    Label1->setFont(Carattere(QStringLiteral("Arial"), 12, true));
    // Top 6705 plus height 315 gives 7020, the height the frames start with, so the status line
    // sits on the bottom edge of the layout.
    PosizionaControllo(Label1, 0, 6705, 9285, 315);

    EtichettaPunti = new QLabel(QStringLiteral("0"), area);
    EtichettaPunti->setObjectName(QStringLiteral("EtichettaPunti"));
    EtichettaPunti->setAccessibleDescription(QStringLiteral("punti"));
    EtichettaPunti->setFont(Carattere(QStringLiteral("Arial"), 18, true));
    // Right-aligned, so a growing score extends to the left. The box ends at 6360 + 1560 = 7920,
    // which leaves 120 units before the icons at 8040.
    EtichettaPunti->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    EtichettaPunti->setAttribute(Qt::WA_TranslucentBackground);
    PosizionaControllo(EtichettaPunti, 6360, 360, 1560, 615);

    // Both icons share one rectangle and only one is visible at a time: this one at first, then
    // whichever MostraIcona chooses.
    ComandoIconaSi = new IconaRisposta(true, area);
    ComandoIconaSi->setObjectName(QStringLiteral("ComandoIconaSi"));
    ComandoIconaSi->setAccessibleName(QStringLiteral("risposta giusta"));
    PosizionaControllo(ComandoIconaSi, 8040, 120, 1095, 1095);
    ComandoIconaNo = new IconaRisposta(false, area);
    ComandoIconaNo->setObjectName(QStringLiteral("ComandoIconaNo"));
    ComandoIconaNo->setAccessibleName(QStringLiteral("risposta sbagliata"));
    PosizionaControllo(ComandoIconaNo, 8040, 120, 1095, 1095);
    ComandoIconaNo->hide();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Qt's default coarse timer may be off by about 5% of the interval, too much for timed
    // stimuli.
    Timer1->setTimerType(Qt::PreciseTimer);
    // AllaScadenza reckons each due time from the start of the run, not from the previous tick:
    // with an interval of 1000 ms the third is due 3000 ms after the origin, however late the
    // second came.
    connect(Timer1, &QTimer::timeout, this, [this] { AllaScadenza(); });

    CreaFrame1();
    CreaFrame2();
}

void SchermoRiconoscimento::CreaScelte() {
    Scelte = new ProssimoPasso(Area());
    BottoneGenera = Scelte->Aggiungi(QStringLiteral("BottoneGenera"), QStringLiteral("Genera un esercizio"),
                                     [this] { mnuCasuale_Click(); });
    BottoneCarica = Scelte->Aggiungi(QStringLiteral("BottoneCarica"), QStringLiteral("Carica un esercizio"),
                                     [this] { mnuApri_Click(); });
    BottoneCrea = Scelte->Aggiungi(QStringLiteral("BottoneCrea"), QStringLiteral("Crea un esercizio"),
                                   [this] { mnuCrea_Click(); });
    BottoneRipeti = Scelte->Aggiungi(QStringLiteral("BottoneRipeti"), QStringLiteral("Ripeti"),
                                     [this] { Ripeti_Click(); });
    // Hidden until a run has ended: Complimenti shows it after copying the finished exercise into
    // ultimaCorsa_.
    Scelte->Mostra(BottoneRipeti, false);
}

// Builds the random draw's frame, which stays hidden until mnuCasuale_Click opens it through
// MostraFrame.
void SchermoRiconoscimento::CreaFrame1() {
    Frame1 = new QGroupBox(QStringLiteral("Genera esercizio casualmente"), Area());
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFont(Carattere(QStringLiteral("Arial"), 14, true));
    // An opaque background keeps the controls beneath from showing through.
    Frame1->setAutoFillBackground(true);
    // Only a starting size: MostraFrame fits the frame to the area at each opening.
    PosizionaControllo(Frame1, 0, 0, 9285, 7020);
    Label3 = NuovaEtichetta(Frame1, QStringLiteral("Label3"), variante_.label3);
    PosizionaControllo(Label3, 480, 720, 5000, 615);
    Text1 = NuovaCasella(Frame1, QStringLiteral("Text1"), variante_.label3, variante_.lunghezzaBersaglio);
    PosizionaControllo(Text1, 5760, 480, 2055, 855);
    Label4 = NuovaEtichetta(Frame1, QStringLiteral("Label4"), variante_.label4);
    PosizionaControllo(Label4, 480, 1800, 5000, 615);
    Text2 = NuovaCasella(Frame1, QStringLiteral("Text2"), variante_.label4, variante_.lunghezzaBersaglio);
    PosizionaControllo(Text2, 5760, 1560, 2055, 855);
    for (QLineEdit* t : {Text1, Text2}) {
        t->setAlignment(Qt::AlignCenter);
        t->setFont(Carattere(QStringLiteral("Arial"), 24, true));
    }
    // Shows the bare text for now; HScroll1_Change adds the number, and mnuCasuale_Click calls it
    // on opening so that the number is there before the bar is moved.
    Label5 = NuovaEtichetta(Frame1, QStringLiteral("Label5"), variante_.label5);
    PosizionaControllo(Label5, 480, 2760, 7335, 495);
    HScroll1 = new QScrollBar(Qt::Horizontal, Frame1);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    HScroll1->setAccessibleName(variante_.label5);
    // Each position stands for ten stimuli, so 1 to 4 means 10 to 40: at 3, Command2_Click asks
    // for 30.
    HScroll1->setRange(1, 4);
    // Qt's default page step of 10 would jump from one end of this short range to the other.
    HScroll1->setPageStep(1);
    HScroll1->setValue(1);
    // Reached by Tab and moved with the arrows, Page Up/Down, Home and End; a scroll bar's
    // keys run backwards unless told otherwise (Right would lower the value).
    HScroll1->setFocusPolicy(Qt::StrongFocus);
    HScroll1->setInvertedControls(false);
    PosizionaControllo(HScroll1, 480, 3360, 7335, 375);
    // Connected after range and value are set, so building the bar does not trigger
    // HScroll1_Change.
    connect(HScroll1, &QScrollBar::valueChanged, this, [this] { HScroll1_Change(); });
    Command2 = NuovoPulsante(Frame1, QStringLiteral("Command2"), QStringLiteral("Conferma"));
    PosizionaControllo(Command2, 480, 4200, 2415, 735);
    // With either box empty the handler only warns and the frame stays open; otherwise it hides
    // the frame and loads the drawn exercise.
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    Command5 = NuovoPulsante(Frame1, QStringLiteral("Command5"), QStringLiteral("Chiudi"));
    PosizionaControllo(Command5, 3240, 4200, 2415, 735);
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    Frame1->hide();
}

// Builds the authoring frame. Saving writes a file but neither loads the exercise nor closes the
// frame.
void SchermoRiconoscimento::CreaFrame2() {
    Frame2 = new QGroupBox(QStringLiteral("Crea esercizio"), Area());
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setFont(Carattere(QStringLiteral("Arial"), 14, true));
    Frame2->setAutoFillBackground(true);
    PosizionaControllo(Frame2, 0, 0, 9285, 7020);
    Label6 = NuovaEtichetta(Frame2, QStringLiteral("Label6"), variante_.label6);
    PosizionaControllo(Label6, 480, 720, 5000, 615);
    Text3 = NuovaCasella(Frame2, QStringLiteral("Text3"), variante_.label6, variante_.lunghezzaBersaglio);
    Text3->setAlignment(Qt::AlignCenter);
    Text3->setFont(Carattere(QStringLiteral("Arial"), 24, true));
    PosizionaControllo(Text3, 5760, 480, 2055, 855);
    Label7 = NuovaEtichetta(Frame2, QStringLiteral("Label7"), variante_.label7);
    PosizionaControllo(Label7, 480, 1560, 8295, 615);
    Text4 = new QPlainTextEdit(Frame2);
    Text4->setObjectName(QStringLiteral("Text4"));
    Text4->setAccessibleName(variante_.label7);
    Text4->setFont(Carattere(QStringLiteral("Arial"), 24, true));
    Text4->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Tab moves on to the file name instead of being typed into the stimuli.
    Text4->setTabChangesFocus(true);
    PosizionaControllo(Text4, 480, 2280, 8295, 1935);
    // This widget has no maximum length, so Text4_Change enforces the limit of 99 by putting back
    // the last accepted text. A line break counts as two: A, break, B makes 4.
    connect(Text4, &QPlainTextEdit::textChanged, this, [this] { Text4_Change(); });
    Label8 = NuovaEtichetta(Frame2, QStringLiteral("Label8"), QStringLiteral("Nome del file da salvare"));
    PosizionaControllo(Label8, 480, 4500, 3615, 495);
    // The 12 characters are the bare name; Percorso adds the folder and the extension, so with
    // tipo 2 "prova" becomes "prova.es2".
    Text5 = NuovaCasella(Frame2, QStringLiteral("Text5"), QStringLiteral("Nome del file da salvare"), 12);
    Text5->setFont(Carattere(QStringLiteral("Arial"), 14));
    PosizionaControllo(Text5, 4200, 4440, 3615, 555);
    Command3 = NuovoPulsante(Frame2, QStringLiteral("Command3"), QStringLiteral("Salva"));
    PosizionaControllo(Command3, 480, 5400, 2415, 735);
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    Command4 = NuovoPulsante(Frame2, QStringLiteral("Command4"), QStringLiteral("Chiudi"));
    PosizionaControllo(Command4, 3240, 5400, 2415, 735);
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    Frame2->hide();
}
