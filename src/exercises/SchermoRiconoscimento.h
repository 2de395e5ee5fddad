#pragma once
// The screen of a recognition exercise (letters: Form1, groups: Form2): the stimulus in the
// middle of the screen, the start button with the instruction, the status line, the points and
// the answer icons, the menus, the generation frame Frame1 and the authoring frame Frame2.
// The run itself is MotoreRiconoscimento's; the exercise kind only brings its variant.

#include "exercises/Riconoscimento.h"
#include "ui/Schermo.h"

#include <memory>

class IconaRisposta;
class Merlino;
class PulsanteIstruzione;
class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QTimer;

class SchermoRiconoscimento : public Schermo, protected VistaRiconoscimento {
    Q_OBJECT
public:
    SchermoRiconoscimento(StatoApplicazione& stato, const VarianteRiconoscimento& variante);
    ~SchermoRiconoscimento() override;

    MotoreRiconoscimento& Motore() { return *motore_; }
    ::Merlino& Assistente() { return *merlino_; }

    // Run-time controls.
    QLabel* Label1 = nullptr;               // status line
    QLabel* Label2 = nullptr;               // the stimulus
    PulsanteIstruzione* Command1 = nullptr; // instruction and start
    QLabel* LabelDimensionaFont = nullptr;  // hidden, measures the instruction
    QLabel* EtichettaPunti = nullptr;
    IconaRisposta* ComandoIconaSi = nullptr;
    IconaRisposta* ComandoIconaNo = nullptr;
    QTimer* Timer1 = nullptr;

    // Generation frame.
    QGroupBox* Frame1 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLabel* Label5 = nullptr;
    QScrollBar* HScroll1 = nullptr;
    QPushButton* Command2 = nullptr;

    // Authoring frame.
    QGroupBox* Frame2 = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLabel* Label7 = nullptr;
    QPlainTextEdit* Text4 = nullptr;
    QLabel* Label8 = nullptr;
    QLineEdit* Text5 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;

    // Menus.
    QMenu* mnuEsercizio = nullptr;
    QAction* mnuApri = nullptr;
    QAction* mnuCasuale = nullptr;
    QAction* mnuCrea = nullptr;
    QAction* mnuInterrompi = nullptr;
    QAction* mnuRiavvia = nullptr;
    QAction* mnuEsci = nullptr;

    // The instruction on the start button (fitted), spoken by the assistant; the button shown.
    void PreparaEsercizio();

    // Handlers.
    void Command1_Click();
    void Timer1_Timer();
    void KeyPress(char16_t codice);
    void mnuInterrompi_Click();
    void mnuRiavvia_Click();
    void mnuEsci_Click();
    void mnuCasuale_Click();
    void HScroll1_Change();
    void Command2_Click();
    void mnuCrea_Click();
    void Command3_Click();
    void Command4_Click();
    void mnuApri_Click();

    // Texts of the authoring frame's messages.
    static const QString MsgNomeFile;
    static const QString MsgLettere;
    static const QString MsgEsiste;
    static const QString MsgSalvato;
    static const QString MsgProblemi;
    static const QString MsgErroreFile;

protected:
    void Attiva() override;
    void Scarica() override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

    // VistaRiconoscimento
    void MostraStimolo(const QString& testo) override;
    void CentraLabel() override;
    void MostraIcona(bool giusta) override;
    void MostraBarra(const QString& barra, const QString& punti) override;
    void ImpostaTimer(bool attivo) override;
    void MostraInterrompi(bool visibile) override;
    void MostraRiavvia(bool visibile) override;
    void Complimenti() override;

private:
    void CreaControlli();
    void CreaFrame1();
    void CreaFrame2();
    void CreaMenu();
    void MostraFrame(QGroupBox* frame);
    // Hides a frame or the start button; a keyboard left on a hidden control goes to the screen.
    void Nascondi(QWidget* controllo);
    void NuovaDefinizione(const DefinizioneLetta& definizione, const QString& nome);
    void Text4_Change();
    QString Percorso(const QString& nome) const;

    const VarianteRiconoscimento variante_;
    std::unique_ptr<MotoreRiconoscimento> motore_;
    std::unique_ptr<::Merlino> merlino_;
    QString testo4Valido_;
};
