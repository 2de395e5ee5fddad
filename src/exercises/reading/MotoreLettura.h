#pragma once
// The run of a reading, apart from any widget, the same shape as the recognition engine: the
// screen starts it once the text is shown, forwards the clock's ticks and the space bar's
// releases, and interrupts it; the engine writes the run's row of the activity table and its
// groups' answers, and tells its view what to show.
//
// The first space release starts the clock on group 0, each next one moves to the next group,
// the one after the last group ends the run. The recorded time is the one the status line
// showed at the last clock tick.

#include <QString>
#include <memory>
#include <optional>
#include <vector>

class Orologio;
struct ProfiloUtente;
struct TabellaAttivita;
struct TestoLettura;

// What the engine asks of its screen.
class VistaLettura {
public:
    virtual ~VistaLettura() = default;
    // The status line: "Tempo trascorso: …".
    virtual void MostraBarra(const QString& testo) = 0;
    virtual void ImpostaTimer(bool attivo) = 0;
    // The highlight goes to group gruppo: the first of the run (primo) when the clock starts,
    // otherwise the next one, the text scrolled as it needs.
    virtual void Evidenzia(int gruppo, bool primo) = 0;
    // The run has ended with its last group: the text goes, the pupil is praised.
    virtual void LetturaFinita() = 0;
    // The run has been called off before its end: the text and the highlight go.
    virtual void LetturaInterrotta() = 0;
};

class MotoreLettura {
public:
    static constexpr int TastoSpazio = 32;

    // What the engine reads and writes besides its view: the profile's values (font and case
    // for the groups' captions), the activity table its runs go to and the services' clock,
    // read at each use.
    struct Ingressi {
        const ProfiloUtente& profilo;
        TabellaAttivita& attivita;
        const std::shared_ptr<Orologio>& orologio;
    };

    MotoreLettura(Ingressi ingressi, VistaLettura& vista);

    // The text is shown: a new row of the activity table for it, the counters at 0, the clock
    // waiting for the first space. The text must stay as it is until the run ends or is
    // interrupted.
    void Avvia(const TestoLettura& testo);
    // The clock tick of a run.
    void Tick();
    // A key release; rilasciato is its moment on the services' clock (now when not given).
    // Only the space bar counts, and only while the text is shown.
    void Tasto(int codiceTasto, std::optional<double> rilasciato = std::nullopt);
    // A run under way, or a text shown and waiting, ends unfinished: its row keeps "no" and "0".
    void Interrompi();
    // Back to the start, nothing shown (the screen is activated).
    void Azzera();

    // The text is shown and space presses count.
    bool TestoMostrato() const { return mostrato_; }
    // The clock has started: the first space has been pressed.
    bool InCorso() const { return inCorso_; }
    bool TimerAttivo() const { return timer_; }
    int GruppoCorrente() const { return gruppo_; }

    // Whole seconds between the first press and the last tick.
    long long SecondiTrascorsi() const;
    // The status line: "Tempo trascorso: " with minutes, "." or ".0" and seconds.
    QString TestoBarra() const;
    // The time recorded at the end of a run, in whole seconds.
    QString TempoRegistrato() const { return QString::number(SecondiTrascorsi()); }
    // How long group i stayed highlighted, in whole milliseconds: from the press that put the
    // highlight on it to the next one. The groups' times add up to the whole reading.
    double DurataGruppoMs(int i) const;

private:
    double Adesso() const;
    void Timer(bool attivo);
    void AzzeraContatori();
    // The answer of the group just read, for the per-answer log.
    void RegistraGruppoLetto();
    void Fine();

    Ingressi in_;
    VistaLettura& vista_;
    const TestoLettura* testo_ = nullptr;
    bool mostrato_ = false;
    bool inCorso_ = false;
    bool timer_ = false;
    int gruppo_ = 0;
    int riga_ = 0; // the run's row of the activity table
    double inizio_ = 0;
    double ultimo_ = 0;
    // The clock at each counted press of the run, the first one included.
    std::vector<double> pressioni_;
};
