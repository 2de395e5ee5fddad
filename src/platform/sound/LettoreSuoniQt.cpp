/*
 * Riproduci decodes the file or falls back on the built-in sound, records which, and hands the PCM
 * to the single UscitaAudio.
 */
#include "platform/sound/LettoreSuoniQt.h"

#include "platform/sound/FileWave.h"
#include "platform/sound/UscitaAudio.h"

LettoreSuoniQt::LettoreSuoniQt() : uscita_(std::make_unique<UscitaAudio>()) {}

LettoreSuoniQt::~LettoreSuoniQt() = default;

bool LettoreSuoniQt::InRiproduzione() const {
    return uscita_->Attiva();
}

void LettoreSuoniQt::Riproduci(const QString& percorso) {
    std::optional<SuonoPcm> suono = LeggiWave(percorso);
    ultimoPredefinito_ = !suono;
    if (!suono) suono = SuonoPredefinito();
    // Counted before Avvia, which closes the running clip.
    if (uscita_->Attiva()) ++interrotti_;
    uscita_->Avvia(suono->pcm, suono->formato);
}
