#pragma once
// The about screen: the credits and the free-use notice; "Chiudi" goes back to the menu.

#include "ui/Schermo.h"

class QLabel;
class QPushButton;

namespace Crediti {
// Lines are separated by line breaks.
// The author (the project) followed by two spaces; its e-mail address.
QString PrimoCredito();
// The publisher followed by two spaces; its web site; its e-mail address.
QString SecondoCredito();
// The free-use notice: three lines.
QString AvvisoUso();
} // namespace Crediti

class FormInfo : public Schermo {
    Q_OBJECT
public:
    explicit FormInfo(StatoApplicazione& stato);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* Command1 = nullptr;

    void Command1_Click();

protected:
    void Attiva() override;
    void ChiusuraRichiesta() override;
    // Esc goes back to the menu, as "Chiudi" does.
    bool Esc() override;
    QWidget* PrimoControllo() const override;
};
