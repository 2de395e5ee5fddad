#pragma once
// The splash screen: the program's title in the current profile's colours; "Avvio" opens the
// main menu.

#include "ui/Schermo.h"

class QLabel;
class QPushButton;

class FormAvvio : public Schermo {
    Q_OBJECT
public:
    explicit FormAvvio(StatoApplicazione& stato);

    QLabel* Label1 = nullptr;
    QPushButton* Command1 = nullptr;

    void Command1_Click();

protected:
    void Attiva() override;
};
