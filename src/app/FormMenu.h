#pragma once
// The main menu: the three exercises, the settings, the activity report, the help documents,
// the about screen, the user list and the way out. It is loaded anew on every visit.

#include "ui/Navigatore.h"
#include "ui/Schermo.h"

#include <QPushButton>
#include <QTextEdit>
#include <array>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QTimer;

// The help viewer: a read-only rich-text box that a click hides.
class VisoreRtf : public QTextEdit {
    Q_OBJECT
public:
    explicit VisoreRtf(QWidget* genitore);

signals:
    void Click();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

// A button whose caption goes on to a second line when it is wider than the button, as the
// buttons of the system the menu was designed on: the fitted font may make the longest
// caption a little wider than its button.
class PulsanteMenu : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent*) override;
};

class FormMenu : public Schermo {
    Q_OBJECT
public:
    explicit FormMenu(StatoApplicazione& stato);

    std::array<PulsanteMenu*, 4> Command1{};
    QComboBox* Combo1 = nullptr;
    QTimer* Timer1 = nullptr;
    QLabel* LabelDimensionaFont = nullptr;
    VisoreRtf* RichTextBox1 = nullptr;
    QAction* mnuConfigurazioni = nullptr;
    QAction* mnuEserciziEseguiti = nullptr;
    QMenu* mnuInfo = nullptr;
    QAction* mnuDoc = nullptr;
    QAction* mnuUso = nullptr;
    QAction* mnuAbout = nullptr;

    // Handlers.
    void Timer1_Timer();
    void Combo1_Click();
    void Command1_Click(int indice);
    void mnuConfigurazioni_Click();
    void mnuEserciziEseguiti_Click();
    void mnuAbout_Click();
    void mnuDoc_Click();
    void mnuUso_Click();
    void RichTextBox1_Click();

protected:
    void Attiva() override;
    void Scarica() override;
    void ChiusuraRichiesta() override;
    // Esc closes the help document.
    bool Esc() override;
    QWidget* FrameAperto() const override;
    QWidget* PrimoControllo() const override;

private:
    // The menu bar: settings, the report, the documents and the about box.
    void CreaMenu();
    // Shows another screen and unloads the menu; stays when that screen is not available.
    void Apri(Schermata s);
    // Places the viewer (layout units of the inner area), loads the document, shows it.
    void MostraDocumento(const QString& nomeFile, double left, double riduzioneAltezza);
    // Adds a name to the list at its place in alphabetical order.
    void AggiungiOrdinato(const QString& nome);

    // Set while a change of Combo1's entry is being handled: the choice that made it is not
    // handled twice.
    bool appenaCambiato_ = false;
};
