#pragma once
// The splash screen: the program's title, a date and the credits in the current profile's
// colours; "Avvio" opens the main menu.

#include "ui/Schermo.h"

#include <array>

class QLabel;
class QToolButton;

class FormAvvio : public Schermo {
    Q_OBJECT
public:
    explicit FormAvvio(StatoApplicazione& stato);

    // 0: the title, 1: the date, 2: the credits.
    std::array<QLabel*, 3> Label2{};
    // A button in graphical style: the picture above its caption.
    QToolButton* BottoneAvvio = nullptr;

    void BottoneAvvio_Click();

protected:
    void Attiva() override;
    void ChiusuraRichiesta() override;
    QWidget* PrimoControllo() const override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
};
