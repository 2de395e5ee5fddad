#pragma once
// The recognition engine shared by the letter and the group exercise: the exercise definition,
// the run's counters and phases, the timed presentation, the scoring of key presses and the
// run's row of the activity table. No widgets: the screen shows what the engine reports
// through VistaRiconoscimento and forwards clicks, typed characters and timer ticks.
//
// The two exercises differ only by the texts and the file format of their
// VarianteRiconoscimento.

#include "records/Prova.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class Casuale;
class Orologio;
struct TabellaAttivita;
struct ProfiloUtente;

// A definition as read from a file or drawn at random.
struct DefinizioneLetta {
    QString Bersaglio;
    QStringList Stimoli;
};

// What sets the two recognition exercises apart.
struct VarianteRiconoscimento {
    int tipo = 1; // exercise kind: folder "esercizi/es<tipo>/", extension ".es<tipo>"
    // Status line: totale + N + individuati + I + "       Errori = " + E.
    QString etichettaTotale;
    QString etichettaIndividuati;
    // Caption of the start button: istruzione + Bersaglio + "'".
    QString istruzione;
    // Spoken instruction: detto + the initial's word (letters) or + Bersaglio (groups).
    QString detto;
    // Letters: the spoken instruction names a word whose initial is the target.
    bool conIniziale = false;
    // Spoken when the target has no word: dettoSenzaParola + Bersaglio.
    QString dettoSenzaParola;
    int lunghezzaBersaglio = 1; // characters of the frames' target boxes
    QString label3, label4, label5, label6, label7;
    QString mancanoElementi; // generation with an empty box
    // The file's bytes for the authoring frame's target and stimuli; nullopt when the text
    // cannot be written (a character Windows-1252 cannot hold).
    std::optional<QByteArray> (*componi)(const QString& bersaglio, const QString& stimoli) = nullptr;
    // The definition in a file's bytes; nullopt for a malformed file ("errore nel file").
    std::optional<DefinizioneLetta> (*leggi)(const QByteArray& contenuto) = nullptr;
    // What of the file is read: its first line only (the rest does not count) or all of it, at
    // most massimoByte either way. A larger file, or one of more stimuli than the screen
    // presents, is refused unread with the message troppoGrande.
    bool soloPrimaRiga = false;
    qint64 massimoByte = 0;
    QString troppoGrande;
};

// What the engine asks of its screen.
class VistaRiconoscimento {
public:
    virtual ~VistaRiconoscimento() = default;
    // The stimulus label's text: empty (blank), the stimulus, or " " once answered.
    virtual void MostraStimolo(const QString& testo) = 0;
    virtual void CentraLabel() = 0;
    // The right-answer icon (true) or the wrong-answer icon (false), the other one hidden.
    virtual void MostraIcona(bool giusta) = 0;
    virtual void MostraBarra(const QString& barra, const QString& punti) = 0;
    virtual void ImpostaTimer(bool attivo) = 0;
    virtual void MostraInterrompi(bool visibile) = 0;
    virtual void MostraRiavvia(bool visibile) = 0;
    virtual void Complimenti() = 0;
    // The sound of an answer, right (true) or wrong (false), once its icon is on the screen.
    virtual void SuonaRisposta(bool giusta) = 0;
    // The stimulus or an icon has changed: put it on the screen now, before anything else is
    // done (the end of a run's work, the status line).
    virtual void Presenta() {}
};

// The word of TrovaIniziale's table whose initial is the upper-cased target; empty when there
// is none.
QString ParolaPerIniziale(const QString& bersaglio);

// Random draw of numero stimuli: each the upper or lower case of primo or secondo, one
// chance in four each.
QStringList GeneraStimoli(const QString& primo, const QString& secondo, int numero, Casuale& casuale);

// Top-left corner that centres a label of the given size on a screen of the given size, each
// difference halved and truncated to whole layout units.
struct Angolo {
    int left = 0;
    int top = 0;
};
Angolo PosizioneCentrata(double larghezzaSchermo, double altezzaSchermo, double larghezzaLabel,
                         double altezzaLabel);

class MotoreRiconoscimento {
public:
    enum class Fase {
        Vuoto,      // no definition
        Pronto,     // definition set, start button shown
        Avvio,      // the pause at the start
        InCorso,    // the presentation runs
        Interrotto, // paused by "Interrompi"
        Finito      // ended, or stopped by a new definition: nothing to start
    };

    // What the engine reads and writes besides its view: the profile's values (speed, case,
    // font), the activity table its runs go to and the services' clock, read at each use.
    struct Ingressi {
        const ProfiloUtente& profilo;
        TabellaAttivita& attivita;
        const std::shared_ptr<Orologio>& orologio;
    };

    MotoreRiconoscimento(const VarianteRiconoscimento& variante, Ingressi ingressi,
                         VistaRiconoscimento& vista);

    // The definition (Stimoli at 1 .. NumeroStimoli; index 0 unused).
    QString Bersaglio;
    std::vector<QString> Stimoli = std::vector<QString>(101);
    int NumeroStimoli = 0;
    QString NomeEsercizio;
    QString ParolaIniziale;

    // The run. Plain ints: a file may hold more stimuli than 16 bits count.
    int Posizione = 0;
    int Individuati = 0;
    int Errori = 0;
    QString TestoStimolo;
    bool TimerAttivo = false;

    Fase fase() const { return fase_; }
    const VarianteRiconoscimento& variante() const { return variante_; }

    // Stops a presentation under way (pause of the start, running or interrupted): the timer
    // off, the stimulus gone, the menus hidden; its row keeps "no".
    void FermaPresentazione();
    // Stores a new definition (after stopping any run) and refreshes the status line.
    void ImpostaDefinizione(const DefinizioneLetta& definizione, const QString& nome);

    // The start button's caption: whole in upper case when TipoCarattere is 0.
    QString Istruzione() const;
    // Sets ParolaIniziale from the target when the table has a word for it.
    void TrovaIniziale();
    // The spoken instruction (TrovaIniziale first for the letters).
    QString IstruzioneDetta();

    // First half of the start, before the pause: shows "Interrompi".
    void IniziaAvvio();
    // Second half, after the pause: timer on, counters to 0, the run's row. False (nothing
    // done) when the start was cancelled during the pause by a new definition or by closing.
    bool Avvia();
    void Tick();
    // One typed character; premuto is the moment of the key press on the clock of the
    // services (now when not given).
    void Tasto(char16_t codice, std::optional<double> premuto = std::nullopt);
    // The stimulus shown by the last tick has reached the screen at this moment: its onset,
    // from which reaction times count. The tick takes the moment its Presenta returns.
    void Comparso(double secondi);
    // A stimulus was shown by the last tick and its onset is not told yet.
    bool AttendeComparsa() const { return attendeComparsa_; }
    void Interrompi();
    void Riavvia();
    // The leave question: SospendiPerUscita notes whether the presentation runs and stops
    // the timer; RiprendiDopoUscita(that value) goes on after No.
    bool SospendiPerUscita();
    void RiprendiDopoUscita(bool eraAttivo);
    // The screen is closing: nothing runs any more.
    void Chiudi();

    void RiempiBarra();
    void AzzeraContatori();

    // Velocita × 250 ms.
    int IntervalloTimer() const;
    QString TestoBarra() const;

private:
    void Timer(bool attivo);
    QString Converti(const QString& s) const;
    double Adesso() const;
    // The answer now on the screen still waiting for its outcome, or nullptr.
    Prova* ProvaAperta();
    void ApriProva();
    // The answer on the screen leaves it: error counted (a miss), or unscored.
    void ChiudiProva(bool mancato);

    const VarianteRiconoscimento& variante_;
    Ingressi in_;
    VistaRiconoscimento& vista_;
    Fase fase_ = Fase::Vuoto;
    bool interrottoInAvvio_ = false;
    bool parolaTrovata_ = false;
    int riga_ = 0; // the run's row of the activity table
    bool provaAperta_ = false;
    bool attendeComparsa_ = false;
};
