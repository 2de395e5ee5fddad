#include "exercises/recognition/Riconoscimento.h"

#include "core/Servizi.h"
#include "profile/PerIni.h"
#include "records/Attivita.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

struct Iniziale {
    const char* lettera;
    const char* parola;
};

constexpr Iniziale TabellaIniziali[] = {
    {"A", "altalena"}, {"B", "bambola"},  {"C", "casa"},   {"D", "due"},     {"E", "elicottero"},
    {"F", "farfalla"}, {"G", "girasole"}, {"I", "imbuto"}, {"L", "leone"},   {"M", "mamma"},
    {"N", "nonno"},    {"O", "oca"},      {"P", "palla"},  {"Q", "quattro"}, {"R", "rosa"},
    {"S", "sasso"},    {"T", "tetto"},    {"U", "uva"},    {"V", "vento"},   {"Z", "zattera"},
};

} // namespace

QString ParolaPerIniziale(const QString& bersaglio) {
    const QString chiave = bersaglio.toUpper();
    for (const Iniziale& riga : TabellaIniziali)
        if (chiave == QLatin1String(riga.lettera)) return QString::fromLatin1(riga.parola);
    return {};
}

QStringList GeneraStimoli(const QString& primo, const QString& secondo, int numero, Casuale& casuale) {
    QStringList stimoli;
    stimoli.reserve(numero);
    for (int i = 1; i <= numero; ++i) {
        const int r = std::clamp(static_cast<int>(std::floor(casuale.Rnd() * 4)), 0, 3);
        switch (r) {
        case 0:
            stimoli << primo.toUpper();
            break;
        case 1:
            stimoli << primo.toLower();
            break;
        case 2:
            stimoli << secondo.toUpper();
            break;
        default:
            stimoli << secondo.toLower();
            break;
        }
    }
    return stimoli;
}

Angolo PosizioneCentrata(double larghezzaSchermo, double altezzaSchermo, double larghezzaLabel,
                         double altezzaLabel) {
    // Each difference is truncated to whole units before it is halved, as the design says.
    const int dy = static_cast<int>(std::trunc(altezzaSchermo - altezzaLabel));
    const int dx = static_cast<int>(std::trunc(larghezzaSchermo - larghezzaLabel));
    return {dx / 2, dy / 2};
}

MotoreRiconoscimento::MotoreRiconoscimento(const VarianteRiconoscimento& variante, Ingressi ingressi,
                                           VistaRiconoscimento& vista)
    : variante_(variante), in_(ingressi), vista_(vista) {}

void MotoreRiconoscimento::Timer(bool attivo) {
    TimerAttivo = attivo;
    vista_.ImpostaTimer(attivo);
}

QString MotoreRiconoscimento::Converti(const QString& s) const {
    switch (in_.profilo.TipoCarattere) {
    case 0:
        return s.toUpper();
    case 1:
        return s.toLower();
    default:
        return s;
    }
}

int MotoreRiconoscimento::IntervalloTimer() const {
    // 4..16 quarters of a second from the settings screen; a damaged profile cannot give a
    // timer that never fires or one that fires without pause.
    return std::clamp<int>(in_.profilo.Velocita, 1, 131) * 250;
}

double MotoreRiconoscimento::Adesso() const {
    return in_.orologio ? in_.orologio->Secondi() : 0.0;
}

Prova* MotoreRiconoscimento::ProvaAperta() {
    if (!provaAperta_) return nullptr;
    ProveCorsa& corsa = in_.attivita.Prove(riga_);
    return corsa.prove.empty() ? nullptr : &corsa.prove.back();
}

void MotoreRiconoscimento::ApriProva() {
    ProveCorsa& corsa = in_.attivita.Prove(riga_);
    Prova p;
    p.stimolo = TestoStimolo;
    p.bersaglio = TestoStimolo.toUpper() == Bersaglio.toUpper();
    p.comparsa = Adesso();
    corsa.prove.push_back(p);
    provaAperta_ = true;
    attendeComparsa_ = true;
}

void MotoreRiconoscimento::ChiudiProva(bool mancato) {
    if (Prova* p = ProvaAperta()) {
        if (mancato)
            p->esito = EsitoProva::Mancato;
        else if (!p->bersaglio)
            p->esito = EsitoProva::CorrettoRifiuto;
        // A target that leaves without counting as an error stays unscored, as in the row.
    }
    provaAperta_ = false;
    attendeComparsa_ = false;
}

void MotoreRiconoscimento::Comparso(double secondi) {
    if (!attendeComparsa_) return;
    attendeComparsa_ = false;
    if (Prova* p = ProvaAperta()) p->comparsa = secondi;
}

void MotoreRiconoscimento::FermaPresentazione() {
    if (fase_ != Fase::Avvio && fase_ != Fase::InCorso && fase_ != Fase::Interrotto) return;
    // The stimulus on the screen vanishes unscored.
    provaAperta_ = false;
    attendeComparsa_ = false;
    Timer(false);
    TestoStimolo.clear();
    vista_.MostraStimolo(TestoStimolo);
    vista_.MostraInterrompi(false);
    vista_.MostraRiavvia(false);
    interrottoInAvvio_ = false;
    fase_ = Fase::Finito;
}

void MotoreRiconoscimento::ImpostaDefinizione(const DefinizioneLetta& definizione, const QString& nome) {
    FermaPresentazione();
    Bersaglio = definizione.Bersaglio;
    NumeroStimoli = static_cast<int>(definizione.Stimoli.size());
    if (Stimoli.size() < static_cast<size_t>(NumeroStimoli) + 1) Stimoli.resize(NumeroStimoli + 1);
    for (int i = 1; i <= NumeroStimoli; ++i)
        Stimoli[i] = definizione.Stimoli[i - 1];
    NomeEsercizio = nome;
    fase_ = Fase::Pronto;
    RiempiBarra();
}

QString MotoreRiconoscimento::Istruzione() const {
    const QString testo = variante_.istruzione + Bersaglio + u'\'';
    return in_.profilo.TipoCarattere == 0 ? testo.toUpper() : testo;
}

void MotoreRiconoscimento::TrovaIniziale() {
    const QString parola = ParolaPerIniziale(Bersaglio);
    parolaTrovata_ = !parola.isEmpty();
    if (parolaTrovata_) ParolaIniziale = parola;
}

QString MotoreRiconoscimento::IstruzioneDetta() {
    // A group in lower case, so that PRA is said as a syllable rather than spelled.
    if (!variante_.conIniziale) return variante_.detto + Bersaglio.toLower();
    TrovaIniziale();
    // A target without a word in the table is named itself, rather than by the word of an
    // earlier target or by no word at all.
    if (!parolaTrovata_) return variante_.dettoSenzaParola + Bersaglio;
    return variante_.detto + ParolaIniziale;
}

void MotoreRiconoscimento::IniziaAvvio() {
    if (fase_ != Fase::Pronto) return;
    fase_ = Fase::Avvio;
    interrottoInAvvio_ = false;
    vista_.MostraInterrompi(true);
}

bool MotoreRiconoscimento::Avvia() {
    if (fase_ != Fase::Avvio) return false;
    // "Interrompi" chosen during the pause: the run opens paused, "Riavvia" starts it.
    if (interrottoInAvvio_) {
        fase_ = Fase::Interrotto;
    } else {
        fase_ = Fase::InCorso;
        Timer(true);
    }
    interrottoInAvvio_ = false;
    vista_.CentraLabel();
    const ProfiloUtente& p = in_.profilo;
    const QString data = in_.orologio ? in_.orologio->DataOraTesto() : QString();
    riga_ = in_.attivita.NuovaRiga(data, NomeEsercizio, QString::number(p.Velocita),
                                   p.NomeFont + u' ' + QString::number(p.DimensioneFont),
                                   QString::number(NumeroStimoli));
    provaAperta_ = false;
    attendeComparsa_ = false;
    in_.attivita.Prove(riga_).tipo = variante_.tipo == 2 ? TipoGruppi : TipoLettere;
    AzzeraContatori();
    return true;
}

void MotoreRiconoscimento::Tick() {
    if (fase_ != Fase::InCorso) return;
    if (Posizione >= NumeroStimoli) {
        // The last stimulus is taken away by the end, never counted as missed.
        ChiudiProva(false);
        Timer(false);
        TestoStimolo.clear();
        vista_.MostraStimolo(TestoStimolo);
        vista_.Presenta();
        in_.attivita(in_.attivita.NumeroEsercizi, 7) = QStringLiteral("sì");
        vista_.MostraInterrompi(false);
        fase_ = Fase::Finito;
        vista_.Complimenti();
        return;
    }
    if (!TestoStimolo.isEmpty()) {
        // A target still on the screen was not answered.
        const bool mancato = TestoStimolo.toUpper() == Bersaglio.toUpper();
        if (mancato) ++Errori;
        ChiudiProva(mancato);
        TestoStimolo.clear();
        vista_.MostraStimolo(TestoStimolo);
    } else {
        // An empty stimulus (a blank line of a group file) left the screen blank.
        ChiudiProva(false);
        ++Posizione;
        TestoStimolo = Converti(Stimoli[Posizione]);
        ApriProva();
        vista_.MostraStimolo(TestoStimolo);
        vista_.CentraLabel();
    }
    vista_.Presenta();
    // Presenta returns once the new stimulus is on the screen: its onset.
    if (attendeComparsa_) Comparso(Adesso());
    RiempiBarra();
}

void MotoreRiconoscimento::Tasto(char16_t codice, std::optional<double> premuto) {
    if (TestoStimolo.isEmpty() || TestoStimolo == u" ") return;
    Prova* prova = ProvaAperta();
    provaAperta_ = false;
    attendeComparsa_ = false;
    const bool risposta = codice == u' ';
    const bool colpito = risposta && TestoStimolo.toUpper() == Bersaglio.toUpper();
    if (risposta) {
        if (prova) {
            prova->risposta = true;
            prova->esito = colpito ? EsitoProva::Colpito : EsitoProva::FalsoAllarme;
            prova->tempoMs = (premuto.value_or(Adesso()) - prova->comparsa) * 1000.0;
        }
        vista_.MostraIcona(colpito);
        if (colpito)
            ++Individuati;
        else
            ++Errori;
    }
    TestoStimolo = QStringLiteral(" ");
    vista_.MostraStimolo(TestoStimolo);
    vista_.Presenta();
    // The sound after the icon is on the screen: its file is read and its output opened now,
    // and the audio output's own latency is far longer than the drawing.
    if (risposta) vista_.SuonaRisposta(colpito);
    RiempiBarra();
}

void MotoreRiconoscimento::Interrompi() {
    // A stimulus taken away by the pause is not scored.
    if (fase_ == Fase::InCorso) {
        provaAperta_ = false;
        attendeComparsa_ = false;
    }
    if (fase_ == Fase::Avvio) {
        interrottoInAvvio_ = true;
    } else if (fase_ == Fase::InCorso) {
        fase_ = Fase::Interrotto;
    } else if (fase_ != Fase::Interrotto) {
        return;
    }
    Timer(false);
    TestoStimolo.clear();
    vista_.MostraStimolo(TestoStimolo);
    vista_.MostraRiavvia(true);
}

void MotoreRiconoscimento::Riavvia() {
    if (fase_ == Fase::Avvio) {
        // The pause of the start is still going: the timer starts when it ends.
        interrottoInAvvio_ = false;
        vista_.MostraRiavvia(false);
        return;
    }
    if (fase_ != Fase::Interrotto) return;
    vista_.MostraRiavvia(false);
    fase_ = Fase::InCorso;
    Timer(true);
}

bool MotoreRiconoscimento::SospendiPerUscita() {
    const bool eraAttivo = TimerAttivo;
    Timer(false);
    return eraAttivo;
}

void MotoreRiconoscimento::RiprendiDopoUscita(bool eraAttivo) {
    if (eraAttivo && fase_ == Fase::InCorso) Timer(true);
}

void MotoreRiconoscimento::Chiudi() {
    if (TimerAttivo) Timer(false);
    fase_ = Fase::Vuoto;
}

QString MotoreRiconoscimento::TestoBarra() const {
    return variante_.etichettaTotale + QString::number(NumeroStimoli) + variante_.etichettaIndividuati +
           QString::number(Individuati) + QStringLiteral("       Errori = ") + QString::number(Errori);
}

void MotoreRiconoscimento::RiempiBarra() {
    TabellaAttivita& tabella = in_.attivita;
    const int riga = tabella.NumeroEsercizi;
    tabella(riga, 5) = QString::number(Individuati);
    tabella(riga, 6) = QString::number(Errori);
    vista_.MostraBarra(TestoBarra(), QString::number(Individuati - Errori));
}

void MotoreRiconoscimento::AzzeraContatori() {
    Posizione = 0;
    Individuati = 0;
    Errori = 0;
    RiempiBarra();
}
