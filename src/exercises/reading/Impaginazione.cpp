/*
 * Places labels by filling each line from the left, then scrolls without rewriting any position.
 * Impagina stores left, top and riga once; the scroll state is the count righeScorse, kept by the
 * caller, which TopMostrato turns into a shown top. Scorri raises that count by at most one a
 * call, and Evidenziatura uses the same shown top, so highlight and label move together.
 */
#include "exercises/reading/Impaginazione.h"

#include <algorithm>
#include <cmath>

namespace Lettura {

QString Didascalia(const QString& gruppo, int tipoCarattere) {
    QString testo = gruppo;
    if (tipoCarattere == 0)
        testo = testo.toUpper();
    else if (tipoCarattere == 1)
        testo = testo.toLower();
    return u' ' + testo + u' ';
}

void Impagina(std::vector<Etichetta>& etichette, int ultimo, double larghezzaArea) {
    double left = 0, top = 0;
    int riga = 0;
    const int n = static_cast<int>(etichette.size());
    for (int i = 0; i < n; ++i) {
        Etichetta& e = etichette[i];
        if (i > ultimo) {
            e.visibile = false;
            e.riga = -1;
            continue;
        }
        e.left = left;
        double destra = e.left + e.width;
        // The edge itself counts as passed: in an area 100 wide, widths 40, 40 and 20 would end at
        // exactly 100, so the third label wraps.
        if (destra >= larghezzaArea) {
            e.left = 0;
            destra = e.width;
            top += 2 * e.height;
            ++riga;
        }
        left = destra;
        e.top = top;
        e.riga = riga;
        e.visibile = true;
    }
}

int LimiteScorrimento(double altezzaArea, double topPrimaEtichetta, double altezzaEvidenziatura) {
    return static_cast<int>(std::nearbyint(altezzaArea - 1.5 * topPrimaEtichetta - altezzaEvidenziatura));
}

double TopMostrato(const Etichetta& e, int righeScorse) {
    if (e.riga <= 0) return e.top;
    return e.top - 2 * e.height * std::min(e.riga, righeScorse);
}

bool Mostrata(const Etichetta& e, int righeScorse) {
    return e.visibile && e.riga >= righeScorse;
}

bool Scorri(const std::vector<Etichetta>& etichette, int corrente, int& righeScorse, double altezzaArea,
            double altezzaEvidenziatura) {
    if (corrente < 0 || corrente >= static_cast<int>(etichette.size()) || etichette.empty()) return false;
    const int limite =
        LimiteScorrimento(altezzaArea, TopMostrato(etichette[0], righeScorse), altezzaEvidenziatura);
    const Etichetta& attuale = etichette[corrente];
    if (attuale.riga < 0 || TopMostrato(attuale, righeScorse) < limite) return false;
    // The label's line is already the first one shown; scrolling again would hide the group being
    // read.
    if (attuale.riga <= righeScorse) return false;
    ++righeScorse;
    return true;
}

int PrimaDellaRiga(const std::vector<Etichetta>& etichette, int ultimo, int riga) {
    // Labels past ultimo carry riga -1 after the ascending lines, so the binary search must stop
    // before them.
    const int n = std::min(ultimo + 1, static_cast<int>(etichette.size()));
    const auto fine = etichette.begin() + std::max(0, n);
    const auto it =
        std::lower_bound(etichette.begin(), fine, riga, [](const Etichetta& e, int r) { return e.riga < r; });
    return static_cast<int>(it - etichette.begin());
}

QRectF Evidenziatura(const Etichetta& etichetta, int righeScorse, int spessore) {
    const double w = spessore;
    return QRectF(etichetta.left - 2 * w, TopMostrato(etichetta, righeScorse) - 2 * w,
                  etichetta.width + 4 * w, etichetta.height + 4 * w);
}

} // namespace Lettura
