#pragma once
// A screen's handle on the assistant: every request the screen makes goes through here, in
// the order the screens rely on. When the character cannot be loaded every operation still
// returns at once and does nothing.

#include <QRect>
#include <QString>
#include <memory>

class ControlloAgente;
class PersonaggioAgente;
class StatoApplicazione;
class QWidget;

class Merlino {
public:
    // schermo: the owning screen, whose position gives the character's visible spot.
    Merlino(StatoApplicazione& stato, QWidget* schermo);
    ~Merlino();

    void CaricaMerlino();
    void ImpostaMerlino();
    void AggiornaPrefissoVoce();
    void ImpostaFumetto();
    void ImpostaFumettoCompleto();
    void ImpostaFontFumetto();
    void PosizionaMerlino();
    void ParlaMerlino(const QString& testo);
    void MostraMerlino();
    void NascondiMerlino();
    void DiciIstruzione(const QString& testo);
    void FaiComplimenti();
    void FermaMerlino();
    void ChiudiMerlino();

    QString PrefissoVoce;

    // What the character covers at its visible spot on a screen at the top-left corner of the
    // display, with its balloon beside it in the balloon's first font (Arial 14: 32 average
    // characters wide, a whole short sentence high): screens keep what the pupil must read or
    // reach out of it.
    static QRect Ingombro() { return QRect(200, 150, 550, 205); }

    // "\Spd=" + rate + "\\Pit=" + pitch + "\"
    static QString ComponiPrefisso(int velocita, int tono);

private:
    StatoApplicazione& stato_;
    QWidget* schermo_;
    std::unique_ptr<ControlloAgente> Agent1;
    PersonaggioAgente* personaggio_ = nullptr;
};
