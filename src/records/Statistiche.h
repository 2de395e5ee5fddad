#pragma once
// Figures of one run from its answers: signal-detection counts and rates, d′, reaction times
// of the hits; for a reading, its time per group. Pure functions, no division by zero: a
// figure that cannot be computed is left out (nullopt).

#include "records/Prova.h"

#include <optional>
#include <vector>

struct StatisticheCorsa {
    int colpiti = 0;
    int mancati = 0;
    int falsiAllarmi = 0;
    int rifiutiCorretti = 0;
    std::optional<double> tassoColpiti;      // colpiti / targets
    std::optional<double> tassoFalsiAllarmi; // false alarms / non-targets
    // z(hit rate) − z(false-alarm rate), each rate with the log-linear correction (0.5 added
    // to its count, 1 to its total); needs at least one target and one non-target.
    std::optional<double> dPrimo;
    std::optional<double> medianaMs; // reaction times of the hits
    std::optional<double> mediaMs;
    // Reading.
    int gruppi = 0;
    std::optional<double> secondiTotali;
    std::optional<double> secondiPerGruppo;
    std::optional<double> gruppiAlMinuto;
    // Fluency of the groups read: known when every group read has its count.
    std::optional<int> sillabe;
    std::optional<int> parole;
    std::optional<double> sillabeAlSecondo;
    std::optional<double> paroleAlMinuto;
};

namespace Statistiche {

// The quantile of the standard normal distribution at p, 0 < p < 1.
double InversaNormale(double p);

// d′ from the four counts with the log-linear correction; nullopt without targets or without
// non-targets.
std::optional<double> DPrimo(int colpiti, int mancati, int falsiAllarmi, int rifiutiCorretti);

std::optional<double> Mediana(std::vector<double> valori);

// A letter or group run: unscored answers count for nothing.
StatisticheCorsa DiRiconoscimento(const std::vector<Prova>& prove);
// A reading run: each answer one group read, its time how long it was highlighted; syllables
// and words from the groups' counts.
StatisticheCorsa DiLettura(const std::vector<Prova>& prove);
// A reading known only from the report: whole seconds and number of groups.
StatisticheCorsa DiLetturaSenzaProve(double secondi, int gruppi);

} // namespace Statistiche
