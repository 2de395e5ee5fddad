#include "exercises/reading/Form3.h"

#include "core/Cartelle.h"
#include "core/Pausa.h"
#include "core/Stato.h"
#include "core/Titolo.h"
#include "core/Unita.h"
#include "exercises/FileEsercizio.h"
#include "platform/text/Sillabe.h"
#include "records/Report.h"
#include "ui/Colori.h"
#include "ui/CommDlgs.h"
#include "ui/Navigatore.h"
#include "ui/ProssimoPasso.h"
#include "ui/Salvataggio.h"
#include "ui/clsResize.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTimer>
#include <algorithm>

namespace {

// Design size of the screen's inner area, in layout units.
constexpr double LarghezzaDesign = 9285;
constexpr double AltezzaDesign = 7020;

// Where the highlight stands before its first placement.
const QRectF Shape1Design(0, 0, 1215, 615);

// The measuring label's design font size.
constexpr double PuntiMisura = 14.25;
// No font grows past this while the instruction is fitted, whatever the button's width.
constexpr double PuntiMassimi = 1000;

void ColoreTesto(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    w->setPalette(p);
}

void ColoreSfondoDi(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QFont FontProfilo(const ProfiloUtente& profilo) {
    QFont f(profilo.NomeFont);
    f.setPointSize(std::max<int>(1, profilo.DimensioneFont));
    return f;
}

} // namespace

Rettangolo::Rettangolo(QWidget* contenitore) : QWidget(contenitore) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Rettangolo::setBorderColor(const QColor& c) {
    colore_ = c;
    update();
}

void Rettangolo::setBorderWidth(int w) {
    spessore_ = w;
    update();
}

void Rettangolo::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const double w = std::max(1, spessore_);
    QPen penna(colore_, w);
    penna.setJoinStyle(Qt::MiterJoin);
    p.setPen(penna);
    p.setBrush(Qt::NoBrush);
    // The border lies inside the shape's bounds.
    p.drawRect(QRectF(w / 2, w / 2, width() - w, height() - w));
}

void BottoneIstruzione::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionButton opzioni;
    initStyleOption(&opzioni);
    opzioni.text.clear();
    opzioni.icon = QIcon();
    p.drawControl(QStyle::CE_PushButton, opzioni);
    p.setFont(font());
    p.setPen(palette().color(QPalette::ButtonText));
    p.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, text());
}

QString Form3::Istruzione() {
    return QString::fromUtf8(
        "Leggi bene senza fare errori, il più velocemente possibile: ogni volta che non vedi "
        "scorrere l'evidenziatura rileggi poiché il trainer ti sta avvertendo che hai letto "
        "male.");
}

Form3::Form3(StatoApplicazione& s)
    : Schermo(s, LarghezzaDesign, AltezzaDesign), merlino_(s, this),
      motore_({s.ProfiloUtente, s.EserciziEseguiti, s.servizi.orologio}, *this) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Lettura mirata"));
    setAccessibleName(QStringLiteral("Lettura mirata"));
    QWidget* area = Area();

    Frame1 = new QFrame(area);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setAccessibleName(QStringLiteral("Area di lettura"));
    Frame1->setFrameShape(QFrame::NoFrame);
    Frame1->setFocusPolicy(Qt::StrongFocus);
    PosizionaControllo(Frame1, 120, 240, 8895, 6015);

    // Label 0 and the highlight are placed by the screen itself at every layout, so they take
    // no part in the proportional layout.
    // Labels out of view wait in a hidden holder inside the text area: Qt walks every child of
    // a widget at each paint, so the area keeps only the labels the pupil can see.
    riserva_ = new QWidget(Frame1);
    riserva_->setObjectName(QStringLiteral("RiservaEtichette"));
    riserva_->hide();
    NuovaEtichetta(0);
    Shape1 = new Rettangolo(Frame1);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setAccessibleName(QStringLiteral("Evidenziatura"));
    GeometriaShape1 = Shape1Design;
    Shape1->setGeometry(
        Unita::RettangoloPx(Shape1Design.x(), Shape1Design.y(), Shape1Design.width(), Shape1Design.height()));
    Shape1->hide();
    // No text until one is loaded and started.
    Frame1->hide();

    Command1 = new BottoneIstruzione(area);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAccessibleName(QStringLiteral("Inizia la lettura"));
    PosizionaControllo(Command1, 600, 2640, 7695, 2055);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

    LabelDimensionaFont = new QLabel(area);
    LabelDimensionaFont->setObjectName(QStringLiteral("LabelDimensionaFont"));
    QFont misura(QStringLiteral("Arial"));
    misura.setPointSizeF(PuntiMisura);
    LabelDimensionaFont->setFont(misura);
    LabelDimensionaFont->hide();

    Label1 = new QLabel(area);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFrameShape(QFrame::Box);
    ColoreSfondoDi(Label1, Qt::white);
    ColoreTesto(Label1, Qt::black);
    PosizionaControllo(Label1, 0, 6600, 9285, 420);

    // The right and wrong pictures and the points of the recognition exercises; this exercise
    // never changes them.
    ComandoIconaNo = new QLabel(area);
    ComandoIconaNo->setObjectName(QStringLiteral("ComandoIconaNo"));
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

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });

    // The authoring frame.
    Frame2 = new QGroupBox(QStringLiteral("Crea esercizio"), area);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setAccessibleName(QStringLiteral("Crea esercizio"));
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
    Text4->setTabChangesFocus(true);
    PosizionaControllo(Text4, 240, 840, 8760, 3000);
    Label7->setBuddy(Text4);
    // The "#" put in for the teacher: between the words, or between the syllables.
    CommandDividiParole = new QPushButton(QStringLiteral("Dividi in parole"), Frame2);
    CommandDividiParole->setObjectName(QStringLiteral("CommandDividiParole"));
    CommandDividiParole->setAccessibleName(QStringLiteral("Dividi in parole"));
    PosizionaControllo(CommandDividiParole, 240, 3960, 3000, 600);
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
    Frame2->hide();

    QMenuBar* barra = BarraMenu();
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
    mnuEsci = barra->addAction(QStringLiteral("&Esci"));
    mnuEsci->setObjectName(QStringLiteral("mnuEsci"));
    connect(mnuEsci, &QAction::triggered, this, [this] { mnuEsci_Click(); });

    // Load: layout object, assistant, background; no start button until a text is loaded.
    PreparaLayout();
    Scelte = new ProssimoPasso(area);
    BottoneCarica = Scelte->Aggiungi(QStringLiteral("BottoneCarica"), QStringLiteral("Carica un esercizio"),
                                     [this] { mnuApri_Click(); });
    BottoneCrea = Scelte->Aggiungi(QStringLiteral("BottoneCrea"), QStringLiteral("Crea un esercizio"),
                                   [this] { mnuCrea_Click(); });
    BottoneRipeti = Scelte->Aggiungi(QStringLiteral("BottoneRipeti"), QStringLiteral("Ripeti"),
                                     [this] { Ripeti_Click(); });
    Scelte->Mostra(BottoneRipeti, false);
    merlino_.CaricaMerlino();
    ImpostaSfondo(Colori::DaBGR(stato.ProfiloUtente.ColoreSfondo));
    Command1->hide();
    RiempiBarra();
}

Form3::~Form3() = default;

QLabel* Form3::NuovaEtichetta(int indice) {
    auto* l = new QLabel(riserva_);
    l->setObjectName(QStringLiteral("Label2_%1").arg(indice));
    l->setTextFormat(Qt::PlainText);
    l->setProperty("Tag", 0);
    l->hide();
    Label2.append(l);
    Posti.emplace_back();
    return l;
}

double Form3::LarghezzaFrame1() const {
    return Unita::UnitaDaPxX(Frame1->width());
}

double Form3::AltezzaFrame1() const {
    return Unita::UnitaDaPxY(Frame1->height());
}

bool Form3::TestoMostrato() const {
    // The authoring frame covers the text: typing a blank there never moves the reading.
    return motore_.TestoMostrato() && Frame2->isHidden();
}

void Form3::ControlliRidimensionati() {
    LiberaDalPersonaggio({Command1});
}

void Form3::Attiva() {
    OccupaSchermo();
    merlino_.ImpostaMerlino();
    Frame1->hide();
    motore_.Azzera();
}

void Form3::Scarica() {
    scaricato_ = true;
    Timer1->stop();
    merlino_.ChiudiMerlino();
}

void Form3::PreparaEsercizio() {
    const QString istruzione = Istruzione();
    Command1->setText(istruzione);
    Command1->setAccessibleDescription(istruzione);
    LabelDimensionaFont->setText(u' ' + istruzione + u' ');
    // Fitted with the pupil's spacing, which grows with the size.
    const OpzioniPresentazione& spazi = stato.ProfiloUtente.Presentazione;
    QFont f = LabelDimensionaFont->font();
    f.setFamily(stato.ProfiloUtente.NomeFont);
    LabelDimensionaFont->setFont(Opzioni::ConSpaziatura(f, spazi));
    while (LabelDimensionaFont->sizeHint().width() < Command1->width() && f.pointSizeF() < PuntiMassimi) {
        f.setPointSizeF(f.pointSizeF() + 1);
        LabelDimensionaFont->setFont(Opzioni::ConSpaziatura(f, spazi));
    }
    QFont bottone = Command1->font();
    bottone.setFamily(stato.ProfiloUtente.NomeFont);
    bottone.setPointSizeF(f.pointSizeF());
    Command1->setFont(Opzioni::ConSpaziatura(bottone, spazi));
    merlino_.DiciIstruzione(istruzione);
    Scelte->hide();
    Command1->show();
    Command1->raise();
    FuocoSulPrimo();
}

void Form3::CentraLabel() {
    const ProfiloUtente& p = stato.ProfiloUtente;
    ColoreSfondoDi(Frame1, Colori::DaBGR(p.ColoreSfondo));
    Shape1->hide();
    Shape1->setBorderColor(Colori::DaBGR(p.ColoreRettangolo));
    Shape1->setBorderWidth(p.SpessoreRettangolo);
    RigheScorse = 0;

    const QFont font = Opzioni::ConSpaziatura(FontProfilo(p), p.Presentazione);
    const QColor colore = Colori::DaBGR(p.ColoreFont);
    for (QLabel* l : std::as_const(Label2)) {
        l->hide();
        l->setFrameShape(QFrame::NoFrame);
        l->setAutoFillBackground(false);
        l->clear();
        l->setFont(font);
        ColoreTesto(l, colore);
    }
    const int ultimo = Testo.UltimoGruppo;
    for (int i = 0; i <= ultimo && i < Label2.size(); ++i) {
        QLabel* l = Label2[i];
        l->setText(Lettura::Didascalia(Testo.Gruppi[i], p.TipoCarattere));
        l->adjustSize();
        Posti[i].width = Unita::UnitaDaPxX(l->width());
        Posti[i].height = Unita::UnitaDaPxY(l->height());
    }
    Lettura::Impagina(Posti, ultimo, LarghezzaFrame1());
    // Every label is put in its place; only the lines that fall inside the area are shown, the
    // others would be cut off whole. A long text then costs no more to show than a short one.
    for (int i = 0; i < Label2.size(); ++i)
        ApplicaPosto(i);
    Shape1->raise();

    Frame1->show();
    Frame1->raise();
    if (Frame2->isVisible())
        Frame2->raise();
    else
        Frame1->setFocus();
}

bool Form3::InVista(int i) const {
    const Lettura::Etichetta& e = Posti[i];
    return Lettura::Mostrata(e, RigheScorse) &&
           (Lettura::TopMostrato(e, RigheScorse) < AltezzaFrame1() || e.riga == RigaInLettura());
}

int Form3::RigaInLettura() const {
    const int i = motore_.GruppoCorrente();
    return motore_.InCorso() && i >= 0 && i < static_cast<int>(Posti.size()) ? Posti[i].riga : -1;
}

void Form3::ApplicaPosto(int i) {
    QLabel* l = Label2[i];
    const Lettura::Etichetta& e = Posti[i];
    l->setProperty("Tag", e.riga);
    l->move(static_cast<int>(std::lround(Unita::PxDaUnitaX(e.left))),
            static_cast<int>(std::lround(Unita::PxDaUnitaY(Lettura::TopMostrato(e, RigheScorse)))));
    const bool inVista = InVista(i);
    QWidget* posto = inVista ? static_cast<QWidget*>(Frame1) : riserva_;
    if (l->parentWidget() != posto) {
        l->setParent(posto);
        // Under the highlight, whose border stands around the label.
        if (inVista) l->stackUnder(Shape1);
    }
    l->setVisible(inVista);
}

void Form3::RiposizionaEtichette() {
    if (!Lettura::Scorri(Posti, motore_.GruppoCorrente(), RigheScorse, AltezzaFrame1(),
                         GeometriaShape1.height()))
        return;
    // Only what moves is moved: the line that scrolled away is hidden, the lines in the area
    // move up and the one that comes into view is shown; the rest of the text stays as it is.
    const int ultimo = std::min<int>(Testo.UltimoGruppo, static_cast<int>(Posti.size()) - 1);
    for (int i = Lettura::PrimaDellaRiga(Posti, ultimo, RigheScorse - 1); i <= ultimo; ++i) {
        const bool eraMostrata = Label2[i]->isVisible();
        ApplicaPosto(i);
        if (!eraMostrata && !Label2[i]->isVisible() && Posti[i].riga >= RigheScorse) break;
    }
}

void Form3::PosizionaEvidenziatura() {
    const int i = motore_.GruppoCorrente();
    if (i < 0 || i >= static_cast<int>(Posti.size())) return;
    if (!Label2[i]->isVisible()) ApplicaPosto(i);
    GeometriaShape1 = Lettura::Evidenziatura(Posti[i], RigheScorse, Shape1->BorderWidth());
    Shape1->setGeometry(Unita::RettangoloPx(GeometriaShape1.x(), GeometriaShape1.y(), GeometriaShape1.width(),
                                            GeometriaShape1.height()));
}

void Form3::RiempiBarra() {
    Label1->setText(motore_.TestoBarra());
}

void Form3::Command1_Click() {
    if (avvioInAttesa_) return;
    avvioInAttesa_ = true;
    const unsigned generazione = generazione_;
    QPointer<Form3> io(this);
    merlino_.FermaMerlino();
    Command1->hide();
    const std::shared_ptr<Orologio> orologio = stato.servizi.orologio;
    Pausa(2.0, *orologio);
    // Menu commands are handled during the pause: after leaving or loading another text the
    // rest of this start no longer applies.
    if (!io || scaricato_ || generazione != generazione_) return;
    avvioInAttesa_ = false;

    CentraLabel();
    motore_.Avvia(Testo);
}

void Form3::Timer1_Timer() {
    motore_.Tick();
}

void Form3::Form_KeyUp(int codiceTasto, std::optional<double> rilasciato) {
    if (codiceTasto != MotoreLettura::TastoSpazio || !TestoMostrato()) return;
    motore_.Tasto(codiceTasto, rilasciato);
}

void Form3::MostraBarra(const QString& testo) {
    Label1->setText(testo);
}

void Form3::ImpostaTimer(bool attivo) {
    if (attivo)
        Timer1->start();
    else
        Timer1->stop();
}

void Form3::Evidenzia(int, bool primo) {
    if (primo)
        Shape1->show();
    else
        RiposizionaEtichette();
    PosizionaEvidenziatura();
}

void Form3::LetturaFinita() {
    Frame1->hide();
    merlino_.FaiComplimenti();
    Scelte->Mostra(BottoneRipeti, true);
    if (Frame2->isVisible()) Frame2->raise();
}

void Form3::LetturaInterrotta() {
    Frame1->hide();
    Shape1->hide();
}

bool Form3::eventFilter(QObject* oggetto, QEvent* evento) {
    const QEvent::Type tipo = evento->type();
    if ((tipo == QEvent::KeyPress || tipo == QEvent::KeyRelease) && oggetto->isWidgetType() &&
        static_cast<QWidget*>(oggetto)->window() == this) {
        auto* tasto = static_cast<QKeyEvent*>(evento);
        // While the text is shown the space bar belongs to the reading alone: no control
        // reacts to it. Held down, it advances once, on release.
        if (tasto->key() == Qt::Key_Space && TestoMostrato()) {
            if (tipo == QEvent::KeyRelease && !tasto->isAutoRepeat())
                Form_KeyUp(MotoreLettura::TastoSpazio,
                           stato.servizi.orologio->SecondiEvento(tasto->timestamp()));
            return true;
        }
    }
    return Schermo::eventFilter(oggetto, evento);
}

void Form3::ChiudiLetturaInCorso() {
    // A reading that goes on ends unfinished: its row keeps "no" and "0".
    motore_.Interrompi();
    // A start waiting in its pause is called off.
    avvioInAttesa_ = false;
    ++generazione_;
}

void Form3::mnuApri_Click() {
    const QString percorso = ScegliFile(stato, this, QStringLiteral("Open"), QString(), FiltriEsercizio(3),
                                        Cartelle::CartellaEsercizi(3), QStringLiteral("es3"));
    if (percorso.isEmpty()) return;
    CaricaTesto(percorso, stato.NomeFileScelto);
}

void Form3::CaricaTesto(const QString& percorso, const QString& nomeEsercizio) {
    try {
        bool troppoLungo = false;
        const QString riga = Lettura::LeggiPrimaRiga(percorso, &troppoLungo);
        // Longer than the screen presents: refused, and the text loaded before stays.
        if (troppoLungo || Lettura::TroppiGruppi(riga)) {
            stato.servizi.messaggi->Avviso(this, MsgTestoTroppoLungo());
            return;
        }
        ChiudiLetturaInCorso();
        // The text is ready to read: the authoring frame no longer covers its start button.
        Frame2->hide();
        Lettura::DividiInGruppi(riga, Testo);
        while (Label2.size() <= Testo.UltimoGruppo)
            NuovaEtichetta(static_cast<int>(Label2.size()));
    } catch (const std::bad_alloc&) {
        Lettura::DividiInGruppi(QString(), Testo);
        stato.servizi.messaggi->Avviso(
            this, QStringLiteral("Non c'è abbastanza memoria per caricare questo testo."));
    }
    RiempiBarra();
    PreparaEsercizio();
    Testo.NomeEsercizio = nomeEsercizio;
}

QString Form3::MsgTestoTroppoLungo() {
    const QLocale italiano(QLocale::Italian);
    return QStringLiteral("Questo testo è troppo lungo: un testo da leggere può avere al massimo %1 gruppi, "
                          "in un file di al massimo 1 MB.")
        .arg(italiano.toString(FileEsercizio::MassimoGruppi));
}

void Form3::Ripeti_Click() {
    RiempiBarra();
    PreparaEsercizio();
}

void Form3::Dividi(bool sillabe) {
    const QString testo = Text4->toPlainText();
    QString diviso;
    if (!sillabe) {
        diviso = Lettura::DividiInParole(testo);
    } else {
        const Lettura::Sillabatore& sillabatore = Lettura::Sillabatore::Italiano(stato.CartellaProgramma);
        if (!sillabatore.Pronto()) {
            stato.servizi.messaggi->Avviso(
                this, QStringLiteral("Per dividere in sillabe serve il dizionario italiano di sillabazione "
                                     "(hyph_it_IT.dic, pacchetto hyphen-it), che non è installato."));
            return;
        }
        diviso = Lettura::DividiInSillabe(testo, sillabatore);
    }
    if (diviso == testo) return;
    // Through the cursor, so that Ctrl+Z gives the teacher's own text back.
    QTextCursor cursore(Text4->document());
    cursore.select(QTextCursor::Document);
    cursore.insertText(diviso);
    Text4->setFocus();
}

void Form3::mnuCrea_Click() {
    Frame2->setGeometry(0, 0, Area()->width(), Area()->height());
    Frame2->raise();
    Frame2->show();
    Text4->setFocus();
}

void Form3::Command4_Click() {
    Frame2->hide();
    FuocoSulPrimo();
}

bool Form3::Esc() {
    if (!Frame2->isVisible()) return false;
    Command4_Click();
    return true;
}

QWidget* Form3::FrameAperto() const {
    return Frame2->isVisible() ? Frame2 : nullptr;
}

QWidget* Form3::PrimoControllo() const {
    if (Command1->isVisible()) return Command1;
    return motore_.TestoMostrato() ? Frame1 : nullptr;
}

void Form3::Command3_Click() {
    const Lettura::EsitoSalvataggio esito = Lettura::SalvaTesto(Text5->text(), Text4->toPlainText());
    stato.servizi.messaggi->Avviso(this, Lettura::MessaggioSalvataggio(esito));
}

// Closed from the window system: "Esci", with its question and the runs saved on Yes.
void Form3::ChiusuraRichiesta() {
    mnuEsci_Click();
}

void Form3::mnuEsci_Click() {
    const bool attivo = Timer1->isActive();
    Timer1->stop();
    if (stato.servizi.messaggi->Domanda(this, stato.MessaggioUscita, TitoloEsercizi())) {
        stato.navigatore().Mostra(Schermata::Menu);
        if (stato.ProfiloUtente.SalvaUtente) Salvataggio::SalvaReport(stato, this);
        close();
        return;
    }
    if (attivo) Timer1->start();
}
