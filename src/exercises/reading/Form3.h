#pragma once
// The targeted-reading screen: a text of groups laid out in lines, a rectangle on the group to
// be read, moved on by the trainer's space bar; the reading is timed and recorded. The text is
// loaded from an ".es3" file or written and saved in the authoring frame of this screen.

#include "exercises/reading/ControlliLettura.h"
#include "exercises/reading/Impaginazione.h"
#include "exercises/reading/MotoreLettura.h"
#include "exercises/reading/TestoLettura.h"
#include "feedback/Merlino.h"
#include "ui/Schermo.h"

#include <QList>
#include <QPushButton>
#include <optional>
#include <vector>

class ProssimoPasso;
class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTimer;

class Form3 : public Schermo, protected VistaLettura {
    Q_OBJECT
public:
    explicit Form3(StatoApplicazione& stato);
    ~Form3() override;

    static QString Istruzione();

    // Procedures of the run.
    void PreparaEsercizio();
    void CentraLabel();
    void RiposizionaEtichette();
    void RiempiBarra();

    // Handlers.
    void Command1_Click();
    void Timer1_Timer();
    // rilasciato: the moment of the release on the services' clock (now when not given).
    void Form_KeyUp(int codiceTasto, std::optional<double> rilasciato = std::nullopt);
    void mnuApri_Click();
    void mnuCrea_Click();
    void mnuEsci_Click();
    void Command3_Click();
    void Command4_Click();
    // Sets the text that has just been read once more: the screen is ready to start it again.
    void Ripeti_Click();
    // Replaces the authoring box's text with its words, or its syllables, divided by "#".
    void Dividi(bool sillabe);

    // Loads the text of an ".es3" file (the loading after the open dialog).
    void CaricaTesto(const QString& percorso, const QString& nomeEsercizio);
    // Said instead of loading a text longer than the screen presents.
    static QString MsgTestoTroppoLungo();

    // True while the text is shown to the reader: space presses count only then.
    bool TestoMostrato() const;

    // Controls.
    QFrame* Frame1 = nullptr;
    QList<QLabel*> Label2;
    Rettangolo* Shape1 = nullptr;
    BottoneIstruzione* Command1 = nullptr;
    QLabel* LabelDimensionaFont = nullptr;
    QLabel* Label1 = nullptr;
    QTimer* Timer1 = nullptr;
    QLabel* ComandoIconaSi = nullptr;
    QLabel* ComandoIconaNo = nullptr;
    QLabel* EtichettaPunti = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLabel* Label7 = nullptr;
    QPlainTextEdit* Text4 = nullptr;
    QLabel* Label8 = nullptr;
    QLineEdit* Text5 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* CommandDividiParole = nullptr;
    QPushButton* CommandDividiSillabe = nullptr;
    // The next step, in the middle of a screen with nothing to read.
    ProssimoPasso* Scelte = nullptr;
    QPushButton* BottoneCarica = nullptr;
    QPushButton* BottoneCrea = nullptr;
    QPushButton* BottoneRipeti = nullptr;
    QMenu* mnuEsercizio = nullptr;
    QAction* mnuApri = nullptr;
    QAction* mnuCrea = nullptr;
    QAction* mnuEsci = nullptr;

    // The reading text and the run.
    TestoLettura Testo;
    MotoreLettura& Motore() { return motore_; }
    int RigheScorse = 0;
    // Where each label of Label2 stands in Frame1, in layout units.
    std::vector<Lettura::Etichetta> Posti;
    // The highlight's geometry in layout units.
    QRectF GeometriaShape1;

protected:
    void Attiva() override;
    void ControlliRidimensionati() override;
    void Scarica() override;
    void ChiusuraRichiesta() override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    bool Esc() override;
    QWidget* FrameAperto() const override;
    QWidget* PrimoControllo() const override;

private:
    // The construction, part by part.
    void CreaAreaTesto();
    void CreaComandi();
    void CreaFrameScrittura();
    void CreaMenu();
    QLabel* NuovaEtichetta(int indice);
    // Places label indice where the layout and the scrolling put it, shown when it is in view.
    void ApplicaPosto(int indice);
    // Label indice holds a group whose line has not scrolled away and lies inside the area (or
    // is the line being read).
    bool InVista(int indice) const;
    // The line of the highlighted group while a reading runs, or -1.
    int RigaInLettura() const;
    void PosizionaEvidenziatura();
    // VistaLettura
    void MostraBarra(const QString& testo) override;
    void ImpostaTimer(bool attivo) override;
    void Evidenzia(int gruppo, bool primo) override;
    void LetturaFinita() override;
    void LetturaInterrotta() override;

    void ChiudiLetturaInCorso();
    double LarghezzaFrame1() const;
    double AltezzaFrame1() const;

    QWidget* riserva_ = nullptr; // hidden: holds the labels out of view
    Merlino merlino_;
    MotoreLettura motore_;
    bool avvioInAttesa_ = false;
    bool scaricato_ = false;
    // Changes whenever a text is loaded, so that a start waiting in its pause can tell.
    unsigned generazione_ = 0;
};
