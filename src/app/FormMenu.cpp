/*
 * Runs the main menu: choice of user, the exercises, the other screens and the help documents.
 * Attiva starts Timer1, whose handler lists the users and selects the current one; that selection
 * fires Combo1_Click, which saves the outgoing profile and loads the chosen one, and only then are
 * the fonts fitted with the loaded settings. Buttons and menu entries that change screen go
 * through Apri. Help documents open in a viewer laid over the controls, which a click, Esc or a
 * close request hides again.
 */
#include "app/FormMenu.h"

#include "core/Cartelle.h"
#include "core/Stato.h"
#include "core/Titolo.h"
#include "core/Unita.h"
#include "core/Uscita.h"
#include "feedback/ModuloColoriSuoni.h"
#include "platform/rtf/LettoreRtf.h"
#include "platform/text/File.h"
#include "ui/AdattaTesto.h"
#include "ui/Colori.h"
#include "ui/Salvataggio.h"
#include "ui/clsResize.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTimer>
#include <algorithm>

VisoreRtf::VisoreRtf(QWidget* genitore) : QTextEdit(genitore) {
    setReadOnly(true);
    // Set after setReadOnly, which resets the interaction flags. These allow selecting text and
    // following links with mouse or keyboard.
    setTextInteractionFlags(Qt::TextBrowserInteraction);
    // Tab leaves the document instead of being a character of it.
    setTabChangesFocus(true);
}

void VisoreRtf::mouseReleaseEvent(QMouseEvent* e) {
    // The base class finishes its own handling first, since the slot behind Click may hide this
    // widget. Other buttons emit nothing, so a right click leaves the document open.
    QTextEdit::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton) emit Click();
}

void PulsanteMenu::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionButton opzioni;
    initStyleOption(&opzioni);
    const QString testo = opzioni.text;
    // The style draws the button without a caption, and the text is then drawn separately, because
    // the style's own button label does not wrap words. The text is saved beforehand for that
    // second step.
    opzioni.text.clear();
    p.drawControl(QStyle::CE_PushButton, opzioni);
    const QRect r = style()->subElementRect(QStyle::SE_PushButtonContents, &opzioni, this);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    // TextShowMnemonic treats an ampersand in the caption as a shortcut marker instead of printing
    // it.
    p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, testo);
}

namespace {

// Font sizes are kept in points with the quarter points of the design (14.25).
constexpr double DimensioneMassimaFont = 1000.0;
// Lower limit, in points, for the font of the user list.
constexpr double DimensioneMinimaLista = 14.0;

QFont FontArial(double punti, bool grassetto = false) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(punti);
    f.setBold(grassetto);
    return f;
}

} // namespace

FormMenu::FormMenu(StatoApplicazione& s) : Schermo(s, 9675, 6900) {
    setObjectName(QStringLiteral("FormMenu"));
    setWindowTitle(TitoloEsercizi());

    static const char* const Didascalie[4] = {"sostituzioni di lettere simili", "inversioni",
                                              "lettura mirata", "Esci"};
    // Tops in design units. The exercises are 1200 apart, which leaves 225 between buttons 975
    // high; the last button stands 705 below the third, set apart from them.
    static const double Alto[4] = {1320, 2520, 3720, 5400};
    for (int i = 0; i < 4; ++i) {
        auto* b = new PulsanteMenu(QString::fromUtf8(Didascalie[i]), Area());
        b->setObjectName(QStringLiteral("Command1_%1").arg(i));
        b->setAccessibleName(b->text());
        b->setFont(FontArial(14.25, true));
        PosizionaControllo(b, 2910, Alto[i], 3855, 975);
        // The index is captured by value, because the loop variable is gone by the time of a
        // click.
        connect(b, &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        Command1[i] = b;
    }

    Combo1 = new QComboBox(Area());
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setAccessibleName(QStringLiteral("Utente"));
    Combo1->setEditable(false);
    Combo1->setFont(FontArial(8.25));
    PosizionaControllo(Combo1, 2910, 360, 3855, 600);
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this] {
        // Picking a different entry makes the combo box emit currentIndexChanged and then
        // activated. The flag lets the second handler skip a switch already made, and the zero
        // timer clears it once control is back in the event loop. Picking the entry already shown
        // emits activated alone, so the flag is down and the switch runs.
        appenaCambiato_ = true;
        QTimer::singleShot(0, this, [this] { appenaCambiato_ = false; });
        Combo1_Click();
    });
    // Choosing the entry already shown switches to that user again: its file is written and
    // read back.
    connect(Combo1, &QComboBox::activated, this, [this] {
        if (!appenaCambiato_) Combo1_Click();
    });

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(10);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &FormMenu::Timer1_Timer);

    LabelDimensionaFont = new QLabel(QStringLiteral("dimensiona font "), Area());
    LabelDimensionaFont->setObjectName(QStringLiteral("LabelDimensionaFont"));
    LabelDimensionaFont->setAccessibleName(LabelDimensionaFont->text());
    LabelDimensionaFont->setFont(FontArial(14.25));
    LabelDimensionaFont->adjustSize();
    // This label is never shown by this code: it only measures how wide a caption is at a given
    // font size.
    LabelDimensionaFont->hide();

    RichTextBox1 = new VisoreRtf(Area());
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    RichTextBox1->setAccessibleName(QStringLiteral("Documento"));
    PosizionaControllo(RichTextBox1, 0, 0, 9675, 6900);
    RichTextBox1->hide();
    connect(RichTextBox1, &VisoreRtf::Click, this, &FormMenu::RichTextBox1_Click);

    CreaMenu();

    // Top to bottom: the user list above the buttons.
    QWidget::setTabOrder(Combo1, Command1[0]);
    // Stops at 2 because each step also uses the button at i + 1.
    for (int i = 0; i < 3; ++i)
        QWidget::setTabOrder(Command1[i], Command1[i + 1]);

    PreparaLayout();
    // Requested in the constructor, not in Attiva, so a window keeps its colour when it is
    // activated again.
    ImpostaSfondo(Colori::DaBGR(ColoreCasuale(stato)));
}

void FormMenu::CreaMenu() {
    QMenuBar* barra = BarraMenu();
    // The ampersands in the three top-level titles give Alt+C, Alt+E and Alt+I, so these letters
    // must stay different from one another.
    mnuConfigurazioni = barra->addAction(QStringLiteral("&Configurazioni"));
    mnuConfigurazioni->setObjectName(QStringLiteral("mnuConfigurazioni"));
    connect(mnuConfigurazioni, &QAction::triggered, this, &FormMenu::mnuConfigurazioni_Click);
    mnuEserciziEseguiti = barra->addAction(QStringLiteral("&Esercizi eseguiti"));
    mnuEserciziEseguiti->setObjectName(QStringLiteral("mnuEserciziEseguiti"));
    connect(mnuEserciziEseguiti, &QAction::triggered, this, &FormMenu::mnuEserciziEseguiti_Click);
    mnuInfo = barra->addMenu(QStringLiteral("&Informazioni"));
    mnuInfo->setObjectName(QStringLiteral("mnuInfo"));
    mnuInfo->setAccessibleName(QStringLiteral("Informazioni"));
    mnuDoc = mnuInfo->addAction(QStringLiteral("documentazione"));
    mnuDoc->setObjectName(QStringLiteral("mnuDoc"));
    connect(mnuDoc, &QAction::triggered, this, &FormMenu::mnuDoc_Click);
    mnuUso = mnuInfo->addAction(QStringLiteral("uso"));
    mnuUso->setObjectName(QStringLiteral("mnuUso"));
    connect(mnuUso, &QAction::triggered, this, &FormMenu::mnuUso_Click);
    mnuAbout = mnuInfo->addAction(QStringLiteral("about"));
    mnuAbout->setObjectName(QStringLiteral("mnuAbout"));
    connect(mnuAbout, &QAction::triggered, this, &FormMenu::mnuAbout_Click);
}

bool FormMenu::Esc() {
    // With no document open the key is reported as not handled.
    if (!RichTextBox1->isVisible()) return false;
    RichTextBox1_Click();
    return true;
}

QWidget* FormMenu::FrameAperto() const {
    return RichTextBox1->isVisible() ? RichTextBox1 : nullptr;
}

QWidget* FormMenu::PrimoControllo() const {
    // The first exercise rather than the user list, although the list precedes it in tab order:
    // the list is hidden when there are fewer than two users.
    return Command1[0];
}

void FormMenu::Attiva() {
    OccupaSchermo();
    stato.EserciziEseguiti.AzzeraEserciziEseguiti();
    mnuEserciziEseguiti->setVisible(stato.ProfiloUtente.SalvaUtente);
    // The user list and the fonts are left to Timer1_Timer, which runs about 10 ms later, after
    // this call has returned to the event loop. Starting a timer already running restarts it, so
    // the set-up is not queued twice.
    Timer1->start();
    stato.EserciziEseguiti.NumeroEsercizi = 0;
}

void FormMenu::Scarica() {
    // A menu left before its set-up ran must not switch users behind the next screen.
    Timer1->stop();
}

void FormMenu::ChiusuraRichiesta() {
    // Closed from the window system: a help document shown goes away first, as a click on it
    // would; otherwise the way out of the program, with its question.
    if (RichTextBox1->isVisible()) {
        RichTextBox1_Click();
        return;
    }
    ConfermaUscita(stato, this);
}

void FormMenu::AggiungiOrdinato(const QString& nome) {
    // The list keeps itself in alphabetical order without regard to letter case; equal names
    // keep the order in which they came.
    int i = 0;
    // With <= a new name goes after its equals: adding "ANNA" to "anna", "Marco" passes "anna" and
    // inserts at 1.
    while (i < Combo1->count() && Combo1->itemText(i).compare(nome, Qt::CaseInsensitive) <= 0)
        ++i;
    Combo1->insertItem(i, nome);
}

void FormMenu::Timer1_Timer() {
    // 1. Filling the list selects nothing: the switch runs only for the entry chosen below.
    {
        // Without the blocker, clearing the list could emit currentIndexChanged and start a user
        // switch through Combo1_Click.
        const QSignalBlocker blocco(Combo1);
        Combo1->clear();
        Combo1->setCurrentIndex(-1);
    }

    // 2. The users are the profile files of the users folder.
    {
        // The braces end this blocker before step 4, whose signal has to get through.
        const QSignalBlocker blocco(Combo1);
        QDir cartella(Cartelle::CartellaUtenti());
        const QStringList voci = cartella.entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name);
        for (const QString& voce : voci) {
            if (voce == QLatin1String(".") || voce == QLatin1String("..") || Opzioni::FileDiOpzioni(voce))
                continue;
            // Drops the four characters of the extension: "mario.ini" has 9, so the first 5
            // remain.
            QString nome = voce.left(voce.size() - 4);
            // Changing the case here does not disturb step 4, which compares both names in upper
            // case.
            if (stato.ProfiloUtente.TipoCarattere == 0) nome = nome.toUpper();
            AggiungiOrdinato(nome);
        }
        // A combo box makes the first item inserted into an empty list current by itself. Going
        // back to -1 ensures that choosing an entry in step 4 is a change, even for index 0, and
        // so emits the signal.
        Combo1->setCurrentIndex(-1);
    }

    // 3.
    Combo1->setVisible(Combo1->count() >= 2);

    // 4. Selecting the current user runs the user switch for it.
    for (int i = 0; i < Combo1->count(); ++i)
        if (Combo1->itemText(i).toUpper() == stato.NomeUtente.toUpper()) Combo1->setCurrentIndex(i);

    // 5. The longest caption.
    for (QPushButton* b : Command1)
        if (LabelDimensionaFont->text().size() < b->text().size()) LabelDimensionaFont->setText(b->text());

    // 6.
    LabelDimensionaFont->setText(u' ' + LabelDimensionaFont->text() + u' ');
    // Step 4 may have loaded a profile through Combo1_Click, so the font name is read only now.
    QFont f = LabelDimensionaFont->font();
    f.setFamily(stato.ProfiloUtente.NomeFont);
    LabelDimensionaFont->setFont(f);
    // The label's width follows its text and font only after adjustSize, and the loop below
    // depends on that width.
    LabelDimensionaFont->adjustSize();

    // 7. Grow the font a point at a time while the padded caption is narrower than the button.
    while (LabelDimensionaFont->width() < Command1[0]->width() && f.pointSizeF() < DimensioneMassimaFont) {
        // From 14.25 the sizes tried are 15.25, 16.25 and so on. The loop ends at the first size
        // whose label is at least as wide as the button, or at the upper limit if that width is
        // not reached.
        f.setPointSizeF(f.pointSizeF() + 1);
        LabelDimensionaFont->setFont(f);
        LabelDimensionaFont->adjustSize();
    }

    // 8. The buttons' captions in their own (bold) face may be wider than the measuring
    // label's: the size comes down until every caption fits on one line of its button.
    QFont bf = Command1[0]->font();
    // Starting from the button's own font keeps its bold weight; only family and size change.
    bf.setFamily(stato.ProfiloUtente.NomeFont);
    bf.setPointSizeF(f.pointSizeF());
    // Each call starts from the size left by the previous caption, so all four buttons share one
    // size. The fonts are applied in a second loop, when that size is final.
    for (QPushButton* b : Command1)
        bf = AdattaTesto::Riduci(bf, b->text(), AdattaTesto::SpazioPulsante(b), 1);
    for (QPushButton* b : Command1)
        b->setFont(bf);

    // 9.
    QFont cf = Combo1->font();
    cf.setFamily(stato.ProfiloUtente.NomeFont);
    // Buttons at 30 points give a list at 20; at 20 points the difference would be 10, so the
    // minimum of 14 applies.
    cf.setPointSizeF(std::max(Command1[0]->font().pointSizeF() - 10, DimensioneMinimaLista));
    Combo1->setFont(cf);

    // 10.
    Timer1->stop();
}

void FormMenu::Combo1_Click() {
    const int i = Combo1->currentIndex();
    // The index is -1 when nothing is selected, and there is no user to switch to.
    if (i < 0) return;
    // Must come first, while the state still holds the outgoing user's name, file and settings;
    // the lines below replace them.
    Salvataggio::SalvaProfilo(stato, this);
    stato.EserciziEseguiti.AzzeraEserciziEseguiti();
    stato.NomeUtente = Combo1->itemText(i);
    // The name is appended directly, so the folder path has to end with a separator.
    stato.FileUtente = Cartelle::CartellaUtenti() + stato.NomeUtente + QStringLiteral(".ini");
    stato.CaricaProfilo();
    // Attiva set this from the previous profile, and the one just loaded may differ.
    mnuEserciziEseguiti->setVisible(stato.ProfiloUtente.SalvaUtente);
}

void FormMenu::Apri(Schermata s) {
    // The menu closes only after the navigator has reported success; otherwise it stays open, so
    // the user is not left without a window.
    if (stato.navigatore().Mostra(s)) close();
}

void FormMenu::Command1_Click(int indice) {
    switch (indice) {
    case 0:
        Apri(Schermata::Form1);
        break;
    case 1:
        Apri(Schermata::Form2);
        break;
    case 2:
        Apri(Schermata::Form3);
        break;
    case 3:
        // Leaving is not a change of screen, so it bypasses Apri and goes through the same
        // confirmation as a close request.
        ConfermaUscita(stato, this);
        break;
    default:
        break;
    }
}

void FormMenu::mnuConfigurazioni_Click() {
    Apri(Schermata::Configura);
}

void FormMenu::mnuEserciziEseguiti_Click() {
    Apri(Schermata::Report);
}

void FormMenu::mnuAbout_Click() {
    Apri(Schermata::Info);
}

void FormMenu::mnuDoc_Click() {
    // The viewer starts 10 design units from the left and is 20 units shorter than the area; the
    // other document uses the full area.
    MostraDocumento(QStringLiteral("documentazione.rtf"), 10, 20);
}

void FormMenu::mnuUso_Click() {
    MostraDocumento(QStringLiteral("uso.rtf"), 0, 0);
}

void FormMenu::MostraDocumento(const QString& nomeFile, double left, double riduzioneAltezza) {
    // The area is measured in pixels and converted to design units, so that the offsets can be
    // combined with it before RettangoloPx turns the result back into pixels.
    const double larghezza = Unita::UnitaDaPxX(Area()->width());
    const double altezza = Unita::UnitaDaPxY(Area()->height());
    RichTextBox1->setGeometry(Unita::RettangoloPx(left, 0, larghezza, altezza - riduzioneAltezza));
    // The viewer shares its parent with the buttons and the list, so it has to be raised to cover
    // them.
    RichTextBox1->raise();

    const QString percorso = File::TrovaSenzaCaso(stato.CartellaProgramma + nomeFile);
    QTextDocument* documento = RichTextBox1->document();
    // Both failures write a notice into the same document, so the viewer opens in every case and
    // shows the reason.
    switch (Rtf::CaricaFileRtf(percorso, *documento)) {
    case Rtf::Esito::Caricato:
        break;
    case Rtf::Esito::Mancante:
        Rtf::MostraAvviso(
            *documento,
            QStringLiteral("Il documento «%1» non si trova nella cartella del programma.").arg(nomeFile));
        break;
    case Rtf::Esito::Illeggibile:
        Rtf::MostraAvviso(*documento, QStringLiteral("Il documento «%1» non si può leggere.").arg(nomeFile));
        break;
    }
    RichTextBox1->moveCursor(QTextCursor::Start);
    RichTextBox1->show();
    // Gives the document the keyboard, so it can be scrolled at once without a click, which would
    // close it.
    RichTextBox1->setFocus();
}

void FormMenu::RichTextBox1_Click() {
    // Hiding a focused widget makes Qt move the focus on by itself, so the explicit choice of
    // control comes afterwards.
    RichTextBox1->hide();
    FuocoSulPrimo();
}
