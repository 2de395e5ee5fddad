/*
 * Builds the widgets of the reading screen and connects their signals to the handlers. The
 * constructor runs the four builders once, in a fixed order, then prepares the layout and adds the
 * buttons that propose the next step. Positions are given in layout units on an area of 9285 by
 * 7020. The reading area, the start button and the authoring frame all begin hidden, so the screen
 * opens on the status line, the points and the proposed steps. Clicks, menu entries and clock
 * ticks all end in handlers of this class.
 */
#include "exercises/reading/Form3.h"

#include "core/Stato.h"
#include "core/Unita.h"
#include "ui/Colori.h"
#include "ui/ProssimoPasso.h"
#include "ui/clsResize.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTimer>

namespace {

// Design size of the screen's inner area, in layout units.
constexpr double LarghezzaDesign = 9285;
// The rows below fill this height without gaps: the reading area ends at 240 + 6015 = 6255, the
// icons and points end at 6255 + 345 = 6600, and the status line ends at 6600 + 420 = 7020.
// Changing one height means moving the rows under it.
constexpr double AltezzaDesign = 7020;

// Where the highlight stands before its first placement.
const QRectF Shape1Design(0, 0, 1215, 615);

// The measuring label's design font size.
constexpr double PuntiMisura = 14.25;

} // namespace

// The engine keeps references to the profile, the activity table and the clock pointer, so all
// three must outlive the screen. It also receives the screen as its view before the widgets exist;
// this works because its constructor only stores the reference and calls nothing on it.
Form3::Form3(StatoApplicazione& s)
    : Schermo(s, LarghezzaDesign, AltezzaDesign), merlino_(s, this),
      motore_({s.ProfiloUtente, s.EserciziEseguiti, s.servizi.orologio}, *this) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Lettura mirata"));
    setAccessibleName(QStringLiteral("Lettura mirata"));
    QWidget* area = Area();
    CreaAreaTesto();

    // CentraLabel and the engine's callbacks use widgets from several builders, so all of them
    // must have run before an exercise can start.
    CreaComandi();

    // Made after the reading area and the start button: Qt puts a later sibling on top, so this
    // frame, as large as the whole design area, covers them when it is shown.
    CreaFrameScrittura();

    // Needs nothing from the other builders, because its handlers run only when an entry is
    // chosen.
    CreaMenu();

    // Load: layout object, assistant, background; no start button until a text is loaded.
    PreparaLayout();
    Scelte = new ProssimoPasso(area);
    // The first two buttons call the same handlers as the menu entries, so both ways in behave
    // alike.
    BottoneCarica = Scelte->Aggiungi(QStringLiteral("BottoneCarica"), QStringLiteral("Carica un esercizio"),
                                     [this] { mnuApri_Click(); });
    BottoneCrea = Scelte->Aggiungi(QStringLiteral("BottoneCrea"), QStringLiteral("Crea un esercizio"),
                                   [this] { mnuCrea_Click(); });
    BottoneRipeti = Scelte->Aggiungi(QStringLiteral("BottoneRipeti"), QStringLiteral("Ripeti"),
                                     [this] { Ripeti_Click(); });
    // Nothing has been read yet, so there is nothing to repeat.
    Scelte->Mostra(BottoneRipeti, false);
    merlino_.CaricaMerlino();
    // The profile keeps its colours in BGR order, so they pass through DaBGR before Qt can use
    // them.
    ImpostaSfondo(Colori::DaBGR(stato.ProfiloUtente.ColoreSfondo));
    Command1->hide();
    RiempiBarra();
}

Form3::~Form3() = default;

// The text area: the groups' labels and the highlight.
void Form3::CreaAreaTesto() {
    QWidget* area = Area();
    Frame1 = new QFrame(area);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setAccessibleName(QStringLiteral("Area di lettura"));
    Frame1->setFrameShape(QFrame::NoFrame);
    // A plain QFrame refuses the keyboard focus. CentraLabel calls setFocus on this one when the
    // authoring frame is closed, which would have no effect without a focus policy.
    Frame1->setFocusPolicy(Qt::StrongFocus);
    PosizionaControllo(Frame1, 120, 240, 8895, 6015);

    // Label 0 and the highlight are placed by the screen itself at every layout, so they take
    // no part in the proportional layout.
    // Labels out of view wait in a hidden holder inside the text area: Qt walks every child of
    // a widget at each paint, so the area keeps only the labels the pupil can see.
    riserva_ = new QWidget(Frame1);
    riserva_->setObjectName(QStringLiteral("RiservaEtichette"));
    riserva_->hide();
    // NuovaEtichetta parents the label to riserva_, so the holder must already exist. It also
    // grows Label2 and Posti together, which keeps one index valid for both.
    NuovaEtichetta(0);
    // A child of Frame1, like the labels in view: ApplicaPosto stacks those under the highlight,
    // and Qt can do that only between siblings.
    Shape1 = new Rettangolo(Frame1);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setAccessibleName(QStringLiteral("Evidenziatura"));
    // Kept in layout units beside the widget's pixel geometry. RiposizionaEtichette reads its
    // height to decide when to scroll, so it needs a value, here 615, even before
    // PosizionaEvidenziatura first sets it.
    GeometriaShape1 = Shape1Design;
    Shape1->setGeometry(
        Unita::RettangoloPx(Shape1Design.x(), Shape1Design.y(), Shape1Design.width(), Shape1Design.height()));
    Shape1->hide();
    // No text until one is loaded and started.
    Frame1->hide();
}

// The start button, the status line, the icons and points, the clock.
void Form3::CreaComandi() {
    QWidget* area = Area();
    Command1 = new BottoneIstruzione(area);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAccessibleName(QStringLiteral("Inizia la lettura"));
    PosizionaControllo(Command1, 600, 2640, 7695, 2055);
    // Passing this as the context object ends the connection when the screen is destroyed, so the
    // lambda can't run on a dead screen.
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

    LabelDimensionaFont = new QLabel(area);
    LabelDimensionaFont->setObjectName(QStringLiteral("LabelDimensionaFont"));
    QFont misura(QStringLiteral("Arial"));
    // The size has a fraction, so it needs setPointSizeF; setPointSize takes whole points only.
    misura.setPointSizeF(PuntiMisura);
    LabelDimensionaFont->setFont(misura);
    LabelDimensionaFont->hide();

    Label1 = new QLabel(area);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFrameShape(QFrame::Box);
    Lettura::ColoreSfondoDi(Label1, Qt::white);
    Lettura::ColoreTesto(Label1, Qt::black);
    PosizionaControllo(Label1, 0, 6600, 9285, 420);

    // The right and wrong pictures and the points of the recognition exercises; this exercise
    // never changes them.
    ComandoIconaNo = new QLabel(area);
    ComandoIconaNo->setObjectName(QStringLiteral("ComandoIconaNo"));
    // At 96 dpi a layout unit is 1/15 of a pixel, so the slot of 345 units is 23 pixels wide and
    // the 22 pixel picture fits at design size.
    ComandoIconaNo->setPixmap(style()->standardIcon(QStyle::SP_DialogCancelButton).pixmap(22, 22));
    ComandoIconaNo->setAccessibleName(QStringLiteral("risposta sbagliata"));
    PosizionaControllo(ComandoIconaNo, 7365, 6255, 345, 345);
    ComandoIconaNo->hide();
    ComandoIconaSi = new QLabel(area);
    ComandoIconaSi->setObjectName(QStringLiteral("ComandoIconaSi"));
    ComandoIconaSi->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(22, 22));
    ComandoIconaSi->setAccessibleName(QStringLiteral("risposta giusta"));
    PosizionaControllo(ComandoIconaSi, 7800, 6255, 345, 345);
    EtichettaPunti = new QLabel(QStringLiteral("0"), area);
    EtichettaPunti->setObjectName(QStringLiteral("EtichettaPunti"));
    EtichettaPunti->setAccessibleName(QStringLiteral("Punti: 0"));
    PosizionaControllo(EtichettaPunti, 8235, 6255, 900, 345);

    // Only created here, not started: the engine switches it through ImpostaTimer, from the first
    // space release to the end of the run.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    // Qt's default coarse timer may be off by about 5%, or 50 ms in each second. The ticks decide
    // when the elapsed time is sampled, and the last sample is the one recorded.
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

// The controls are created in reading order, since Qt's default tab order follows creation: text,
// the two dividing buttons, file name, save, close.
void Form3::CreaFrameScrittura() {
    QWidget* area = Area();
    // The authoring frame.
    Frame2 = new QGroupBox(QStringLiteral("Crea esercizio"), area);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setAccessibleName(QStringLiteral("Crea esercizio"));
    // Without a filled background the widgets lying under the frame would show through it.
    Frame2->setAutoFillBackground(true);
    PosizionaControllo(Frame2, 0, 0, LarghezzaDesign, AltezzaDesign);
    Label7 = new QLabel(QStringLiteral("Inserisci la stringa dividendo con # i gruppi da leggere"), Frame2);
    Label7->setObjectName(QStringLiteral("Label7"));
    PosizionaControllo(Label7, 240, 360, 8760, 420);
    Text4 = new QPlainTextEdit(Frame2);
    Text4->setObjectName(QStringLiteral("Text4"));
    Text4->setAccessibleName(QStringLiteral("Testo dell'esercizio"));
    QFont grande(QStringLiteral("Arial"), 24);
    grande.setBold(true);
    Text4->setFont(grande);
    // Tab would otherwise type a tab character into the text and hold keyboard users inside the
    // box.
    Text4->setTabChangesFocus(true);
    PosizionaControllo(Text4, 240, 840, 8760, 3000);
    Label7->setBuddy(Text4);
    // The "#" put in for the teacher: between the words, or between the syllables.
    CommandDividiParole = new QPushButton(QStringLiteral("Dividi in parole"), Frame2);
    CommandDividiParole->setObjectName(QStringLiteral("CommandDividiParole"));
    CommandDividiParole->setAccessibleName(QStringLiteral("Dividi in parole"));
    PosizionaControllo(CommandDividiParole, 240, 3960, 3000, 600);
    // The flag chooses where the dividers go: false for words, true for syllables.
    connect(CommandDividiParole, &QPushButton::clicked, this, [this] { Dividi(false); });
    CommandDividiSillabe = new QPushButton(QStringLiteral("Dividi in sillabe"), Frame2);
    CommandDividiSillabe->setObjectName(QStringLiteral("CommandDividiSillabe"));
    CommandDividiSillabe->setAccessibleName(QStringLiteral("Dividi in sillabe"));
    PosizionaControllo(CommandDividiSillabe, 3480, 3960, 3000, 600);
    connect(CommandDividiSillabe, &QPushButton::clicked, this, [this] { Dividi(true); });
    Label8 = new QLabel(QStringLiteral("Nome del file da salvare"), Frame2);
    Label8->setObjectName(QStringLiteral("Label8"));
    PosizionaControllo(Label8, 240, 4680, 4000, 420);
    Text5 = new QLineEdit(Frame2);
    Text5->setObjectName(QStringLiteral("Text5"));
    Text5->setAccessibleName(QStringLiteral("Nome del file da salvare"));
    // The limit applies to the bare name; PercorsoTesto adds the folder and the extension.
    Text5->setMaxLength(12);
    PosizionaControllo(Text5, 240, 5160, 3000, 480);
    Label8->setBuddy(Text5);
    Command3 = new QPushButton(QStringLiteral("Salva"), Frame2);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command3->setAccessibleName(QStringLiteral("Salva"));
    PosizionaControllo(Command3, 3600, 5100, 1800, 600);
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    Command4 = new QPushButton(QStringLiteral("Chiudi"), Frame2);
    Command4->setObjectName(QStringLiteral("Command4"));
    Command4->setAccessibleName(QStringLiteral("Chiudi"));
    PosizionaControllo(Command4, 5640, 5100, 1800, 600);
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    // CentraLabel tests this frame's visibility to choose between raising it and giving the focus
    // to the text.
    Frame2->hide();
}

void Form3::CreaMenu() {
    QMenuBar* barra = BarraMenu();
    // The mnemonic is S because E belongs to the "&Esci" entry on the same bar.
    mnuEsercizio = barra->addMenu(QStringLiteral("E&sercizio"));
    mnuEsercizio->setObjectName(QStringLiteral("mnuEsercizio"));
    mnuApri = mnuEsercizio->addAction(QStringLiteral("carica esercizio"));
    mnuApri->setObjectName(QStringLiteral("mnuApri"));
    mnuApri->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    connect(mnuApri, &QAction::triggered, this, [this] { mnuApri_Click(); });
    mnuCrea = mnuEsercizio->addAction(QStringLiteral("crea esercizio"));
    mnuCrea->setObjectName(QStringLiteral("mnuCrea"));
    mnuCrea->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    connect(mnuCrea, &QAction::triggered, this, [this] { mnuCrea_Click(); });
    // An action placed straight on the bar: choosing it triggers the handler at once, with no menu
    // to open.
    mnuEsci = barra->addAction(QStringLiteral("&Esci"));
    mnuEsci->setObjectName(QStringLiteral("mnuEsci"));
    connect(mnuEsci, &QAction::triggered, this, [this] { mnuEsci_Click(); });
}
