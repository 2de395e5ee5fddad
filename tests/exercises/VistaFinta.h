/*
 * Implements the engine's view interface without widgets: calls overwrite a field or raise a
 * counter, so a test reads the latest state directly. Stimuli, icons, timer switches, sounds and
 * congratulations are also appended to eventi as they arrive, which lets a test check the order
 * between different kinds of call. Centring, the bar and the two command flags leave no entry
 * there, so their order cannot be checked.
 */
#pragma once
// A recognition screen reduced to what the engine asks of it, recorded in order.

#include "exercises/recognition/Riconoscimento.h"

#include <QStringList>

class VistaFinta : public VistaRiconoscimento {
public:
    void MostraStimolo(const QString& t) override {
        stimolo = t;
        eventi << QStringLiteral("stimolo[%1]").arg(t);
    }
    void CentraLabel() override { ++centrature; }
    void MostraIcona(bool giusta) override {
        icona = giusta ? 1 : -1;
        eventi << (giusta ? QStringLiteral("iconaSi") : QStringLiteral("iconaNo"));
    }
    void MostraBarra(const QString& b, const QString& p) override {
        barra = b;
        punti = p;
    }
    void ImpostaTimer(bool a) override {
        timer = a;
        eventi << (a ? QStringLiteral("timerOn") : QStringLiteral("timerOff"));
    }
    void MostraInterrompi(bool v) override { interrompi = v; }
    void MostraRiavvia(bool v) override { riavvia = v; }
    void Complimenti() override {
        ++complimenti;
        eventi << QStringLiteral("complimenti");
    }

    void SuonaRisposta(bool giusta) override {
        suoni << (giusta ? QStringLiteral("si") : QStringLiteral("no"));
        eventi << (giusta ? QStringLiteral("suonoSi") : QStringLiteral("suonoNo"));
    }

    QString stimolo, barra, punti;
    QStringList suoni; // "si" or "no" for each answer's sound, in order
    int icona = 0;     // 1 right, -1 wrong, 0 none yet
    bool timer = false, interrompi = false, riavvia = false;
    int centrature = 0, complimenti = 0;
    // Nothing here empties this list, so a test interested in one phase has to clear it or
    // remember its length first.
    QStringList eventi;
};
