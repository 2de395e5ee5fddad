/*
 * Turns a run's list of answers into counts, rates, times and a sensitivity index. A recognition
 * run is tallied by outcome first, and the rates, d′ and the median are then derived from those
 * tallies. A reading run adds up times and text counts, hands the total in seconds to the same
 * function that serves readings known only by their totals, and then adds the fluency figures.
 * Nothing is shared between calls, and a figure whose divisor would be zero stays unset.
 */
#include "records/Statistiche.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace Statistiche {

double InversaNormale(double p) {
    // Acklam's rational approximation, then one Halley step on the exact distribution
    // (erfc) for full double precision.
    static const double a[] = {-3.969683028665376e+01, 2.209460984245205e+02,  -2.759285104469687e+02,
                               1.383577518672690e+02,  -3.066479806614716e+01, 2.506628277459239e+00};
    static const double b[] = {-5.447609879822406e+01, 1.615858368580409e+02, -1.556989798598866e+02,
                               6.680131188771972e+01, -1.328068155288572e+01};
    static const double c[] = {-7.784894002430293e-03, -3.223964580411365e-01, -2.400758277161838e+00,
                               -2.549732539343734e+00, 4.374664141464968e+00,  2.938163982698783e+00};
    static const double d[] = {7.784695709041462e-03, 3.224671290700398e-01, 2.445134137142996e+00,
                               3.754408661907416e+00};
    // The ends of the range have no finite quantile: 0 gives minus infinity and 1 plus infinity.
    // Returning here also keeps the logarithms below from being taken of zero.
    if (!(p > 0.0 && p < 1.0)) return p <= 0.0 ? -INFINITY : INFINITY;
    constexpr double basso = 0.02425;
    double x;
    if (p < basso) {
        const double q = std::sqrt(-2 * std::log(p));
        x = (((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5]) /
            ((((d[0] * q + d[1]) * q + d[2]) * q + d[3]) * q + 1);
    } else if (p <= 1 - basso) {
        const double q = p - 0.5, r = q * q;
        x = (((((a[0] * r + a[1]) * r + a[2]) * r + a[3]) * r + a[4]) * r + a[5]) * q /
            (((((b[0] * r + b[1]) * r + b[2]) * r + b[3]) * r + b[4]) * r + 1);
    } else {
        // The distribution is symmetric, so the upper tail reuses the lower tail's formula on 1 -
        // p with the sign reversed.
        const double q = std::sqrt(-2 * std::log(1 - p));
        x = -(((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5]) /
            ((((d[0] * q + d[1]) * q + d[2]) * q + d[3]) * q + 1);
    }
    // The error of the first estimate, as a probability: the exact distribution at x minus p.
    // Dividing it by the density at x, as the next line does, turns it into a distance along x.
    const double e = 0.5 * std::erfc(-x / std::sqrt(2.0)) - p;
    const double u = e * std::sqrt(2 * std::numbers::pi) * std::exp(x * x / 2);
    return x - u / (1 + x * u / 2);
}

std::optional<double> DPrimo(int colpiti, int mancati, int falsiAllarmi, int rifiutiCorretti) {
    const int bersagli = colpiti + mancati, altri = falsiAllarmi + rifiutiCorretti;
    if (bersagli <= 0 || altri <= 0) return std::nullopt;
    // The correction keeps both rates strictly between 0 and 1, so the quantiles are finite even
    // for a perfect run. With 9 hits, 1 miss, 1 false alarm and 9 correct rejections, h = 9.5/11 =
    // 0.864 and f = 1.5/11 = 0.136, which gives a d′ of about 2.19.
    const double h = (colpiti + 0.5) / (bersagli + 1.0);
    const double f = (falsiAllarmi + 0.5) / (altri + 1.0);
    return InversaNormale(h) - InversaNormale(f);
}

// Takes the values by copy because it sorts them; the caller's order is unchanged. With an even
// count the two middle values are averaged: 300, 500, 400 and 900 give 450.
std::optional<double> Mediana(std::vector<double> v) {
    if (v.empty()) return std::nullopt;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

StatisticheCorsa DiRiconoscimento(const std::vector<Prova>& prove) {
    StatisticheCorsa s;
    std::vector<double> tempi;
    for (const Prova& p : prove) {
        switch (p.esito) {
        case EsitoProva::Colpito:
            ++s.colpiti;
            // A hit without a usable time still counts as a hit; it is only left out of the median
            // and the mean.
            if (p.tempoMs && std::isfinite(*p.tempoMs)) tempi.push_back(*p.tempoMs);
            break;
        case EsitoProva::Mancato:
            ++s.mancati;
            break;
        case EsitoProva::FalsoAllarme:
            ++s.falsiAllarmi;
            break;
        case EsitoProva::CorrettoRifiuto:
            ++s.rifiutiCorretti;
            break;
        case EsitoProva::Nessuno:
            break;
        }
    }
    if (const int t = s.colpiti + s.mancati) s.tassoColpiti = double(s.colpiti) / t;
    if (const int n = s.falsiAllarmi + s.rifiutiCorretti) s.tassoFalsiAllarmi = double(s.falsiAllarmi) / n;
    s.dPrimo = DPrimo(s.colpiti, s.mancati, s.falsiAllarmi, s.rifiutiCorretti);
    s.medianaMs = Mediana(tempi);
    if (!tempi.empty()) s.mediaMs = std::accumulate(tempi.begin(), tempi.end(), 0.0) / tempi.size();
    return s;
}

StatisticheCorsa DiLettura(const std::vector<Prova>& prove) {
    double ms = 0;
    int gruppi = 0, sillabe = 0, parole = 0;
    bool conSillabe = true, conParole = true;
    for (const Prova& p : prove) {
        // An answer without a usable time is skipped whole, its syllables and words too, so that
        // the speeds divide text and time of the same groups.
        if (!p.tempoMs || !std::isfinite(*p.tempoMs)) continue;
        ms += *p.tempoMs;
        ++gruppi;
        // One timed group without its count turns the flag off for the rest of the run: a partial
        // sum would understate the speed, so the total is then left out.
        conSillabe = conSillabe && p.sillabe;
        conParole = conParole && p.parole;
        sillabe += p.sillabe.value_or(0);
        parole += p.parole.value_or(0);
    }
    if (!gruppi) return StatisticheCorsa();
    StatisticheCorsa s = DiLetturaSenzaProve(ms / 1000.0, gruppi);
    if (conSillabe) {
        s.sillabe = sillabe;
        // 30 syllables in 12000 ms give 30 * 1000 / 12000 = 2.5 a second; 20 words in the same
        // time give 100 a minute below.
        if (ms > 0) s.sillabeAlSecondo = sillabe * 1000.0 / ms;
    }
    if (conParole) {
        s.parole = parole;
        if (ms > 0) s.paroleAlMinuto = parole * 60000.0 / ms;
    }
    return s;
}

StatisticheCorsa DiLetturaSenzaProve(double secondi, int gruppi) {
    StatisticheCorsa s;
    s.gruppi = std::max(gruppi, 0);
    // With an unusable time the number of groups is still returned, without any time figure.
    if (!std::isfinite(secondi) || secondi < 0) return s;
    s.secondiTotali = secondi;
    // 10 groups in 30 seconds give 3 seconds per group and 20 groups a minute. A total of 0
    // seconds still gives 0 per group, but no rate.
    if (s.gruppi > 0) s.secondiPerGruppo = secondi / s.gruppi;
    if (secondi > 0) s.gruppiAlMinuto = s.gruppi * 60.0 / secondi;
    return s;
}

} // namespace Statistiche
