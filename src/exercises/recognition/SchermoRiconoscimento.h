#pragma once
// The screen of a recognition exercise (letters: Form1, groups: Form2): the stimulus in the
// middle of the screen, the start button with the instruction, the status line, the points and
// the answer icons, the menus, the generation frame Frame1 and the authoring frame Frame2.
// The run itself is MotoreRiconoscimento's; the exercise kind only brings its variant.

#include "exercises/recognition/Riconoscimento.h"
#include "platform/display/Presentazione.h"
#include "ui/Schermo.h"

#include <memory>

class IconaRisposta;
class Merlino;
class ProssimoPasso;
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
    QPushButton* Command5 = nullptr; // "Chiudi": closes the frame without generating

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

    // The next step, in the middle of a screen with nothing to run: the menu's three ways to
    // a definition, and "Ripeti" once a run has ended.
    ProssimoPasso* Scelte = nullptr;
    QPushButton* BottoneGenera = nullptr;
    QPushButton* BottoneCarica = nullptr;
    QPushButton* BottoneCrea = nullptr;
    QPushButton* BottoneRipeti = nullptr;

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
    // premuto: the moment of the press on the services' clock (now when not given).
    void KeyPress(char16_t codice, std::optional<double> premuto = std::nullopt);
    void mnuInterrompi_Click();
    void mnuRiavvia_Click();
    void mnuEsci_Click();
    void mnuCasuale_Click();
    void HScroll1_Change();
    void Command2_Click();
    void Command5_Click();
    void mnuCrea_Click();
    void Command3_Click();
    void Command4_Click();
    void mnuApri_Click();
    // Sets the definition that has just run once more: the screen is ready to start it again.
    void Ripeti_Click();

    // Texts of the authoring frame's messages.
    static const QString MsgNomeFile;
    static const QString MsgLettere;
    static const QString MsgEsiste;
    static const QString MsgSalvato;
    static const QString MsgProblemi;
    static const QString MsgErroreFile;
    static const QString MsgMemoria;

    // How much earlier than each tick's due time Timer1 is set to fire: the tick then waits out
    // the rest, so the event loop's wake-up delay does not make the stimulus late.
    static constexpr qint64 AnticipoTimerNs = 5'000'000;
    // The keys typed until this long before a tick are handled before it.
    static constexpr qint64 MargineTastiNs = 1'000'000;
    // When the presentation's clock last started (plus that lead): tick k is due k intervals
    // after it, on the monotonic clock.
    qint64 OriginePresentazioneNs() const { return origineNs_; }

signals:
    // A change of the stimulus (testo: what is shown now; empty is the blank screen, " " an
    // answered stimulus) or of the answer icon has been handed to the window system and drawn;
    // istanteNs is that moment on the monotonic clock (Presentazione::OraNs).
    void StimoloSulloSchermo(const QString& testo, qint64 istanteNs);

protected:
    void Attiva() override;
    void ControlliRidimensionati() override;
    void Scarica() override;
    void ChiusuraRichiesta() override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    bool Esc() override;
    QWidget* FrameAperto() const override;
    QWidget* PrimoControllo() const override;

    // VistaRiconoscimento
    void MostraStimolo(const QString& testo) override;
    void CentraLabel() override;
    void MostraIcona(bool giusta) override;
    void MostraBarra(const QString& barra, const QString& punti) override;
    void ImpostaTimer(bool attivo) override;
    void MostraInterrompi(bool visibile) override;
    void MostraRiavvia(bool visibile) override;
    void Complimenti() override;
    void SuonaRisposta(bool giusta) override;
    void Presenta() override;

private:
    // Timer1 has fired, ahead of the tick's due time: waits for it (keys typed meanwhile are
    // handled first), then ticks.
    void AllaScadenza();
    void CreaControlli();
    void CreaFrame1();
    void CreaFrame2();
    void CreaMenu();
    void CreaScelte();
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
    // The presentation's schedule: tick k is due at origineNs_ + k * the interval.
    qint64 origineNs_ = 0;
    qint64 ticksDallOrigine_ = 0;
    // While Timer1's tick runs: when its change is due (Presenta waits for it); otherwise 0.
    qint64 scadenzaNs_ = 0;
    // The raised priority of the thread and its window-system reader while the presentation runs.
    std::unique_ptr<Presentazione::PrioritaPresentazione> prioritaCorsa_;
    // Where the stimulus was last drawn, and whether an icon changed since.
    QRect stimoloDisegnato_;
    bool iconaCambiata_ = false;
    // The definition of the run that ended last, for "Ripeti".
    DefinizioneLetta ultimaCorsa_;
    QString ultimoNome_;
    // The frame shown last: it lies above the other when both are open.
    QGroupBox* ultimoFrame_ = nullptr;
};
