/*
 * Turns space bar releases into a timed run over the groups of a text. Avvia opens a table row and
 * waits, the first Tasto starts the clock, and each later one closes a group until Fine or
 * Interrompi stops the run. The press times are the source of the group durations, while the
 * status line and the recorded total come from the last sampled time.
 */
#include "exercises/reading/MotoreLettura.h"

#include "core/Servizi.h"
#include "exercises/reading/Impaginazione.h"
#include "exercises/reading/TestoLettura.h"
#include "profile/PerIni.h"
#include "records/Attivita.h"

#include <cmath>

MotoreLettura::MotoreLettura(Ingressi ingressi, VistaLettura& vista) : in_(ingressi), vista_(vista) {}

// Without a clock every reading is 0, so a run still works but all its times are 0.
double MotoreLettura::Adesso() const {
    return in_.orologio ? in_.orologio->Secondi() : 0.0;
}

// Keeps timer_ equal to what the view was last told; Interrompi relies on it.
void MotoreLettura::Timer(bool attivo) {
    timer_ = attivo;
    vista_.ImpostaTimer(attivo);
}

// Making the two times equal gives an elapsed time of 0 without reading the clock, and must come
// before the status text is composed.
void MotoreLettura::AzzeraContatori() {
    ultimo_ = inizio_;
    gruppo_ = 0;
    inCorso_ = false;
    vista_.MostraBarra(TestoBarra());
}

void MotoreLettura::Azzera() {
    AzzeraContatori();
    Timer(false);
    mostrato_ = false;
    testo_ = nullptr;
}

void MotoreLettura::Avvia(const TestoLettura& testo) {
    testo_ = &testo;
    mostrato_ = true;
    AzzeraContatori();
    const ProfiloUtente& p = in_.profilo;
    const QString data = in_.orologio ? in_.orologio->DataOraTesto() : QString();
    riga_ = in_.attivita.NuovaRiga(data, testo.NomeEsercizio, QStringLiteral("0"),
                                   p.NomeFont + u' ' + QString::number(p.DimensioneFont),
                                   QString::number(testo.UltimoGruppo));
    in_.attivita.Prove(riga_).tipo = TipoLettura;
}

void MotoreLettura::Tick() {
    ultimo_ = Adesso();
    vista_.MostraBarra(TestoBarra());
}

void MotoreLettura::Tasto(int codiceTasto, std::optional<double> rilasciato) {
    if (codiceTasto != TastoSpazio || !mostrato_ || !testo_) return;
    // The release's own moment is preferred, so a delay in handling the key doesn't lengthen the
    // group.
    const double t = rilasciato.value_or(Adesso());
    if (!inCorso_) {
        inCorso_ = true;
        gruppo_ = 0;
        inizio_ = t;
        ultimo_ = t;
        pressioni_.assign(1, t);
        Timer(true);
        vista_.Evidenzia(gruppo_, true);
        vista_.MostraBarra(TestoBarra());
        return;
    }
    // The press is stored before the group is recorded, because DurataGruppoMs needs the press
    // that closes it. With UltimoGruppo 2, releases two and three highlight groups 1 and 2, and
    // the fourth makes gruppo_ 3 and ends the run.
    pressioni_.push_back(t);
    ++gruppo_;
    RegistraGruppoLetto();
    if (gruppo_ > testo_->UltimoGruppo) {
        Fine();
        return;
    }
    vista_.Evidenzia(gruppo_, false);
    vista_.MostraBarra(TestoBarra());
}

void MotoreLettura::Fine() {
    Timer(false);
    mostrato_ = false;
    in_.attivita(in_.attivita.NumeroEsercizi, 2) = TempoRegistrato();
    in_.attivita(in_.attivita.NumeroEsercizi, 7) = QString::fromUtf8("sì");
    vista_.LetturaFinita();
}

void MotoreLettura::Interrompi() {
    // Covers a text still waiting for its first space, and does nothing when idle, so the view
    // isn't told twice.
    if (!mostrato_ && !timer_) return;
    Timer(false);
    mostrato_ = false;
    inCorso_ = false;
    vista_.LetturaInterrotta();
}

void MotoreLettura::RegistraGruppoLetto() {
    const int letto = gruppo_ - 1;
    if (letto < 0 || letto >= static_cast<int>(std::size(testo_->Gruppi))) return;
    Prova p;
    p.stimolo = Lettura::Didascalia(testo_->Gruppi[letto], in_.profilo.TipoCarattere).trimmed();
    p.risposta = true;
    p.tempoMs = DurataGruppoMs(letto);
    in_.attivita.Prove(riga_).prove.push_back(p);
}

// Presses at 10.0, 11.2344 and 12.4688 s lie at 0, 1234 and 2469 ms, giving 1234 and 1235;
// rounding each gap alone would give 1234 twice and lose a millisecond. A group with no closing
// press yields 0.
double MotoreLettura::DurataGruppoMs(int i) const {
    if (i < 0 || i + 1 >= static_cast<int>(pressioni_.size())) return 0;
    // Each boundary is rounded from the first press, so the rounded times add up exactly.
    const auto ms = [&](int k) { return std::llround((pressioni_[k] - pressioni_[0]) * 1000.0); };
    return static_cast<double>(ms(i + 1) - ms(i));
}

long long MotoreLettura::SecondiTrascorsi() const {
    const double e = std::floor(ultimo_ - inizio_);
    // A monotonic clock never goes back; a reading that did would show 0, not a negative time.
    return e > 0 ? static_cast<long long>(e) : 0;
}

// Minutes aren't folded into hours: 65 s reads "1.05" and 3600 s reads "60.00".
QString MotoreLettura::TestoBarra() const {
    const long long e = SecondiTrascorsi();
    const long long minuti = e / 60;
    const int secondi = static_cast<int>(e - 60 * minuti);
    return QStringLiteral("Tempo trascorso: ") + QString::number(minuti) +
           (secondi > 9 ? QStringLiteral(".") : QStringLiteral(".0")) + QString::number(secondi);
}
