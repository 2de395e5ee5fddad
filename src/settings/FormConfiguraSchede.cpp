// The "Fonts e Colori", "Velocità" and "Suoni e voci" tabs of the settings screen, and the fill
// of every control from the profile.
#include "settings/FormConfigura.h"

#include "core/Stato.h"
#include "core/Titolo.h"
#include "core/Unita.h"
#include "platform/text/Testo.h"
#include "settings/ControlliConfigura.h"
#include "settings/FormaRettangolo.h"
#include "ui/Colori.h"
#include "ui/CommDlgs.h"
#include "ui/ControlliRiga.h"
#include "ui/clsResize.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

using namespace ControlliConfigura;

namespace {

// Brings a stored value into the range a control can show: 40 on the speed bar, which runs from 4
// to 16, becomes 16. The comparison is made in int and the result goes back to the field's own
// type, so the limits must fit that type.
template <typename T> T Entro(T valore, int minimo, int massimo) {
    return static_cast<T>(std::clamp<int>(valore, minimo, massimo));
}

// A font name from the picker must survive the profile file: one line, read back by the
// comma-and-quote field reader, in Windows-1252.
bool NomeFontSalvabile(const QString& nome) {
    // Blanks at either end are refused rather than trimmed, so the name that is kept is exactly
    // the family that was chosen.
    if (nome.trimmed().isEmpty() || nome.trimmed() != nome) return false;
    // A comma would end the field and a line break the line, while a quote counts only as the
    // first character: a name with one further in passes.
    if (nome.contains(u',') || nome.startsWith(u'"') || nome.contains(u'\r') || nome.contains(u'\n'))
        return false;
    return Testo::RappresentabileWindows1252(nome);
}

// The font confirmed on a carrier, as the profile keeps it; nullopt when it cannot be kept.
struct FontScelto {
    QString nome;
    int16_t dimensione;
};
// Gives name and size together or nothing at all, so a caller cannot store half a choice.
std::optional<FontScelto> LeggiFont(const QLabel* portatore) {
    const QFont f = portatore->font();
    const int punti = f.pointSize();
    // pointSize() is -1 for a font sized in pixels, which the lower bound turns away. The upper
    // bound is the largest int16_t, so the cast below cannot wrap.
    if (!NomeFontSalvabile(f.family()) || punti < 1 || punti > 32767) return std::nullopt;
    return FontScelto{f.family(), static_cast<int16_t>(punti)};
}

} // namespace

// The argument counts quarters of a second: 6 is 1.5 and, with Italian settings, reads "Velocità
// 1,50 secondi".
QString FormConfigura::TestoVelocita(int quartiDiSecondo) {
    QLocale regionale;
    // The neutral C locale would write a decimal point, so Italian takes its place; any other
    // regional setting is respected.
    if (regionale.language() == QLocale::C) regionale = QLocale(QLocale::Italian, QLocale::Italy);
    regionale.setNumberOptions(QLocale::OmitGroupSeparator);
    return QStringLiteral("Velocità  ") + regionale.toString(quartiDiSecondo * 0.25, 'f', 2) +
           QStringLiteral(" secondi");
}

// A blank holds the place of the minus sign: 120 gives " 120" and -5 gives "-5". The absolute
// value keeps the minus from being written twice.
QString FormConfigura::NumeroConSegno(int valore) {
    return (valore < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + QString::number(std::abs(valore));
}

// Runs before CreaPresentazione and the first fill, which use the controls made here. The index of
// a radio button is the value stored in TipoCarattere (0 capitals, 1 small letters, 2 both), so
// reordering casi would change what saved profiles mean.
void FormConfigura::CreaFonts() {
    static const char* const casi[] = {"MAIUSCOLO", "minuscolo", "entrambi"};
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(14.25);
    arial.setBold(true);
    for (int i = 0; i < 3; ++i) {
        auto* o = new OpzioneRiga(QString::fromUtf8(casi[i]), FrameFonts);
        o->setObjectName(QStringLiteral("Option1_%1").arg(i));
        o->setAccessibleName(o->text());
        o->setFont(arial);
        PosizionaControllo(o, 240, 240 + i * 600, 2400, 480);
        Option1[i] = o;
    }
    CommandColoreSfondo =
        NuovoBottone(QStringLiteral("Colore sfondo"), QStringLiteral("CommandColoreSfondo"), FrameFonts);
    PosizionaControllo(CommandColoreSfondo, 240, 4560, 2000, 480);
    Command3 = NuovoBottone(QStringLiteral("Font"), QStringLiteral("Command3"), FrameFonts);
    PosizionaControllo(Command3, 2480, 4560, 2000, 480);
    CommandColoreFont =
        NuovoBottone(QStringLiteral("Colore font"), QStringLiteral("CommandColoreFont"), FrameFonts);
    PosizionaControllo(CommandColoreFont, 4720, 4560, 2000, 480);
    Command1 = NuovoBottone(QStringLiteral("Colore rettangolo"), QStringLiteral("Command1"), FrameFonts);
    PosizionaControllo(Command1, 6960, 4560, 2000, 480);
    HScroll4 =
        NuovaBarra(QStringLiteral("HScroll4"), QStringLiteral("Spessore del rettangolo"), 1, 20, FrameFonts);
    PosizionaControllo(HScroll4, 6960, 5400, 2000, 300);
    // The bar's caption: without it nothing tells what the bar changes.
    LabelSpessore = new QLabel(QStringLiteral("Spessore rettangolo"), FrameFonts);
    LabelSpessore->setObjectName(QStringLiteral("LabelSpessore"));
    LabelSpessore->setBuddy(HScroll4);
    PosizionaControllo(LabelSpessore, 6960, 5100, 2000, 300);

    // The preview and its rectangle are placed by the fill (centred on the page), not by the
    // proportional layout: the label takes the size of its text.
    LabelFontSelezionato = new QLabel(FrameFonts);
    LabelFontSelezionato->setObjectName(QStringLiteral("LabelFontSelezionato"));
    // The label paints no background of its own, so the page colour of FrameFonts shows behind the
    // sample text.
    LabelFontSelezionato->setAttribute(Qt::WA_TranslucentBackground);
    LabelFontSelezionato->setAutoFillBackground(false);
    Shape1 = new FormaRettangolo(FrameFonts);
    Shape1->setObjectName(QStringLiteral("Shape1"));

    // A hidden carrier: the choice of page or rectangle colour is left in its text colour, where
    // the click handlers read it. Using the preview label instead would recolour the sample.
    LabelPerColore = new QLabel(FrameFonts);
    LabelPerColore->setObjectName(QStringLiteral("LabelPerColore"));
    LabelPerColore->hide();
}

void FormConfigura::CreaVelocita() {
    // The bar counts quarters of a second, so 4 to 16 means 1 to 4 seconds and a page step of 2 is
    // half a second. ImpostaConfigurazioni asks the bar for its limits, so a new range set here
    // also moves the clamp there.
    HScrollVelocita = NuovaBarra(QStringLiteral("HScrollVelocita"),
                                 QStringLiteral("Velocità di presentazione"), 4, 16, FrameVelocita);
    HScrollVelocita->setPageStep(2);
    PosizionaControllo(HScrollVelocita, 1200, 2040, 6720, 300);
    LabelVelocita = new QLabel(FrameVelocita);
    LabelVelocita->setObjectName(QStringLiteral("LabelVelocita"));
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(14.25);
    LabelVelocita->setFont(arial);
    PosizionaControllo(LabelVelocita, 1200, 1200, 6720, 600);
}

// Label1 and Label2 get no text here: HScroll1_Change and HScroll2_Change write their captions
// together with the value.
void FormConfigura::CreaVoce() {
    Check1 = NuovaCasella(QStringLiteral("Attiva parlato"), QStringLiteral("Check1"), FrameVoce);
    PosizionaControllo(Check1, 360, 240, 3840, 420);
    Check2 = NuovaCasella(QStringLiteral("Visualizza animazioni"), QStringLiteral("Check2"), FrameVoce);
    PosizionaControllo(Check2, 360, 720, 3840, 420);
    // The rate and pitch bars stand below the spot where the assistant shows itself on this
    // page, 150 pixels from the top of the display, so that it does not cover them.
    Label1 = new QLabel(FrameVoce);
    Label1->setObjectName(QStringLiteral("Label1"));
    PosizionaControllo(Label1, 360, 3120, 3840, 360);
    HScroll1 =
        NuovaBarra(QStringLiteral("HScroll1"), QStringLiteral("Velocità della voce"), 50, 250, FrameVoce);
    HScroll1->setSingleStep(5);
    HScroll1->setPageStep(25);
    PosizionaControllo(HScroll1, 360, 3480, 3840, 300);
    Label2 = new QLabel(FrameVoce);
    Label2->setObjectName(QStringLiteral("Label2"));
    PosizionaControllo(Label2, 360, 3960, 3840, 360);
    HScroll2 = NuovaBarra(QStringLiteral("HScroll2"), QStringLiteral("Tono della voce"), 50, 400, FrameVoce);
    HScroll2->setSingleStep(5);
    HScroll2->setPageStep(25);
    PosizionaControllo(HScroll2, 360, 4320, 3840, 300);
    CommandProvaVoce =
        NuovoBottone(QStringLiteral("Prova voce"), QStringLiteral("CommandProvaVoce"), FrameVoce);
    PosizionaControllo(CommandProvaVoce, 360, 4920, 2000, 480);

    ChkFumetto = NuovaCasella(QStringLiteral("Fumetto visibile"), QStringLiteral("ChkFumetto"), FrameVoce);
    PosizionaControllo(ChkFumetto, 4800, 240, 4200, 420);
    CheckContieneTesto = NuovaCasella(QStringLiteral("Fumetto che contiene tutto il testo"),
                                      QStringLiteral("CheckContieneTesto"), FrameVoce);
    PosizionaControllo(CheckContieneTesto, 4800, 720, 4200, 420);
    CommandFontFumetto =
        NuovoBottone(QStringLiteral("Font fumetto"), QStringLiteral("CommandFontFumetto"), FrameVoce);
    PosizionaControllo(CommandFontFumetto, 4800, 1320, 2000, 480);
    // Stays hidden: it carries the balloon's font into and out of the font choice in
    // CommandFontFumetto_Click.
    Label3 = new QLabel(FrameVoce);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->hide();
    CheckSuoni = NuovaCasella(QStringLiteral("Attiva suoni"), QStringLiteral("CheckSuoni"), FrameVoce);
    PosizionaControllo(CheckSuoni, 4800, 3120, 4200, 420);

    // Design states.
    ChkFumetto->setChecked(true);
    CheckContieneTesto->setChecked(true);
    CheckSuoni->setChecked(true);
}

// Redraws the screen from the profile; many handlers store their value and then call this. It also
// corrects the profile, since p is a reference and the limited values are written back. Setting a
// bar can fire its handler and enter here again, but by then the profile holds that same value and
// a bar that does not change emits nothing, so the nesting ends.
void FormConfigura::ImpostaConfigurazioni() {
    ProfiloUtente& p = stato.ProfiloUtente;
    // 1
    CheckSalvaUtente->setChecked(p.SalvaUtente);
    // 2 (a size edited by hand below one point is shown, and kept, as one point)
    p.DimensioneFont = std::max<int16_t>(1, p.DimensioneFont);
    QFont f = LabelFontSelezionato->font();
    f.setFamily(p.NomeFont);
    // Qt does not accept a point size below 1, hence the limit applied just before.
    f.setPointSize(p.DimensioneFont);
    LabelFontSelezionato->setFont(Opzioni::ConSpaziatura(f, p.Presentazione));
    ColoreTesto(LabelFontSelezionato, Colori::DaBGR(p.ColoreFont));
    // 3
    const QColor sfondo = Colori::DaBGR(p.ColoreSfondo);
    ColoreSfondo(FrameFonts, sfondo);
    for (QRadioButton* o : Option1)
        ColoreSfondo(o, sfondo);
    // The captions on the page: black, or white on a dark colour, so they can be read.
    const QColor didascalie = qGray(sfondo.rgb()) < 128 ? QColor(Qt::white) : QColor(Qt::black);
    for (QRadioButton* o : Option1)
        ColoreTesto(o, didascalie);
    for (QLabel* l :
         {LabelSpessore, LabelCaratteri, LabelColoriPagina, LabelSpaziaturaLettere, LabelSpaziaturaParole})
        ColoreTesto(l, didascalie);
    // 4
    LabelFontSelezionato->setText(QStringLiteral("  ") + p.NomeFont + u' ' +
                                  QString::number(p.DimensioneFont) + QStringLiteral("  "));
    // 5 and 10 (placing); the label first takes the size of its new text and font
    LabelFontSelezionato->adjustSize();
    // Placed here for the new text size and once more in step 10, because the rectangle's bounds
    // also depend on the border width, which is set only there.
    CentraAnteprima();
    // 6
    p.Velocita = Entro(p.Velocita, HScrollVelocita->minimum(), HScrollVelocita->maximum());
    HScrollVelocita->setValue(p.Velocita);
    LabelVelocita->setText(TestoVelocita(p.Velocita));
    // 7
    Check1->setChecked(p.Parlato);
    Check2->setChecked(p.Animazioni);
    ChkFumetto->setChecked(p.Fumetto);
    CheckContieneTesto->setChecked(p.FumettoCompleto);
    // CheckSuoni and Check1 are left out of the list that follows: the sounds keep their own
    // switch, and Check1 must stay usable to turn speech back on.
    CheckSuoni->setChecked(p.Suoni);
    // 8
    for (QWidget* w : std::initializer_list<QWidget*>{CommandProvaVoce, HScroll1, HScroll2, ChkFumetto,
                                                      CheckContieneTesto, CommandFontFumetto, Check2})
        w->setEnabled(p.Parlato);
    // 9
    p.TipoCarattere = Entro(p.TipoCarattere, 0, 2);
    Option1[p.TipoCarattere]->setChecked(true);
    // 10
    p.SpessoreRettangolo = Entro(p.SpessoreRettangolo, HScroll4->minimum(), HScroll4->maximum());
    Shape1->setBorderColor(Colori::DaBGR(p.ColoreRettangolo));
    Shape1->setBorderWidth(p.SpessoreRettangolo);
    CentraAnteprima();
    // 11
    HScroll4->setValue(p.SpessoreRettangolo);
    ImpostaPresentazione();
    // 12
    merlino.PosizionaMerlino();
}

// Half of the free width goes to the left of the label but only a quarter of the free height goes
// above it, so the sample sits in the upper part of the page. In a frame of 700 by 500, a label of
// 300 by 60 lands at 200, 110.
void FormConfigura::CentraAnteprima() {
    QLabel* l = LabelFontSelezionato;
    // floor rounds downwards for a label larger than the frame too: 101 pixels too wide gives x =
    // -51, where integer division would give -50.
    const int x = static_cast<int>(std::floor((FrameFonts->width() - l->width()) / 2.0));
    const int y = static_cast<int>(std::floor((FrameFonts->height() - l->height()) / 4.0));
    l->move(x, y);
    // 2w in layout units around the label, as the reading exercise draws its highlight.
    const int w = Shape1->BorderWidth();
    Shape1->setGeometry(
        Unita::RettangoloPx(Unita::UnitaDaPxX(l->x()) - 2 * w, Unita::UnitaDaPxY(l->y()) - 2 * w,
                            Unita::UnitaDaPxX(l->width()) + 4 * w, Unita::UnitaDaPxY(l->height()) + 4 * w));
    // Kept above its siblings; since it takes no mouse events, a control it happens to cover still
    // gets its clicks.
    Shape1->raise();
}

// No refill here: the radio buttons have already changed, and the preview does not depend on
// TipoCarattere.
void FormConfigura::Option1_Click(int indice) {
    stato.ProfiloUtente.TipoCarattere = static_cast<int16_t>(indice);
}

// When ScegliColore returns false the profile keeps its colour, and the refill redraws what was
// there.
void FormConfigura::CommandColoreSfondo_Click() {
    if (ScegliColore(stato, this, LabelPerColore))
        stato.ProfiloUtente.ColoreSfondo =
            Colori::ABGR(LabelPerColore->palette().color(QPalette::WindowText));
    ImpostaConfigurazioni();
}

void FormConfigura::Command1_Click() {
    if (ScegliColore(stato, this, LabelPerColore))
        stato.ProfiloUtente.ColoreRettangolo =
            Colori::ABGR(LabelPerColore->palette().color(QPalette::WindowText));
    ImpostaConfigurazioni();
}

// Here the preview itself is the carrier, so the refill matters even without a choice: it puts the
// profile's colour back on the label.
void FormConfigura::CommandColoreFont_Click() {
    if (ScegliColore(stato, this, LabelFontSelezionato))
        stato.ProfiloUtente.ColoreFont =
            Colori::ABGR(LabelFontSelezionato->palette().color(QPalette::WindowText));
    ImpostaConfigurazioni();
}

void FormConfigura::Command3_Click() {
    const QFont prima = LabelFontSelezionato->font();
    try {
        if (ScegliFont(stato, this, LabelFontSelezionato)) {
            const std::optional<FontScelto> scelto = LeggiFont(LabelFontSelezionato);
            // Throwing here joins this case with a FontNonValido coming out of the calls in this
            // block: one catch restores the font and warns. Both profile fields are assigned after
            // this check, so a refused font leaves them as they were.
            if (!scelto) throw FontNonValido{};
            stato.ProfiloUtente.NomeFont = scelto->nome;
            stato.ProfiloUtente.DimensioneFont = scelto->dimensione;
        }
        ImpostaConfigurazioni();
    } catch (const FontNonValido&) {
        // A failing choice changes nothing, not even the preview.
        LabelFontSelezionato->setFont(prima);
        // messaggi may be null; the font is then restored without a message.
        if (stato.servizi.messaggi)
            stato.servizi.messaggi->Avviso(this, QStringLiteral("Si è verificato un errore."));
    }
}

void FormConfigura::HScroll4_Change(int valore) {
    stato.ProfiloUtente.SpessoreRettangolo = static_cast<int16_t>(valore);
    ImpostaConfigurazioni();
}

// The caption in seconds is not written here but by the refill, from the stored value.
void FormConfigura::HScrollVelocita_Change(int valore) {
    stato.ProfiloUtente.Velocita = static_cast<int16_t>(valore);
    ImpostaConfigurazioni();
}

// The refill then enables or greys the controls that depend on speech.
void FormConfigura::Check1_Click(bool spuntato) {
    stato.ProfiloUtente.Parlato = spuntato;
    ImpostaConfigurazioni();
}

// In both branches the flag is stored before the assistant is told to speak or move, so those
// calls meet the new state in the profile.
void FormConfigura::Check2_Click(bool spuntato) {
    if (spuntato) {
        stato.ProfiloUtente.Animazioni = true;
        merlino.ParlaMerlino(QStringLiteral("Io sarò visibile"));
        merlino.PosizionaMerlino();
        // isHidden looks at the frame's own state, whether or not the window is on screen, so the
        // assistant is brought out only if the voice page has not been put away. It is then placed
        // again, now that it is shown.
        if (!FrameVoce->isHidden()) {
            merlino.MostraMerlino();
            merlino.PosizionaMerlino();
        }
    } else {
        stato.ProfiloUtente.Animazioni = false;
        merlino.ParlaMerlino(QStringLiteral("Io diventerò invisibile"));
        merlino.PosizionaMerlino();
    }
    ImpostaConfigurazioni();
}

// Only the caption and the voice prefix follow the rate, so the full refill is spared. At 120 the
// caption is "Velocità =  120", the second blank standing where a minus would go.
void FormConfigura::HScroll1_Change(int valore) {
    stato.ProfiloUtente.VelocitaVoce = static_cast<int16_t>(valore);
    Label1->setText(QStringLiteral("Velocità = ") + NumeroConSegno(valore));
    merlino.AggiornaPrefissoVoce();
}

// Follows the same steps as HScroll1_Change, for a pitch between 50 and 400.
void FormConfigura::HScroll2_Change(int valore) {
    stato.ProfiloUtente.TonoVoce = static_cast<int16_t>(valore);
    Label2->setText(QStringLiteral("Tono = ") + NumeroConSegno(valore));
    merlino.AggiornaPrefissoVoce();
}

void FormConfigura::CommandProvaVoce_Click() {
    merlino.ParlaMerlino(QStringLiteral("Questa è la mia voce."));
}

// Stored, applied, then spoken: the phrase comes last, once the balloon's new setting has been
// passed on.
void FormConfigura::ChkFumetto_Click(bool spuntato) {
    stato.ProfiloUtente.Fumetto = spuntato;
    merlino.ImpostaFumetto();
    merlino.ParlaMerlino(spuntato ? QStringLiteral("Il fumetto è visibile.")
                                  : QStringLiteral("Il fumetto non sarà visualizzato."));
}

void FormConfigura::CheckContieneTesto_Click(bool spuntato) {
    stato.ProfiloUtente.FumettoCompleto = spuntato;
    merlino.ImpostaFumettoCompleto();
    merlino.ParlaMerlino(spuntato
                             ? QStringLiteral("Il fumetto conterrà tutto il testo.")
                             : QStringLiteral("Il fumetto avrà dimensioni ridotte e rimmarà visibile solo "
                                              "una parte del testo."));
}

void FormConfigura::CommandFontFumetto_Click() {
    // The dialog opens on the balloon's font now set.
    QFont attuale = Label3->font();
    attuale.setFamily(stato.ProfiloUtente.NomeFontFumetto);
    // The one-point minimum serves the carrier only; unlike the reading font, the stored size is
    // not corrected.
    attuale.setPointSize(std::max<int16_t>(1, stato.ProfiloUtente.DimensioneFontFumetto));
    Label3->setFont(attuale);
    // Taken after the profile's font has been loaded, so a refused choice goes back to the font in
    // use and not to an older one.
    const QFont prima = Label3->font();
    try {
        if (ScegliFont(stato, this, Label3)) {
            const std::optional<FontScelto> scelto = LeggiFont(Label3);
            if (!scelto) throw FontNonValido{};
            stato.ProfiloUtente.NomeFontFumetto = scelto->nome;
            stato.ProfiloUtente.DimensioneFontFumetto = scelto->dimensione;
            // Comes after both fields are stored, so that name and size change together.
            merlino.ImpostaFontFumetto();
        }
    } catch (const FontNonValido&) {
        Label3->setFont(prima);
        if (stato.servizi.messaggi)
            stato.servizi.messaggi->Avviso(
                this, QStringLiteral("selezionare sia il tipo di font che la dimensione"), TitoloEsercizi(),
                IconaMessaggio::Critica);
    }
}

// Nothing else on this screen follows this switch, so storing it is enough.
void FormConfigura::CheckSuoni_Click(bool spuntato) {
    stato.ProfiloUtente.Suoni = spuntato;
}
