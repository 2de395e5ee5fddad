#pragma once
// The run of a reading, apart from any widget: the first space release starts the clock on
// group 0, each next one moves to the next group, the one after the last group ends the run.
// The recorded time is the one the status line showed at the last clock tick.

#include <QString>
#include <vector>

class MotoreLettura {
public:
    enum class Esito {
        Nessuno, // the release changed nothing
        Inizio,  // first press: clock started, highlight on group 0
        Avanti,  // the highlight moves to GruppoCorrente
        Fine     // the run ended; TempoRegistrato() is the time to record
    };

    static constexpr int TastoSpazio = 32;

    // A key release. Only the space bar counts, and only while the text is shown.
    Esito Rilascio(int codiceTasto, bool testoMostrato, double orologio, int ultimoGruppo);
    // The clock tick of a run.
    void Tick(double orologio);
    // Back to the start of a run: elapsed time 0, group 0, clock not started.
    void AzzeraContatori();
    // Computes Minuti and Secondi from the clock readings.
    void RiempiBarra();

    // Whole seconds between the first press and the last tick.
    long long SecondiTrascorsi() const;
    // The status line: "Tempo trascorso: " with minutes, "." or ".0" and seconds.
    QString TestoBarra() const;
    // The time recorded at the end of a run, in whole seconds.
    QString TempoRegistrato() const { return QString::number(SecondiTrascorsi()); }
    // How long group i stayed highlighted, in whole milliseconds: from the press that put the
    // highlight on it to the next one. The groups' times add up to the whole reading.
    double DurataGruppoMs(int i) const;

    bool InCorso = false;
    int GruppoCorrente = 0;
    double TempoInizio = 0;
    double TempoUltimo = 0;
    long long Minuti = 0;
    int Secondi = 0;
    // The clock at each counted press of the run, the first one included.
    std::vector<double> Pressioni;
};
