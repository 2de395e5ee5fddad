#pragma once
// The program's assistant: a control that knows one character, our wizard "Merlin".

#include "platform/agent/Agente.h"

#include <QWidget>

class PersonaggioMago;

class ControlloAgenteQt : public ControlloAgente {
public:
    ControlloAgenteQt();
    ~ControlloAgenteQt() override;
    // Only "Merlin" from "Merlin.acs" (letter case aside, any folder in front ignored).
    bool Load(const QString& identificatore, const QString& file) override;
    PersonaggioAgente* Item(const QString& identificatore) override;
    void setProprietario(QWidget* schermo) override;

private:
    std::unique_ptr<PersonaggioMago> mago_;
    QWidget* proprietario_ = nullptr;
};

class FabbricaAgenteQt : public FabbricaAgente {
public:
    std::unique_ptr<ControlloAgente> Crea() override;
};
