/*
 * Turns space releases and clock ticks into the progress of one reading. Rilascio starts the run,
 * then advances GruppoCorrente and stores each press; Tick alone moves the displayed time on, and
 * RiempiBarra derives minutes and seconds from it. After Esito::Fine the run still counts as
 * InCorso until AzzeraContatori is called.
 */
#include "exercises/reading/MotoreLettura.h"

#include <cmath>

MotoreLettura::Esito MotoreLettura::Rilascio(int codiceTasto, bool testoMostrato, double orologio,
                                             int ultimoGruppo) {
    if (codiceTasto != TastoSpazio || !testoMostrato) return Esito::Nessuno;
    if (!InCorso) {
        InCorso = true;
        GruppoCorrente = 0;
        TempoInizio = orologio;
        TempoUltimo = orologio;
        Pressioni.assign(1, orologio);
        RiempiBarra();
        return Esito::Inizio;
    }
    // Stored before the end test, so the last group also gets the closing press that
    // DurataGruppoMs needs.
    Pressioni.push_back(orologio);
    ++GruppoCorrente;
    if (GruppoCorrente > ultimoGruppo) return Esito::Fine;
    RiempiBarra();
    return Esito::Avanti;
}

double MotoreLettura::DurataGruppoMs(int i) const {
    if (i < 0 || i + 1 >= static_cast<int>(Pressioni.size())) return 0;
    // Each boundary is rounded from the first press, so the rounded times add up exactly.
    const auto ms = [&](int k) { return std::llround((Pressioni[k] - Pressioni[0]) * 1000.0); };
    // Presses at 0, 1.0004 and 2.0008 s round to 0, 1000 and 2001, giving 1000 and 1001 ms.
    return static_cast<double>(ms(i + 1) - ms(i));
}

void MotoreLettura::Tick(double orologio) {
    TempoUltimo = orologio;
    RiempiBarra();
}

void MotoreLettura::AzzeraContatori() {
    Minuti = 0;
    Secondi = 0;
    // Makes the elapsed time 0 for RiempiBarra below; Pressioni is kept until the next start.
    TempoUltimo = TempoInizio;
    GruppoCorrente = 0;
    InCorso = false;
    RiempiBarra();
}

long long MotoreLettura::SecondiTrascorsi() const {
    const double e = std::floor(TempoUltimo - TempoInizio);
    // A monotonic clock never goes back; a reading that did would show 0, not a negative time.
    return e > 0 ? static_cast<long long>(e) : 0;
}

void MotoreLettura::RiempiBarra() {
    const long long e = SecondiTrascorsi();
    Minuti = e / 60;
    Secondi = static_cast<int>(e - 60 * Minuti);
}

QString MotoreLettura::TestoBarra() const {
    return QStringLiteral("Tempo trascorso: ") + QString::number(Minuti) +
           (Secondi > 9 ? QStringLiteral(".") : QStringLiteral(".0")) + QString::number(Secondi);
}
