#pragma once
// The program's sound player: wave files through Qt Multimedia, one at a time.

#include "platform/sound/LettoreSuoni.h"

#include <memory>

class UscitaAudio;

class LettoreSuoniQt : public LettoreSuoni {
public:
    LettoreSuoniQt();
    ~LettoreSuoniQt() override;
    // Returns at once; cuts the sound playing; a file that cannot be read gives the default sound.
    void Riproduci(const QString& percorso) override;

    // What the last call played: the file's own sound, or the default one in its place.
    bool UltimoPredefinito() const { return ultimoPredefinito_; }
    // Sounds cut short by a newer one.
    int Interrotti() const { return interrotti_; }
    bool InRiproduzione() const;
    UscitaAudio& Uscita() { return *uscita_; }

private:
    std::unique_ptr<UscitaAudio> uscita_;
    bool ultimoPredefinito_ = false;
    int interrotti_ = 0;
};
