/*
 * Drives the animated assistant that speaks instructions and congratulates the pupil, through an
 * agent service that may be absent. CaricaMerlino comes first and fills Agent1 and personaggio_;
 * ImpostaMerlino then applies the user's profile. While personaggio_ is null, requests to the
 * character do nothing, so callers need no check. Spoken texts go out behind PrefissoVoce, which
 * carries the voice settings.
 */
#include "feedback/Merlino.h"

#include "core/Stato.h"
#include "core/Unita.h"
#include "platform/agent/Agente.h"

#include <QWidget>
#include <cmath>

namespace {
const QString Identificatore = QStringLiteral("Merlin");
constexpr int LinguaItaliana = 1040;
// Single bits of the balloon style, switched without touching the others: from style 5, setting
// the second gives 7, while clearing the first gives 4.
constexpr int StileFumettoVisibile = 1;
constexpr int StileFumettoCompleto = 2;
} // namespace

Merlino::Merlino(StatoApplicazione& stato, QWidget* schermo) : stato_(stato), schermo_(schermo) {}

Merlino::~Merlino() {
    ChiudiMerlino();
}

// Each tag has its own pair of backslashes: speed 150 and tone 100 give \Spd=150\\Pit=100\.
QString Merlino::ComponiPrefisso(int velocita, int tono) {
    return QStringLiteral("\\Spd=") + QString::number(velocita) + QStringLiteral("\\\\Pit=") +
           QString::number(tono) + QStringLiteral("\\");
}

// Without a service, an agent or a character the load ends quietly, with no error to the caller.
void Merlino::CaricaMerlino() {
    if (!stato_.servizi.agente) return;
    Agent1 = stato_.servizi.agente->Crea();
    if (!Agent1) return;
    Agent1->setProprietario(schermo_);
    Agent1->Load(Identificatore, Identificatore + QStringLiteral(".acs"));
    personaggio_ = Agent1->Item(Identificatore);
    if (!personaggio_) return;
    personaggio_->setLanguageID(LinguaItaliana);
    ImpostaFontFumetto();
}

void Merlino::ImpostaMerlino() {
    AggiornaPrefissoVoce();
    ImpostaFumetto();
    ImpostaFumettoCompleto();
    ImpostaFontFumetto();
    PosizionaMerlino();
}

// The prefix is stored, so a change in the profile is heard only after this runs again.
void Merlino::AggiornaPrefissoVoce() {
    PrefissoVoce = ComponiPrefisso(stato_.ProfiloUtente.VelocitaVoce, stato_.ProfiloUtente.TonoVoce);
    // "Attiva parlato" off: the assistant speaks silently, its balloon still showing the words.
    if (!stato_.ProfiloUtente.Parlato) PrefissoVoce += QStringLiteral("\\Vol=0\\");
}

void Merlino::ImpostaFumetto() {
    if (!personaggio_) return;
    const int stile = personaggio_->BalloonStyle();
    personaggio_->setBalloonStyle(stato_.ProfiloUtente.Fumetto ? (stile | StileFumettoVisibile)
                                                               : (stile & ~StileFumettoVisibile));
}

void Merlino::ImpostaFumettoCompleto() {
    if (!personaggio_) return;
    const int stile = personaggio_->BalloonStyle();
    personaggio_->setBalloonStyle(stato_.ProfiloUtente.FumettoCompleto ? (stile | StileFumettoCompleto)
                                                                       : (stile & ~StileFumettoCompleto));
}

void Merlino::ImpostaFontFumetto() {
    if (!personaggio_) return;
    personaggio_->setBalloonFontName(stato_.ProfiloUtente.NomeFontFumetto);
    personaggio_->setBalloonFontSize(stato_.ProfiloUtente.DimensioneFontFumetto);
}

void Merlino::PosizionaMerlino() {
    if (!personaggio_) return;
    if (!stato_.ProfiloUtente.Animazioni) {
        // With animations off the character is moved out of view, not hidden, so later Show and
        // Speak calls still go through.
        personaggio_->MoveTo(-2000, -2000);
        return;
    }
    // The screen's position in layout units, used as pixel coordinates.
    const QPoint pos = schermo_ ? schermo_->pos() : QPoint();
    const double left = Unita::UnitaDaPxX(pos.x()), top = Unita::UnitaDaPxY(pos.y());
    personaggio_->MoveTo(static_cast<int>(std::nearbyint(left + 200)),
                         static_cast<int>(std::nearbyint(150 - top)));
}

// Unlike DiciIstruzione, this neither shows nor hides the character.
void Merlino::ParlaMerlino(const QString& testo) {
    if (personaggio_) personaggio_->Speak(PrefissoVoce + testo);
}

void Merlino::MostraMerlino() {
    if (personaggio_) personaggio_->Show();
}

void Merlino::NascondiMerlino() {
    if (personaggio_) personaggio_->Hide();
}

void Merlino::DiciIstruzione(const QString& testo) {
    if (!personaggio_) return;
    personaggio_->Show();
    personaggio_->Speak(PrefissoVoce + testo);
    personaggio_->Hide();
}

void Merlino::FaiComplimenti() {
    if (!personaggio_) return;
    personaggio_->Show();
    personaggio_->Play(QStringLiteral("Congratulate_2"));
    personaggio_->Play(QStringLiteral("Congratulate"));
    personaggio_->Hide();
}

// Stops first, so that the Hide is not among the requests stopped.
void Merlino::FermaMerlino() {
    if (!personaggio_) return;
    personaggio_->Stop();
    personaggio_->Hide();
}

// The pointer is cleared before the agent it came from is released. A second call, such as the
// destructor's, finds nothing left to do.
void Merlino::ChiudiMerlino() {
    if (personaggio_) personaggio_->StopAll();
    personaggio_ = nullptr;
    Agent1.reset();
}
