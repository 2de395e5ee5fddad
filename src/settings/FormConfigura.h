#pragma once
// The settings screen: whose profile is edited (the default user, an existing user or a new
// one), activity tracking, and on its other tabs the display, speed, sound and voice settings.
// Every change goes straight into the profile in memory; the profile file is written only when
// the screen is left through "&Menu".
//
// The change handlers are connected to Qt's value-change signals (toggled, valueChanged,
// currentChanged), which fire when the program changes a value too, and only when the value
// really changes: filling the screen from the profile relies on that.

#include "feedback/Merlino.h"
#include "ui/Schermo.h"

#include <QColor>
#include <QString>
#include <array>

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTabBar;
class FormaRettangolo;

class FormConfigura : public Schermo {
    Q_OBJECT
public:
    explicit FormConfigura(StatoApplicazione& stato);
    ~FormConfigura() override;

    // The screen as a whole.
    QLabel* Label4 = nullptr;
    QTabBar* TabStrip1 = nullptr;
    QFrame* FrameUtente = nullptr;
    QFrame* FrameFonts = nullptr;
    QFrame* FrameVelocita = nullptr;
    QFrame* FrameVoce = nullptr;
    QAction* mnuEsci = nullptr;

    // "Utente"
    std::array<QRadioButton*, 3> OptionUtente{};
    QListWidget* ListModificaUtente = nullptr;
    QLineEdit* TextNuovoUtente = nullptr;
    // Why the name typed in TextNuovoUtente is not taken (hidden while the name is good).
    QLabel* LabelAvvisoNome = nullptr;
    QCheckBox* CheckSalvaUtente = nullptr;

    // "Fonts e Colori"
    std::array<QRadioButton*, 3> Option1{};
    QPushButton* CommandColoreSfondo = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* CommandColoreFont = nullptr;
    QPushButton* Command1 = nullptr;
    QScrollBar* HScroll4 = nullptr;
    // The bar's caption.
    QLabel* LabelSpessore = nullptr;
    QLabel* LabelFontSelezionato = nullptr;
    FormaRettangolo* Shape1 = nullptr;
    QLabel* LabelPerColore = nullptr;
    // One-click presets: faces made or chosen for reading, and soft page colours.
    QLabel* LabelCaratteri = nullptr;
    std::array<QPushButton*, 3> CommandCarattere{};
    QLabel* LabelColoriPagina = nullptr;
    std::array<QPushButton*, 4> CommandColorePagina{};
    // Letter and word spacing of stimuli, reading groups and instructions, with their captions.
    QLabel* LabelSpaziaturaLettere = nullptr;
    QScrollBar* HScrollLettere = nullptr;
    QLabel* LabelSpaziaturaParole = nullptr;
    QScrollBar* HScrollParole = nullptr;

    // "Velocità"
    QScrollBar* HScrollVelocita = nullptr;
    QLabel* LabelVelocita = nullptr;

    // "Suoni e voci"
    QCheckBox* Check1 = nullptr;
    QCheckBox* Check2 = nullptr;
    QLabel* Label1 = nullptr;
    QScrollBar* HScroll1 = nullptr;
    QLabel* Label2 = nullptr;
    QScrollBar* HScroll2 = nullptr;
    QPushButton* CommandProvaVoce = nullptr;
    QCheckBox* ChkFumetto = nullptr;
    QCheckBox* CheckContieneTesto = nullptr;
    QPushButton* CommandFontFumetto = nullptr;
    QLabel* Label3 = nullptr;
    QCheckBox* CheckSuoni = nullptr;

    Merlino merlino;

    void NascondiFrame();
    // Sets every control of the display, speed and voice tabs, and the tracking check box,
    // from the profile.
    void ImpostaConfigurazioni();

    // Handlers.
    void mnuEsci_Click();
    void TabStrip1_Click(int indice);
    void OptionUtente_Click(int indice);
    void ListModificaUtente_Click();
    void TextNuovoUtente_Change(const QString& testo);
    void CheckSalvaUtente_Click(bool spuntato);

    void Option1_Click(int indice);
    void CommandColoreSfondo_Click();
    void Command1_Click();
    void CommandColoreFont_Click();
    void Command3_Click();
    void CommandCarattere_Click(int indice);
    void CommandColorePagina_Click(int indice);
    void HScrollLettere_Change(int valore);
    void HScrollParole_Change(int valore);
    void HScroll4_Change(int valore);
    void HScrollVelocita_Change(int valore);
    void Check1_Click(bool spuntato);
    void Check2_Click(bool spuntato);
    void HScroll1_Change(int valore);
    void HScroll2_Change(int valore);
    void CommandProvaVoce_Click();
    void ChkFumetto_Click(bool spuntato);
    void CheckContieneTesto_Click(bool spuntato);
    void CommandFontFumetto_Click();
    void CheckSuoni_Click(bool spuntato);

    // The presets: face names, and page colours with their captions.
    static const std::array<QString, 3> CaratteriLettura;
    struct ColorePagina {
        QString nome;
        QColor colore;
    };
    static const std::array<ColorePagina, 4> ColoriPagina;
    // "Spaziatura lettere: normale", "Spaziatura parole: +50 %".
    static QString TestoSpaziatura(const QString& cosa, int percento);

    // "Velocità  1,50 secondi" for a speed of 6 quarter seconds, with the regional decimal
    // separator (Italian when the system gives none).
    static QString TestoVelocita(int quartiDiSecondo);
    // A number as the voice labels show it: a blank (or a minus) before the digits.
    static QString NumeroConSegno(int valore);

protected:
    void Attiva() override;
    void ControlliRidimensionati() override;
    void Scarica() override;
    void ChiusuraRichiesta() override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    QWidget* PrimoControllo() const override;

private:
    // Every control's handler connected, once the controls are in their design states.
    void CollegaGestori();
    void CreaUtente();
    void CreaFonts();
    void CreaVelocita();
    void CreaVoce();
    // The presets and spacing bars of "Fonts e Colori", with their handlers connected.
    void CreaPresentazione();
    // The presets' and bars' part of the fill.
    void ImpostaPresentazione();
    // Steps 5 and 10 of the fill: the preview label centred in its page, the rectangle 2w
    // outside it.
    void CentraAnteprima();
    // The users folder + nome + ".ini".
    static QString FileDi(const QString& nome);

    // Set while an option's change is being handled: the click that made it is not handled
    // twice.
    bool opzioneAppenaCambiata_ = false;
    // Selections of the user list so far, and at the last mouse press on it: a click that
    // changed nothing chose the user already selected.
    unsigned selezioniLista_ = 0;
    unsigned selezioniAlClic_ = 0;
    // True when a user's profile of that name exists, letter case ignored.
    static bool EsisteUtente(const QString& nome);
    // Brings the name box into view with the hint, so the teacher sees why the screen stays.
    void MostraAvvisoNome(const QString& testo);
};
