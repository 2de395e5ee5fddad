#include "exercises/recognition/SchermoRiconoscimento.h"

#include "core/Cartelle.h"
#include "core/Pausa.h"
#include "core/Stato.h"
#include "core/Unita.h"
#include "exercises/FileEsercizio.h"
#include "exercises/recognition/ControlliRiconoscimento.h"
#include "feedback/Merlino.h"
#include "feedback/ModuloColoriSuoni.h"
#include "platform/display/Presentazione.h"
#include "platform/text/File.h"
#include "records/Report.h"
#include "ui/AdattaTesto.h"
#include "ui/Colori.h"
#include "ui/CommDlgs.h"
#include "ui/Navigatore.h"
#include "ui/ProssimoPasso.h"
#include "ui/Salvataggio.h"
#include "ui/clsResize.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <cmath>

const QString SchermoRiconoscimento::MsgNomeFile = QStringLiteral("Indica con quale nome salvare il file");
const QString SchermoRiconoscimento::MsgLettere = QStringLiteral("Devi indicarmi quali lettere utilizzare");
const QString SchermoRiconoscimento::MsgEsiste = QStringLiteral("Un file con questo nome esiste già");
const QString SchermoRiconoscimento::MsgSalvato = QStringLiteral("File salvato correttamente.");
const QString SchermoRiconoscimento::MsgProblemi = QStringLiteral("Problemi nel salvataggio del file.");
const QString SchermoRiconoscimento::MsgErroreFile = QStringLiteral("errore nel file");
const QString SchermoRiconoscimento::MsgMemoria =
    QStringLiteral("Non c'è abbastanza memoria per caricare questo esercizio.");

namespace {

const QString TitoloEsercizi = QStringLiteral("Esercizi per la lumetra");
// The authoring frame's stimuli box holds at most this many characters, a line break counting
// as the two characters it takes in the file.
constexpr int MassimoStimoli = 99;

QFont Carattere(const QString& nome, double punti, bool grassetto = false) {
    QFont f(nome);
    f.setPointSizeF(punti);
    f.setBold(grassetto);
    return f;
}

QLabel* NuovaEtichetta(QWidget* contenitore, const QString& nome, const QString& testo) {
    auto* l = new QLabel(testo, contenitore);
    l->setObjectName(nome);
    l->setWordWrap(true);
    l->setFont(Carattere(QStringLiteral("Arial"), 14, true));
    return l;
}

QLineEdit* NuovaCasella(QWidget* contenitore, const QString& nome, const QString& accessibile, int massimo) {
    auto* t = new QLineEdit(contenitore);
    t->setObjectName(nome);
    t->setAccessibleName(accessibile);
    t->setMaxLength(massimo);
    return t;
}

QPushButton* NuovoPulsante(QWidget* contenitore, const QString& nome, const QString& testo) {
    auto* b = new QPushButton(testo, contenitore);
    b->setObjectName(nome);
    b->setAccessibleName(testo);
    b->setFont(Carattere(QStringLiteral("Arial"), 14, true));
    return b;
}

int LunghezzaNelFile(const QString& testo) {
    return static_cast<int>(FileEsercizio::RigheCrLf(testo).size());
}

} // namespace

SchermoRiconoscimento::SchermoRiconoscimento(StatoApplicazione& s, const VarianteRiconoscimento& variante)
    : Schermo(s, 9285, 7020), variante_(variante) {
    VistaRiconoscimento& vista = *this;
    motore_ = std::make_unique<MotoreRiconoscimento>(
        variante_,
        MotoreRiconoscimento::Ingressi{stato.ProfiloUtente, stato.EserciziEseguiti, stato.servizi.orologio},
        vista);
    // The menu bar first: it keeps the system's colours, not the design background below.
    CreaMenu();
    // Background of the design, until the profile's colour is taken below.
    ImpostaSfondo(Colori::DaBGR(0x00FFFF00));
    CreaControlli();
    PreparaLayout();
    CreaScelte();
    merlino_ = std::make_unique<::Merlino>(stato, this);
    merlino_->CaricaMerlino();
    ImpostaSfondo(Colori::DaBGR(stato.ProfiloUtente.ColoreSfondo));
    Command1->hide();
}

SchermoRiconoscimento::~SchermoRiconoscimento() = default;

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
    mnuCrea->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    mnuInterrompi = barra->addAction(QStringLiteral("&Interrompi"));
    mnuInterrompi->setObjectName(QStringLiteral("mnuInterrompi"));
    mnuRiavvia = barra->addAction(QStringLiteral("&Riavvia"));
    mnuRiavvia->setObjectName(QStringLiteral("mnuRiavvia"));
    mnuRiavvia->setVisible(false);
    mnuEsci = barra->addAction(QStringLiteral("&Esci"));
    mnuEsci->setObjectName(QStringLiteral("mnuEsci"));
    // The shortcuts work wherever the focus is in this screen.
    for (QAction* a : {mnuApri, mnuCasuale, mnuCrea}) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
    connect(mnuApri, &QAction::triggered, this, [this] { mnuApri_Click(); });
    connect(mnuCasuale, &QAction::triggered, this, [this] { mnuCasuale_Click(); });
    connect(mnuCrea, &QAction::triggered, this, [this] { mnuCrea_Click(); });
    connect(mnuInterrompi, &QAction::triggered, this, [this] { mnuInterrompi_Click(); });
    connect(mnuRiavvia, &QAction::triggered, this, [this] { mnuRiavvia_Click(); });
    connect(mnuEsci, &QAction::triggered, this, [this] { mnuEsci_Click(); });
}

void SchermoRiconoscimento::CreaControlli() {
    QWidget* area = Area();

    // Placed by CentraLabel only: its size follows its text.
    Label2 = new QLabel(area);
    Label2->setObjectName(QStringLiteral("Label2"));
    // The labels' accessible names follow their texts, so a screen reader (and the end-to-end
    // tests) read the letter, the status line and the points that are shown.
    Label2->setAccessibleDescription(QStringLiteral("stimolo"));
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
    Label1->setAutoFillBackground(true);
    QPalette bianco = Label1->palette();
    bianco.setColor(QPalette::Window, Qt::white);
    bianco.setColor(QPalette::WindowText, Qt::black);
    Label1->setPalette(bianco);
    Label1->setFrameShape(QFrame::Box);
    Label1->setFont(Carattere(QStringLiteral("Arial"), 12, true));
    PosizionaControllo(Label1, 0, 6705, 9285, 315);

    EtichettaPunti = new QLabel(QStringLiteral("0"), area);
    EtichettaPunti->setObjectName(QStringLiteral("EtichettaPunti"));
    EtichettaPunti->setAccessibleDescription(QStringLiteral("punti"));
    EtichettaPunti->setFont(Carattere(QStringLiteral("Arial"), 18, true));
    EtichettaPunti->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    EtichettaPunti->setAttribute(Qt::WA_TranslucentBackground);
    PosizionaControllo(EtichettaPunti, 6360, 360, 1560, 615);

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
    Timer1->setTimerType(Qt::PreciseTimer);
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
    Scelte->Mostra(BottoneRipeti, false);
}

void SchermoRiconoscimento::CreaFrame1() {
    Frame1 = new QGroupBox(QStringLiteral("Genera esercizio casualmente"), Area());
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFont(Carattere(QStringLiteral("Arial"), 14, true));
    Frame1->setAutoFillBackground(true);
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
    Label5 = NuovaEtichetta(Frame1, QStringLiteral("Label5"), variante_.label5);
    PosizionaControllo(Label5, 480, 2760, 7335, 495);
    HScroll1 = new QScrollBar(Qt::Horizontal, Frame1);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    HScroll1->setAccessibleName(variante_.label5);
    HScroll1->setRange(1, 4);
    HScroll1->setPageStep(1);
    HScroll1->setValue(1);
    // Reached by Tab and moved with the arrows, Page Up/Down, Home and End; a scroll bar's
    // keys run backwards unless told otherwise (Right would lower the value).
    HScroll1->setFocusPolicy(Qt::StrongFocus);
    HScroll1->setInvertedControls(false);
    PosizionaControllo(HScroll1, 480, 3360, 7335, 375);
    connect(HScroll1, &QScrollBar::valueChanged, this, [this] { HScroll1_Change(); });
    Command2 = NuovoPulsante(Frame1, QStringLiteral("Command2"), QStringLiteral("Conferma"));
    PosizionaControllo(Command2, 480, 4200, 2415, 735);
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    Command5 = NuovoPulsante(Frame1, QStringLiteral("Command5"), QStringLiteral("Chiudi"));
    PosizionaControllo(Command5, 3240, 4200, 2415, 735);
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    Frame1->hide();
}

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
    Text4->setTabChangesFocus(true);
    PosizionaControllo(Text4, 480, 2280, 8295, 1935);
    connect(Text4, &QPlainTextEdit::textChanged, this, [this] { Text4_Change(); });
    Label8 = NuovaEtichetta(Frame2, QStringLiteral("Label8"), QStringLiteral("Nome del file da salvare"));
    PosizionaControllo(Label8, 480, 4500, 3615, 495);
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

void SchermoRiconoscimento::Text4_Change() {
    const QString testo = Text4->toPlainText();
    if (LunghezzaNelFile(testo) <= MassimoStimoli) {
        testo4Valido_ = testo;
        return;
    }
    // Over the limit: the box keeps what it held before the change.
    QSignalBlocker blocco(Text4);
    Text4->setPlainText(testo4Valido_);
    Text4->moveCursor(QTextCursor::End);
}

// ---- Screen life -------------------------------------------------------------------------

void SchermoRiconoscimento::ControlliRidimensionati() {
    LiberaDalPersonaggio({Command1});
}

void SchermoRiconoscimento::Attiva() {
    OccupaSchermo();
    QPalette p = Label2->palette();
    p.setColor(QPalette::WindowText, Colori::DaBGR(stato.ProfiloUtente.ColoreFont));
    Label2->setPalette(p);
    mnuInterrompi->setVisible(false);
    merlino_->ImpostaMerlino();
    Label2->setFont(
        Opzioni::ConSpaziatura(Carattere(stato.ProfiloUtente.NomeFont, stato.ProfiloUtente.DimensioneFont),
                               stato.ProfiloUtente.Presentazione));
    motore_->AzzeraContatori();
    motore_->SospendiPerUscita(); // the timer off
    Timer1->setInterval(motore_->IntervalloTimer());
}

void SchermoRiconoscimento::Scarica() {
    motore_->Chiudi();
    Timer1->stop();
    prioritaCorsa_.reset();
    merlino_->ChiudiMerlino();
}

bool SchermoRiconoscimento::Esc() {
    QWidget* frame = FrameAperto();
    if (frame == Frame2)
        Command4_Click();
    else if (frame == Frame1)
        Command5_Click();
    return frame != nullptr;
}

QWidget* SchermoRiconoscimento::FrameAperto() const {
    if (ultimoFrame_ && ultimoFrame_->isVisible()) return ultimoFrame_;
    for (QGroupBox* f : {Frame2, Frame1})
        if (f->isVisible()) return f;
    return nullptr;
}

QWidget* SchermoRiconoscimento::PrimoControllo() const {
    return Command1->isVisible() ? Command1 : nullptr;
}

bool SchermoRiconoscimento::eventFilter(QObject* oggetto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(oggetto);
        QWidget* fuoco = QApplication::focusWidget();
        // A key event travels up from the focus widget to its parents: take it only once, at
        // the control it was meant for.
        if (w && w->window() == this && (w == fuoco || (!fuoco && w == this))) {
            auto* tasto = static_cast<QKeyEvent*>(evento);
            const QString testo = tasto->text();
            if (tasto->key() != Qt::Key_Tab && tasto->key() != Qt::Key_Backtab && !testo.isEmpty()) {
                // The press counts from the moment the window system saw it, not from when a
                // busy event loop came to deliver it.
                std::optional<double> premuto;
                if (auto orologio = stato.servizi.orologio)
                    premuto = orologio->SecondiEvento(tasto->timestamp());
                for (QChar c : testo)
                    KeyPress(c.unicode(), premuto);
            }
        }
    }
    return Schermo::eventFilter(oggetto, evento);
}

// ---- What the engine shows ---------------------------------------------------------------

void SchermoRiconoscimento::MostraStimolo(const QString& testo) {
    Label2->setText(testo);
    Label2->adjustSize();
    // A screen reader reads the stimulus shown; in the blank phase it says that none is.
    const QString nome = testo.trimmed().isEmpty() ? QStringLiteral("nessuno stimolo") : QString();
    if (Label2->accessibleName() != nome) Label2->setAccessibleName(nome);
}

void SchermoRiconoscimento::CentraLabel() {
    Label2->adjustSize();
    const QWidget* area = Area();
    const Angolo a =
        PosizioneCentrata(Unita::UnitaDaPxX(area->width()), Unita::UnitaDaPxY(area->height()),
                          Unita::UnitaDaPxX(Label2->width()), Unita::UnitaDaPxY(Label2->height()));
    Label2->move(static_cast<int>(std::lround(Unita::PxDaUnitaX(a.left))),
                 static_cast<int>(std::lround(Unita::PxDaUnitaY(a.top))));
}

void SchermoRiconoscimento::MostraIcona(bool giusta) {
    ComandoIconaSi->setVisible(giusta);
    ComandoIconaNo->setVisible(!giusta);
    iconaCambiata_ = true;
}

void SchermoRiconoscimento::Presenta() {
    // Only what changed is painted: where the stimulus was, where it is, and the icon.
    QRegion area(stimoloDisegnato_);
    area += Label2->geometry();
    if (iconaCambiata_) area += ComandoIconaSi->geometry() | ComandoIconaNo->geometry();
    stimoloDisegnato_ = Label2->geometry();
    iconaCambiata_ = false;
    qint64 istante;
    {
        Presentazione::PrioritaAlta priorita; // the server's answer wakes this thread at once
        if (scadenzaNs_) Presentazione::AttendiFino(scadenzaNs_);
        scadenzaNs_ = 0;
        istante = Presentazione::DipingiOra(Area(), area);
    }
    emit StimoloSulloSchermo(motore_->TestoStimolo, istante);
}

void SchermoRiconoscimento::MostraBarra(const QString& barra, const QString& punti) {
    Label1->setText(barra);
    EtichettaPunti->setText(punti);
    EtichettaPunti->setAccessibleName(QStringLiteral("Punti: ") + punti);
}

void SchermoRiconoscimento::AllaScadenza() {
    ++ticksDallOrigine_;
    const qint64 dovuto = origineNs_ + ticksDallOrigine_ * Timer1->interval() * qint64(1'000'000);
    const qint64 corsa = origineNs_;
    {
        Presentazione::PrioritaAlta priorita;
        Presentazione::AttendiFino(dovuto - MargineTastiNs);
    }
    // Keys typed while this tick waited are scored against the stimulus the pupil still sees.
    QPointer<SchermoRiconoscimento> vivo(this);
    QCoreApplication::processEvents();
    // Meanwhile the presentation may have been stopped, paused, restarted or the screen left.
    if (!vivo || !Timer1->isActive() || origineNs_ != corsa) return;
    // The change is prepared now and drawn at its time by Presenta.
    scadenzaNs_ = dovuto;
    Timer1_Timer();
    scadenzaNs_ = 0;
}

void SchermoRiconoscimento::ImpostaTimer(bool attivo) {
    if (attivo) {
        // Timer1 keeps its own schedule from this start (no drift); the ticks are due a little
        // after its firings.
        Timer1->start();
        origineNs_ = Presentazione::OraNs() + AnticipoTimerNs;
        ticksDallOrigine_ = 0;
        // While the presentation runs, the timer and the keys wake this thread at once.
        if (!prioritaCorsa_) prioritaCorsa_ = std::make_unique<Presentazione::PrioritaPresentazione>();
    } else {
        Timer1->stop();
        // Given back once the event loop runs again: the end of the run still draws its change.
        QTimer::singleShot(0, this, [this] {
            if (!Timer1->isActive()) prioritaCorsa_.reset();
        });
    }
}

void SchermoRiconoscimento::MostraInterrompi(bool visibile) {
    mnuInterrompi->setVisible(visibile);
}

void SchermoRiconoscimento::MostraRiavvia(bool visibile) {
    mnuRiavvia->setVisible(visibile);
}

void SchermoRiconoscimento::SuonaRisposta(bool giusta) {
    if (giusta)
        SuonoSi(stato);
    else
        SuonoNo(stato);
}

void SchermoRiconoscimento::Complimenti() {
    merlino_->FaiComplimenti();
    // Kept apart from the engine, which a failed load later leaves without stimuli.
    ultimaCorsa_ = DefinizioneLetta{motore_->Bersaglio, {}};
    for (int i = 1; i <= motore_->NumeroStimoli; ++i)
        ultimaCorsa_.Stimoli.append(motore_->Stimoli[static_cast<size_t>(i)]);
    ultimoNome_ = motore_->NomeEsercizio;
    // The run is over: what can come next is in sight, beneath any frame open now.
    Scelte->Mostra(BottoneRipeti, true);
    for (QGroupBox* frame : {Frame1, Frame2})
        if (frame->isVisible()) frame->raise();
}

// ---- The run -----------------------------------------------------------------------------

void SchermoRiconoscimento::PreparaEsercizio() {
    const QString istruzione = motore_->Istruzione();
    Command1->setText(istruzione);
    Command1->setAccessibleName(istruzione);
    // The measuring label keeps the size its last fitting reached.
    const QString misurato = u' ' + istruzione + u' ';
    LabelDimensionaFont->setText(misurato);
    // Fitted with the pupil's spacing, which grows with the size.
    const OpzioniPresentazione& spazi = stato.ProfiloUtente.Presentazione;
    QFont f = LabelDimensionaFont->font();
    f.setFamily(stato.ProfiloUtente.NomeFont);
    const int larghezza = Command1->width();
    while (QFontMetrics(Opzioni::ConSpaziatura(f, spazi)).horizontalAdvance(misurato) < larghezza &&
           f.pointSizeF() < 2048)
        f.setPointSizeF(f.pointSizeF() + 1);
    LabelDimensionaFont->setFont(Opzioni::ConSpaziatura(f, spazi));
    QFont fb = Command1->font();
    fb.setFamily(stato.ProfiloUtente.NomeFont);
    fb.setPointSizeF(f.pointSizeF());
    // Grown past the button's width the instruction takes two lines, which it must not pass.
    fb = AdattaTesto::Riduci(Opzioni::ConSpaziatura(fb, spazi), istruzione, Command1->AreaTesto().size(), 2);
    Command1->setFont(fb);
    merlino_->DiciIstruzione(motore_->IstruzioneDetta());
    Nascondi(Scelte);
    Command1->show();
    // Ready: Space or Enter starts the run (the first field instead while a frame is open).
    FuocoSulPrimo();
}

void SchermoRiconoscimento::Command1_Click() {
    if (motore_->fase() != MotoreRiconoscimento::Fase::Pronto) return;
    merlino_->FermaMerlino();
    Nascondi(Command1);
    motore_->IniziaAvvio();
    QPointer<SchermoRiconoscimento> vivo(this);
    if (auto orologio = stato.servizi.orologio) Pausa(2, *orologio);
    // The screen may have been left during the pause, or a new definition set.
    if (!vivo) return;
    motore_->Avvia();
}

void SchermoRiconoscimento::Timer1_Timer() {
    motore_->Tick();
}

void SchermoRiconoscimento::KeyPress(char16_t codice, std::optional<double> premuto) {
    motore_->Tasto(codice, premuto);
}

void SchermoRiconoscimento::mnuInterrompi_Click() {
    motore_->Interrompi();
}

void SchermoRiconoscimento::mnuRiavvia_Click() {
    motore_->Riavvia();
}

// Closed from the window system: "Esci", with its question and the runs saved on Yes.
void SchermoRiconoscimento::ChiusuraRichiesta() {
    mnuEsci_Click();
}

void SchermoRiconoscimento::mnuEsci_Click() {
    const bool eraAttivo = motore_->SospendiPerUscita();
    QPointer<SchermoRiconoscimento> vivo(this);
    const bool si = stato.servizi.messaggi &&
                    stato.servizi.messaggi->Domanda(this, stato.MessaggioUscita, TitoloEsercizi);
    if (!vivo) return;
    if (!si) {
        motore_->RiprendiDopoUscita(eraAttivo);
        return;
    }
    stato.navigatore().Mostra(Schermata::Menu);
    if (stato.ProfiloUtente.SalvaUtente) Salvataggio::SalvaReport(stato, this);
    close();
}

// ---- Definitions -------------------------------------------------------------------------

void SchermoRiconoscimento::MostraFrame(QGroupBox* frame) {
    const QWidget* area = Area();
    PosizionaControllo(frame, 0, 0, Unita::UnitaDaPxX(area->width()), Unita::UnitaDaPxY(area->height()));
    frame->raise();
    frame->show();
    ultimoFrame_ = frame;
    FuocoSulPrimo();
}

void SchermoRiconoscimento::Nascondi(QWidget* controllo) {
    controllo->hide();
    // Qt leaves the focus on a hidden control when no visible one can take it; a space typed
    // then would still press that button (a hidden "Conferma" would draw a new exercise).
    // The window's own focus child counts also while another window (the assistant's, a
    // message box) is active: the hidden control would get the keys back on activation.
    const QWidget* fuoco = focusWidget();
    if (fuoco && fuoco != this && !fuoco->isVisible()) FuocoSulPrimo();
}

void SchermoRiconoscimento::NuovaDefinizione(const DefinizioneLetta& definizione, const QString& nome) {
    motore_->ImpostaDefinizione(definizione, nome);
    PreparaEsercizio();
}

void SchermoRiconoscimento::mnuCasuale_Click() {
    MostraFrame(Frame1);
    HScroll1_Change();
}

void SchermoRiconoscimento::HScroll1_Change() {
    Label5->setText(variante_.label5 + QStringLiteral(" = ") + QString::number(HScroll1->value() * 10));
}

void SchermoRiconoscimento::Command2_Click() {
    const QString primo = Text1->text(), secondo = Text2->text();
    if (FileEsercizio::Vuoto(primo) || FileEsercizio::Vuoto(secondo)) {
        stato.servizi.messaggi->Avviso(this, variante_.mancanoElementi);
        return;
    }
    const int numero = HScroll1->value() * 10;
    DefinizioneLetta d;
    d.Bersaglio = primo;
    if (stato.servizi.casuale) d.Stimoli = GeneraStimoli(primo, secondo, numero, *stato.servizi.casuale);
    Nascondi(Frame1);
    NuovaDefinizione(d, QStringLiteral("Casuale - ") + primo + u' ' + secondo);
}

void SchermoRiconoscimento::Command5_Click() {
    Nascondi(Frame1);
}

void SchermoRiconoscimento::mnuCrea_Click() {
    MostraFrame(Frame2);
}

QString SchermoRiconoscimento::Percorso(const QString& nome) const {
    return Cartelle::CartellaEsercizi(variante_.tipo) + nome + QStringLiteral(".es") +
           QString::number(variante_.tipo);
}

void SchermoRiconoscimento::Command3_Click() {
    Messaggi& m = *stato.servizi.messaggi;
    const QString nome = Text5->text();
    if (nome.isEmpty()) {
        m.Avviso(this, MsgNomeFile);
        return;
    }
    if (FileEsercizio::Vuoto(Text3->text()) || FileEsercizio::Vuoto(Text4->toPlainText())) {
        m.Avviso(this, MsgLettere);
        return;
    }
    // A name that would lead outside the exercise folder, or that the file system of the
    // original platform cannot hold, is never used.
    if (!File::NomeFileSicuro(nome)) {
        m.Avviso(this, MsgProblemi);
        return;
    }
    const QString percorso = Percorso(nome);
    if (Cartelle::EsisteFile(percorso)) {
        m.Avviso(this, MsgEsiste);
        return;
    }
    const std::optional<QByteArray> contenuto = variante_.componi(Text3->text(), Text4->toPlainText());
    if (!contenuto || !File::ScriviIntero(File::TrovaSenzaCaso(percorso), *contenuto)) {
        m.Avviso(this, MsgProblemi);
        return;
    }
    m.Avviso(this, MsgSalvato);
}

void SchermoRiconoscimento::Command4_Click() {
    Nascondi(Frame2);
}

void SchermoRiconoscimento::Ripeti_Click() {
    NuovaDefinizione(ultimaCorsa_, ultimoNome_);
}

void SchermoRiconoscimento::mnuApri_Click() {
    const QString estensione = QStringLiteral("es") + QString::number(variante_.tipo);
    const QString percorso =
        ScegliFile(stato, this, QStringLiteral("Open"), QString(), FiltriEsercizio(variante_.tipo),
                   Cartelle::CartellaEsercizi(variante_.tipo), estensione);
    if (percorso.isEmpty()) return;
    const QString nome = stato.NomeFileScelto;
    std::optional<DefinizioneLetta> d;
    try {
        QByteArray contenuto;
        const FileEsercizio::EsitoLettura esito =
            variante_.soloPrimaRiga
                ? FileEsercizio::LeggiPrimaRiga(percorso, variante_.massimoByte, contenuto)
                : FileEsercizio::LeggiIntero(percorso, variante_.massimoByte, contenuto);
        if (esito == FileEsercizio::EsitoLettura::Letto) d = variante_.leggi(contenuto);
        // Too long for the screen: refused, and the exercise loaded before stays as it was.
        if (esito == FileEsercizio::EsitoLettura::TroppoGrande ||
            (d && d->Stimoli.size() > FileEsercizio::MassimoStimoli)) {
            stato.servizi.messaggi->Avviso(this, variante_.troppoGrande);
            return;
        }
    } catch (const std::bad_alloc&) {
        stato.servizi.messaggi->Avviso(this, MsgMemoria);
        return;
    }
    motore_->FermaPresentazione();
    motore_->NumeroStimoli = 0;
    if (!d) {
        stato.servizi.messaggi->Avviso(this, MsgErroreFile);
        return;
    }
    // The exercise is ready: no frame stays over its start button.
    Nascondi(Frame1);
    Nascondi(Frame2);
    NuovaDefinizione(*d, nome);
}
