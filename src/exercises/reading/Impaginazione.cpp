#include "exercises/reading/Impaginazione.h"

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

bool Scorri(std::vector<Etichetta>& etichette, int corrente, int& righeScorse, double altezzaArea,
            double altezzaEvidenziatura) {
    if (corrente < 0 || corrente >= static_cast<int>(etichette.size()) || etichette.empty()) return false;
    const int limite = LimiteScorrimento(altezzaArea, etichette[0].top, altezzaEvidenziatura);
    const Etichetta& attuale = etichette[corrente];
    if (attuale.top < limite) return false;
    if (attuale.riga <= righeScorse) return false;
    for (Etichetta& e : etichette) {
        if (e.riga < 0) continue;
        if (e.riga == righeScorse)
            e.visibile = false;
        else if (e.riga > righeScorse)
            e.top -= 2 * e.height;
    }
    ++righeScorse;
    return true;
}

QRectF Evidenziatura(const Etichetta& etichetta, int spessore) {
    const double w = spessore;
    return QRectF(etichetta.left - 2 * w, etichetta.top - 2 * w, etichetta.width + 4 * w,
                  etichetta.height + 4 * w);
}

} // namespace Lettura
