// "Fonts e Colori": one-click presets of face and page colour, and the letter and word spacing
// of everything the pupil reads.
#include "settings/FormConfigura.h"

#include "core/Stato.h"
#include "settings/ControlliConfigura.h"
#include "ui/Colori.h"
#include "ui/clsResize.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <iterator>

using namespace ControlliConfigura;

// The position in this array ties together a button in CommandCarattere, the index its click hands
// to CommandCarattere_Click and the face put in the profile. The loop in CreaPresentazione runs to
// 3 and the tab order names the three buttons, so a further face means extending both.
const std::array<QString, 3> FormConfigura::CaratteriLettura = {
    QStringLiteral("OpenDyslexic"), QStringLiteral("Liberation Sans"), QStringLiteral("Comic Neue")};

// Goes by index like CaratteriLettura. All four are light: Crema has a qGray of 245, far above the
// 128 below which ImpostaConfigurazioni turns the captions white.
const std::array<FormConfigura::ColorePagina, 4> FormConfigura::ColoriPagina = {{
    {QStringLiteral("Crema"), QColor(253, 246, 227)},
    {QStringLiteral("Azzurro"), QColor(218, 236, 250)},
    {QStringLiteral("Verde"), QColor(222, 242, 222)},
    {QStringLiteral("Rosa"), QColor(252, 230, 238)},
}};

// Zero reads as a word, other values as a percentage: "lettere" and 15 give "Spaziatura lettere:
// +15 %". The last % survives because arg replaces only a % followed by a number.
QString FormConfigura::TestoSpaziatura(const QString& cosa, int percento) {
    return QStringLiteral("Spaziatura ") + cosa + QStringLiteral(": ") +
           (percento == 0 ? QStringLiteral("normale") : QStringLiteral("+%1 %").arg(percento));
}

// Needs CreaFonts to have run, since the tab order is hooked onto Option1[2], Command1 and
// HScroll4, which are made there. ImpostaConfigurazioni in turn colours the labels made here, so
// both must be done before the first fill.
void FormConfigura::CreaPresentazione() {
    // Between the preview and the row of pickers, and beside the rectangle's bar.
    LabelCaratteri = new QLabel(QStringLiteral("Caratteri per la lettura"), FrameFonts);
    LabelCaratteri->setObjectName(QStringLiteral("LabelCaratteri"));
    PosizionaControllo(LabelCaratteri, 240, 2640, 6480, 300);
    for (int i = 0; i < 3; ++i) {
        auto* b = NuovoBottone(CaratteriLettura[i], QStringLiteral("CommandCarattere%1").arg(i), FrameFonts);
        b->setAccessibleName(QStringLiteral("Carattere ") + CaratteriLettura[i]);
        // Each preset shows itself in its own face.
        QFont f = b->font();
        f.setFamily(CaratteriLettura[i]);
        b->setFont(f);
        // Columns 2000 units wide with 240 between them: x is 240, 2480 and 4720, the same left
        // edges as the first three picker buttons of CreaFonts.
        PosizionaControllo(b, 240 + i * 2240, 2940, 2000, 480);
        CommandCarattere[i] = b;
        // i is captured by value, so the button keeps its own index after the loop has moved on.
        connect(b, &QPushButton::clicked, this, [this, i] { CommandCarattere_Click(i); });
    }
    LabelColoriPagina = new QLabel(QStringLiteral("Colore della pagina"), FrameFonts);
    LabelColoriPagina->setObjectName(QStringLiteral("LabelColoriPagina"));
    PosizionaControllo(LabelColoriPagina, 240, 3540, 6480, 300);
    for (int i = 0; i < 4; ++i) {
        auto* b =
            NuovoBottone(ColoriPagina[i].nome, QStringLiteral("CommandColorePagina%1").arg(i), FrameFonts);
        b->setAccessibleName(QStringLiteral("Pagina color ") + ColoriPagina[i].nome.toLower());
        // The button is a swatch of its colour.
        QPalette tinta = b->palette();
        tinta.setColor(QPalette::Button, ColoriPagina[i].colore);
        // The text colour is fixed together with the swatch: a theme with light button text would
        // leave the name hard to read on these pale colours.
        tinta.setColor(QPalette::ButtonText, Qt::black);
        b->setPalette(tinta);
        PosizionaControllo(b, 240 + i * 2240, 3840, 2000, 480);
        CommandColorePagina[i] = b;
        connect(b, &QPushButton::clicked, this, [this, i] { CommandColorePagina_Click(i); });
    }

    LabelSpaziaturaLettere = new QLabel(FrameFonts);
    LabelSpaziaturaLettere->setObjectName(QStringLiteral("LabelSpaziaturaLettere"));
    PosizionaControllo(LabelSpaziaturaLettere, 240, 5100, 3000, 300);
    HScrollLettere = NuovaBarra(QStringLiteral("HScrollLettere"), QStringLiteral("Spaziatura delle lettere"),
                                0, OpzioniPresentazione::MassimoLettere, FrameFonts);
    HScrollLettere->setSingleStep(5);
    HScrollLettere->setPageStep(10);
    LabelSpaziaturaLettere->setBuddy(HScrollLettere);
    PosizionaControllo(HScrollLettere, 240, 5400, 3000, 300);
    LabelSpaziaturaParole = new QLabel(FrameFonts);
    LabelSpaziaturaParole->setObjectName(QStringLiteral("LabelSpaziaturaParole"));
    PosizionaControllo(LabelSpaziaturaParole, 3600, 5100, 3000, 300);
    HScrollParole = NuovaBarra(QStringLiteral("HScrollParole"), QStringLiteral("Spaziatura delle parole"), 0,
                               OpzioniPresentazione::MassimoParole, FrameFonts);
    HScrollParole->setSingleStep(10);
    HScrollParole->setPageStep(25);
    LabelSpaziaturaParole->setBuddy(HScrollParole);
    PosizionaControllo(HScrollParole, 3600, 5400, 3000, 300);
    // Captions for a spacing of 0, the bars' lower limit, until ImpostaPresentazione writes those
    // of the profile.
    LabelSpaziaturaLettere->setText(TestoSpaziatura(QStringLiteral("lettere"), 0));
    LabelSpaziaturaParole->setText(TestoSpaziatura(QStringLiteral("parole"), 0));
    // Tab goes through the page as it reads: the presets below the letter case, the spacings
    // after the pickers.
    QWidget* ordine[] = {Option1[2],
                         CommandCarattere[0],
                         CommandCarattere[1],
                         CommandCarattere[2],
                         CommandColorePagina[0],
                         CommandColorePagina[1],
                         CommandColorePagina[2],
                         CommandColorePagina[3]};
    // setTabOrder puts its second widget right after its first, so the pairs are joined front to
    // back, each building on the place the one before has fixed.
    for (size_t i = 1; i < std::size(ordine); ++i)
        setTabOrder(ordine[i - 1], ordine[i]);
    // These three calls slip the spacing bars in between the rectangle's colour button and its
    // thickness bar.
    setTabOrder(Command1, HScrollLettere);
    setTabOrder(HScrollLettere, HScrollParole);
    setTabOrder(HScrollParole, HScroll4);
    connect(HScrollLettere, &QScrollBar::valueChanged, this, &FormConfigura::HScrollLettere_Change);
    connect(HScrollParole, &QScrollBar::valueChanged, this, &FormConfigura::HScrollParole_Change);
}

// The captions are written here as well as the bars, because setValue emits nothing when the value
// is unchanged and the handlers would then not refresh them.
void FormConfigura::ImpostaPresentazione() {
    const OpzioniPresentazione& o = stato.ProfiloUtente.Presentazione;
    HScrollLettere->setValue(o.SpaziaturaLettere);
    HScrollParole->setValue(o.SpaziaturaParole);
    LabelSpaziaturaLettere->setText(TestoSpaziatura(QStringLiteral("lettere"), o.SpaziaturaLettere));
    LabelSpaziaturaParole->setText(TestoSpaziatura(QStringLiteral("parole"), o.SpaziaturaParole));
}

void FormConfigura::CommandCarattere_Click(int indice) {
    // The face only: the size stays the one chosen for this pupil.
    stato.ProfiloUtente.NomeFont = CaratteriLettura.at(indice);
    ImpostaConfigurazioni();
}

void FormConfigura::CommandColorePagina_Click(int indice) {
    // Packed with ABGR, as the profile keeps it; ImpostaConfigurazioni unpacks it with DaBGR.
    stato.ProfiloUtente.ColoreSfondo = Colori::ABGR(ColoriPagina.at(indice).colore);
    ImpostaConfigurazioni();
}

void FormConfigura::HScrollLettere_Change(int valore) {
    // Stored before the refill, which sets the bar from the profile: the other way round, the bar
    // would jump back to its old value.
    stato.ProfiloUtente.Presentazione.SpaziaturaLettere = static_cast<int16_t>(valore);
    ImpostaConfigurazioni();
}

void FormConfigura::HScrollParole_Change(int valore) {
    stato.ProfiloUtente.Presentazione.SpaziaturaParole = static_cast<int16_t>(valore);
    ImpostaConfigurazioni();
}
