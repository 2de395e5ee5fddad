/*
 * Builds the settings window, switches between its four pages and decides which user's name and
 * file the settings belong to. The constructor creates the controls, sets their first states and
 * only then connects the handlers; Attiva fills the controls from the profile whenever the screen
 * is activated. The user page works through stato: choosing an option, a listed user or a new name
 * changes NomeUtente and FileUtente there, and Label4 shows the name. Leaving goes through
 * mnuEsci_Click, which checks a new user's name before the profile is saved.
 */
#include "settings/FormConfigura.h"

#include "core/Cartelle.h"
#include "core/Stato.h"
#include "core/Titolo.h"
#include "platform/text/File.h"
#include "platform/window/StatoFinestra.h"
#include "profile/NomiUtente.h"
#include "settings/FormaRettangolo.h"
#include "ui/ControlliRiga.h"
#include "ui/Navigatore.h"
#include "ui/Salvataggio.h"
#include "ui/clsResize.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTimer>
#include <algorithm>

namespace {

// Design size of the screen's inner area and of the tab pages, in layout units.
constexpr double LarghezzaDesign = 9600;
constexpr double AltezzaDesign = 7200;
// The pages start where the tab bar ends (720 + 420 = 1140) and keep a margin of 240 at the right
// (240 + 9120 = 9360 of 9600) and at the bottom (1140 + 5820 = 6960 of 7200). A change to the tab
// bar's place must be carried over here.
constexpr double PaginaLeft = 240, PaginaTop = 1140, PaginaWidth = 9120, PaginaHeight = 5820;

// The list of existing users leaves out this name's file by its own literal in OptionUtente_Click;
// the two must change together.
const QString UtentePredefinito = QStringLiteral("_predefinito");
const QString MsgEsisteAlunno = QStringLiteral("Esiste già un alunno con questo nome");

// Every page gets the same rectangle, so they lie on top of each other and the code must hide the
// others when it shows one.
QFrame* NuovaPagina(QWidget* area, const QString& nome) {
    auto* f = new QFrame(area);
    f->setObjectName(nome);
    f->setFrameShape(QFrame::NoFrame);
    PosizionaControllo(f, PaginaLeft, PaginaTop, PaginaWidth, PaginaHeight);
    return f;
}

} // namespace

// The order matters: handlers write into the profile, so the controls must exist and hold their
// first states before CollegaGestori, or building the screen would already change settings.
FormConfigura::FormConfigura(StatoApplicazione& s)
    : Schermo(s, LarghezzaDesign, AltezzaDesign), merlino(s, this) {
    setObjectName(QStringLiteral("FormConfigura"));
    setWindowTitle(QStringLiteral("Configurazioni"));

    mnuEsci = BarraMenu()->addAction(QStringLiteral("&Menu"));
    mnuEsci->setObjectName(QStringLiteral("mnuEsci"));

    Label4 = new QLabel(Area());
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setFrameShape(QFrame::Box);
    Label4->setAutoFillBackground(true);
    QPalette bianco = Label4->palette();
    bianco.setColor(QPalette::Window, Qt::white);
    bianco.setColor(QPalette::WindowText, Qt::black);
    Label4->setPalette(bianco);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(15.75);
    Label4->setFont(arial);
    Label4->setText(stato.NomeUtente);
    PosizionaControllo(Label4, 240, 120, 9120, 540);

    TabStrip1 = new QTabBar(Area());
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->setAccessibleName(QStringLiteral("Schede delle impostazioni"));
    TabStrip1->setExpanding(false);
    // The order of these captions is the order of the pages in TabStrip1_Click, which finds a page
    // by the tab's index alone.
    for (const char* t : {"Utente", "Fonts e Colori", "Velocità", "Suoni e voci"})
        TabStrip1->addTab(QString::fromUtf8(t));
    TabStrip1->setCurrentIndex(0);
    PosizionaControllo(TabStrip1, 240, 720, 9120, 420);

    FrameUtente = NuovaPagina(Area(), QStringLiteral("FrameUtente"));
    FrameFonts = NuovaPagina(Area(), QStringLiteral("FrameFonts"));
    FrameVelocita = NuovaPagina(Area(), QStringLiteral("FrameVelocita"));
    FrameVoce = NuovaPagina(Area(), QStringLiteral("FrameVoce"));
    CreaUtente();
    CreaFonts();
    CreaVelocita();
    CreaVoce();
    // The first page stays visible, matching tab 0 selected above; that selection ran no handler
    // because none is connected yet.
    FrameFonts->hide();
    FrameVelocita->hide();
    FrameVoce->hide();

    // The design states are in place: from here on every change runs its handler.
    CollegaGestori();
    // Comes after CollegaGestori because these controls connect their own handlers and are not in
    // its list.
    CreaPresentazione();

    PreparaLayout();
    merlino.CaricaMerlino();
}

FormConfigura::~FormConfigura() = default;

void FormConfigura::CollegaGestori() {
    connect(mnuEsci, &QAction::triggered, this, &FormConfigura::mnuEsci_Click);
    connect(TabStrip1, &QTabBar::currentChanged, this, &FormConfigura::TabStrip1_Click);
    // An option's handler runs when it becomes selected, by the program, a click or the arrow
    // keys, and also on a click on the option already selected.
    const auto collegaOpzione = [this](QRadioButton* o, auto gestore) {
        // A click on an unselected option emits toggled first and clicked second. The flag set by
        // toggled makes clicked skip the handler, so it runs once; a click on the selected option
        // emits only clicked and still runs it. The option that loses the selection also emits
        // toggled, with false, and is ignored.
        connect(o, &QRadioButton::toggled, this, [this, gestore](bool on) {
            if (!on) return;
            opzioneAppenaCambiata_ = true;
            // Cleared from the event loop, after the clicked signal of the same click. A change by
            // arrow key or by the program has no click to follow, and the flag must not linger and
            // swallow a later one.
            QTimer::singleShot(0, this, [this] { opzioneAppenaCambiata_ = false; });
            gestore();
        });
        connect(o, &QRadioButton::clicked, this, [this, gestore] {
            if (!opzioneAppenaCambiata_) gestore();
        });
    };
    for (int i = 0; i < 3; ++i) {
        collegaOpzione(OptionUtente[i], [this, i] { OptionUtente_Click(i); });
        collegaOpzione(Option1[i], [this, i] { Option1_Click(i); });
    }
    // Counts each change of selection so that the itemClicked handler can tell a new choice from a
    // repeated one.
    connect(ListModificaUtente, &QListWidget::itemSelectionChanged, this, [this] {
        ++selezioniLista_;
        ListModificaUtente_Click();
    });
    // A click on the user already chosen reads that user's profile again.
    connect(ListModificaUtente, &QListWidget::itemClicked, this, [this] {
        // The press stored the count before the list reacted. If it was 4 and the click chose
        // another user, it is now 5 and the profile has already been read; if it is still 4, the
        // same user was clicked and is read again.
        if (selezioniLista_ == selezioniAlClic_) ListModificaUtente_Click();
    });
    connect(TextNuovoUtente, &QLineEdit::textChanged, this, &FormConfigura::TextNuovoUtente_Change);
    connect(CheckSalvaUtente, &QCheckBox::toggled, this, &FormConfigura::CheckSalvaUtente_Click);
    connect(CommandColoreSfondo, &QPushButton::clicked, this, &FormConfigura::CommandColoreSfondo_Click);
    connect(Command1, &QPushButton::clicked, this, &FormConfigura::Command1_Click);
    connect(CommandColoreFont, &QPushButton::clicked, this, &FormConfigura::CommandColoreFont_Click);
    connect(Command3, &QPushButton::clicked, this, &FormConfigura::Command3_Click);
    connect(HScroll4, &QScrollBar::valueChanged, this, &FormConfigura::HScroll4_Change);
    connect(HScrollVelocita, &QScrollBar::valueChanged, this, &FormConfigura::HScrollVelocita_Change);
    connect(Check1, &QCheckBox::toggled, this, &FormConfigura::Check1_Click);
    connect(Check2, &QCheckBox::toggled, this, &FormConfigura::Check2_Click);
    connect(HScroll1, &QScrollBar::valueChanged, this, &FormConfigura::HScroll1_Change);
    connect(HScroll2, &QScrollBar::valueChanged, this, &FormConfigura::HScroll2_Change);
    connect(CommandProvaVoce, &QPushButton::clicked, this, &FormConfigura::CommandProvaVoce_Click);
    connect(ChkFumetto, &QCheckBox::toggled, this, &FormConfigura::ChkFumetto_Click);
    connect(CheckContieneTesto, &QCheckBox::toggled, this, &FormConfigura::CheckContieneTesto_Click);
    connect(CommandFontFumetto, &QPushButton::clicked, this, &FormConfigura::CommandFontFumetto_Click);
    connect(CheckSuoni, &QCheckBox::toggled, this, &FormConfigura::CheckSuoni_Click);
}

void FormConfigura::CreaUtente() {
    static const char* const testi[] = {"Utente predefinito", "Modifica utente", "Nuovo utente"};
    for (int i = 0; i < 3; ++i) {
        auto* o = new OpzioneRiga(QString::fromUtf8(testi[i]), FrameUtente);
        o->setObjectName(QStringLiteral("OptionUtente%1").arg(i));
        o->setAccessibleName(o->text());
        // The tops are 360, 900 and 1440: with a height of 420 each, 120 units stay free between
        // the options.
        PosizionaControllo(o, 360, 360 + i * 540, 3000, 420);
        OptionUtente[i] = o;
    }
    OptionUtente[0]->setChecked(true);

    ListModificaUtente = new QListWidget(FrameUtente);
    ListModificaUtente->setObjectName(QStringLiteral("ListModificaUtente"));
    ListModificaUtente->setAccessibleName(QStringLiteral("Utenti esistenti"));
    ListModificaUtente->setSelectionMode(QAbstractItemView::SingleSelection);
    // The list and the name box below share the top left corner 3840, 360, so OptionUtente_Click
    // must never leave both visible.
    PosizionaControllo(ListModificaUtente, 3840, 360, 3600, 3600);
    ListModificaUtente->hide();

    TextNuovoUtente = new QLineEdit(FrameUtente);
    TextNuovoUtente->setObjectName(QStringLiteral("TextNuovoUtente"));
    TextNuovoUtente->setAccessibleName(QStringLiteral("Nome del nuovo utente"));
    PosizionaControllo(TextNuovoUtente, 3840, 360, 3000, 420);
    TextNuovoUtente->hide();

    LabelAvvisoNome = new QLabel(FrameUtente);
    LabelAvvisoNome->setObjectName(QStringLiteral("LabelAvvisoNome"));
    LabelAvvisoNome->setWordWrap(true);
    LabelAvvisoNome->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette rosso = LabelAvvisoNome->palette();
    rosso.setColor(QPalette::WindowText, Qt::red);
    LabelAvvisoNome->setPalette(rosso);
    // Starts 120 units to the right of the name box, which ends at 3840 + 3000 = 6840, so that
    // hint and name can be read together.
    PosizionaControllo(LabelAvvisoNome, 6960, 360, 2040, 1200);
    LabelAvvisoNome->hide();

    CheckSalvaUtente = new CasellaRiga(QStringLiteral("Tieni traccia dell'attività eseguita"), FrameUtente);
    CheckSalvaUtente->setObjectName(QStringLiteral("CheckSalvaUtente"));
    CheckSalvaUtente->setAccessibleName(CheckSalvaUtente->text());
    PosizionaControllo(CheckSalvaUtente, 360, 4800, 6000, 420);
}

// The name is joined as it is, with no check and no separator added: the folder must end in its
// own, and typed names are tested with MotivoRifiuto before the path is stored in stato.
QString FormConfigura::FileDi(const QString& nome) {
    return Cartelle::CartellaUtenti() + nome + QStringLiteral(".ini");
}

void FormConfigura::ControlliRidimensionati() {
    // Each column of the voice page on its own, in its order.
    LiberaDalPersonaggio({Check1, Check2});
    LiberaDalPersonaggio({ChkFumetto, CheckContieneTesto, CommandFontFumetto, CheckSuoni});
}

void FormConfigura::Attiva() {
    OccupaSchermo();
    Label4->setText(stato.NomeUtente);
    // A reference, not a copy: the limits applied below change the profile in memory itself, so
    // the bars and the profile agree.
    ProfiloUtente& p = stato.ProfiloUtente;
    // A value edited by hand outside a bar's range is taken at the nearest value the bar has.
    p.VelocitaVoce =
        static_cast<int16_t>(std::clamp<int>(p.VelocitaVoce, HScroll1->minimum(), HScroll1->maximum()));
    p.TonoVoce = static_cast<int16_t>(std::clamp<int>(p.TonoVoce, HScroll2->minimum(), HScroll2->maximum()));
    HScroll1->setValue(p.VelocitaVoce);
    // Written here as well as by the bar's handler, because setValue emits nothing when the bar
    // already holds that value and the label could then show an old number.
    Label1->setText(QStringLiteral("Velocità = ") + NumeroConSegno(p.VelocitaVoce));
    HScroll2->setValue(p.TonoVoce);
    Label2->setText(QStringLiteral("tono = ") + NumeroConSegno(p.TonoVoce));
    merlino.ImpostaMerlino();
    NascondiFrame();
    ImpostaConfigurazioni();
    FrameUtente->show();
    FrameUtente->raise();
}

void FormConfigura::showEvent(QShowEvent* e) {
    // The settings screen has no entry in the task bar.
    StatoFinestra::FuoriDalleBarre(this);
    Schermo::showEvent(e);
}

void FormConfigura::Scarica() {
    merlino.ChiudiMerlino();
}

void FormConfigura::NascondiFrame() {
    FrameUtente->hide();
    FrameFonts->hide();
    FrameVelocita->hide();
    FrameVoce->hide();
}

// Closed from the window system: as "&Menu", the profile written.
void FormConfigura::ChiusuraRichiesta() {
    // The window may stay open after this: a refused name, or a No to replacing a pupil, returns
    // before close.
    mnuEsci_Click();
}

void FormConfigura::mnuEsci_Click() {
    // Only a typed name needs these checks; the default name is fixed and the listed ones come
    // from files already there.
    if (OptionUtente[2]->isChecked()) {
        // A new user is never an empty or refused name, and never silently another pupil.
        const QString nome = TextNuovoUtente->text();
        // The box is read again because TextNuovoUtente_Change ignores refused text: stato would
        // still hold the last good name, and leaving would save under a name no longer in the box.
        const QString motivo = NomiUtente::MotivoRifiuto(nome);
        if (!motivo.isEmpty()) {
            MostraAvvisoNome(motivo);
            return;
        }
        if (EsisteUtente(nome) && !stato.servizi.messaggi->Domanda(
                                      this,
                                      QStringLiteral("Esiste già un alunno con questo nome.\n"
                                                     "Vuoi sostituire le sue impostazioni con queste?"),
                                      TitoloEsercizi())) {
            MostraAvvisoNome(MsgEsisteAlunno);
            return;
        }
    }
    Salvataggio::SalvaProfilo(stato, this);
    // Reached only after every check has passed, with the save already called; the menu is asked
    // for before this window closes.
    stato.navigatore().Mostra(Schermata::Menu);
    close();
}

bool FormConfigura::EsisteUtente(const QString& nome) {
    // Only a file counts: a folder with the same name does not make the user exist.
    return QFileInfo(File::TrovaSenzaCaso(FileDi(nome))).isFile();
}

void FormConfigura::MostraAvvisoNome(const QString& testo) {
    // Changing the index runs TabStrip1_Click, which hides the other pages. With tab 0 already
    // current no signal comes, so the page is also shown and raised directly below.
    if (TabStrip1->currentIndex() != 0) TabStrip1->setCurrentIndex(0);
    FrameUtente->show();
    FrameUtente->raise();
    LabelAvvisoNome->setText(testo);
    LabelAvvisoNome->setVisible(!testo.isEmpty());
    // Comes last, when the page is in view again, so that the teacher can correct the name at
    // once.
    TextNuovoUtente->setFocus();
}

void FormConfigura::TabStrip1_Click(int indice) {
    NascondiFrame();
    QFrame* pagine[] = {FrameUtente, FrameFonts, FrameVelocita, FrameVoce};
    // QTabBar reports -1 when no tab is current; the array must not be read then, and all pages
    // stay hidden.
    if (indice < 0 || indice > 3) return;
    pagine[indice]->show();
    pagine[indice]->raise();
    // The character belongs to the voice page, so it is asked for each time that tab is opened.
    if (indice == 3) merlino.MostraMerlino();
}

void FormConfigura::OptionUtente_Click(int indice) {
    switch (indice) {
    case 0:
        // Only the name and the file change here; unlike ListModificaUtente_Click, this case does
        // not read the profile again.
        stato.NomeUtente = UtentePredefinito;
        Label4->setText(stato.NomeUtente);
        stato.FileUtente = FileDi(stato.NomeUtente);
        TextNuovoUtente->hide();
        LabelAvvisoNome->hide();
        ListModificaUtente->hide();
        CheckSalvaUtente->hide();
        break;
    // Opening the list does not change the user yet: name, file and profile follow only when a row
    // is selected.
    case 1: {
        ListModificaUtente->show();
        // The list is rebuilt at each visit, so files added or removed meanwhile are seen and no
        // name appears twice.
        ListModificaUtente->clear();
        QDir cartella(Cartelle::CartellaUtenti());
        // Files and folders alike, matched without regard to case, in name order as the
        // file systems the program was made for list them.
        const QStringList nomi =
            cartella.entryList({QStringLiteral("*.ini")}, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                               QDir::Name | QDir::IgnoreCase);
        for (const QString& nome : nomi) {
            if (nome == u"." || nome == u"..") continue;
            if (nome.toLower() == QStringLiteral("_predefinito.ini")) continue;
            if (Opzioni::FileDiOpzioni(nome)) continue;
            // Drops the 4 characters of ".ini": "anna.ini" is listed as "ANNA". The path later
            // built from the row can therefore differ from the real file name in letter case.
            ListModificaUtente->addItem(nome.left(nome.size() - 4).toUpper());
        }
        TextNuovoUtente->hide();
        LabelAvvisoNome->hide();
        break;
    }
    case 2:
        TextNuovoUtente->setText(QStringLiteral("Nuovo Utente"));
        // 12 is the length of "Nuovo Utente", so the whole proposal is selected and the first key
        // typed replaces it.
        TextNuovoUtente->setSelection(0, 12);
        TextNuovoUtente->show();
        // While the box was hidden, TextNuovoUtente_Change could store a hint but not show it; now
        // that the box is visible, the stored text decides.
        LabelAvvisoNome->setVisible(!LabelAvvisoNome->text().isEmpty());
        TextNuovoUtente->setFocus();
        // Chosen with an arrow key, the option takes the keyboard back once this handler
        // returns: the name box gets it again, so that typing replaces the selected text.
        QTimer::singleShot(0, this, [this] {
            // By the time this runs the user may have moved on. Focus is taken back only if the
            // option still has it, is still selected and the box is still shown.
            if (!OptionUtente[2]->hasFocus() || !OptionUtente[2]->isChecked() || TextNuovoUtente->isHidden())
                return;
            TextNuovoUtente->setFocus(Qt::OtherFocusReason);
            TextNuovoUtente->setSelection(0, 12);
        });
        ListModificaUtente->hide();
        CheckSalvaUtente->show();
        // A new user starts without tracking; if the box was ticked, this runs
        // CheckSalvaUtente_Click and clears SalvaUtente in the profile.
        CheckSalvaUtente->setChecked(false);
        break;
    default:
        break;
    }
}

void FormConfigura::ListModificaUtente_Click() {
    const QList<QListWidgetItem*> scelti = ListModificaUtente->selectedItems();
    // The selection can also change to nothing, for instance when the list is emptied for a
    // refill; the current user then stays.
    if (scelti.isEmpty()) return;
    const QString t = scelti.first()->text();
    // File and name must be set before CaricaProfilo, which is given no user and has to rely on
    // stato.
    stato.FileUtente = FileDi(t);
    stato.NomeUtente = t;
    Label4->setText(t);
    // The outgoing user's changes are not written.
    stato.CaricaProfilo();
    // Comes after the load, or the controls would show the outgoing user's values under the new
    // name.
    ImpostaConfigurazioni();
}

void FormConfigura::TextNuovoUtente_Change(const QString& testo) {
    // A name that cannot be a file of the users folder is not taken: the user and file stay
    // the last good ones, and the hint says why.
    const QString motivo = NomiUtente::MotivoRifiuto(testo);
    // A good name of an existing pupil is taken, but the hint warns that leaving would replace
    // that pupil's settings.
    const QString avviso = !motivo.isEmpty() ? motivo : EsisteUtente(testo) ? MsgEsisteAlunno : QString();
    // The text is stored even while the box is hidden, because OptionUtente_Click looks at it when
    // it shows the box.
    LabelAvvisoNome->setText(avviso);
    LabelAvvisoNome->setVisible(!avviso.isEmpty() && !TextNuovoUtente->isHidden());
    // Leaves before stato is touched. A name that is merely in use passes: it is taken here, and
    // mnuEsci_Click asks before replacing that pupil's settings.
    if (!motivo.isEmpty()) return;
    stato.FileUtente = FileDi(testo);
    stato.NomeUtente = testo;
    Label4->setText(testo);
}

void FormConfigura::CheckSalvaUtente_Click(bool spuntato) {
    stato.ProfiloUtente.SalvaUtente = spuntato;
}

bool FormConfigura::eventFilter(QObject* oggetto, QEvent* evento) {
    // (The screen sees the events of all its widgets.)
    // The preview stays centred in its page whenever the page is scaled.
    if (oggetto == FrameFonts && evento->type() == QEvent::Resize) CentraAnteprima();
    // Mouse presses reach the list's viewport, not the list itself. The filter sees them before
    // the list does, so the count is the one before any new selection. The null test covers events
    // that arrive before CreaUtente has made the list.
    if (ListModificaUtente && oggetto == ListModificaUtente->viewport() &&
        evento->type() == QEvent::MouseButtonPress)
        selezioniAlClic_ = selezioniLista_;
    // The event always goes on to the base class; nothing is consumed here.
    return Schermo::eventFilter(oggetto, evento);
}

QWidget* FormConfigura::PrimoControllo() const {
    // Gives the selected option rather than the first one, since focus on another would not match
    // the choice in force; null if none is selected.
    for (QRadioButton* o : OptionUtente)
        if (o->isChecked()) return o;
    return nullptr;
}
