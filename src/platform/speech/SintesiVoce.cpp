#include "platform/speech/SintesiVoce.h"

#include <espeak-ng/espeak_ng.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

std::mutex motore;
QByteArray cartellaDati;
enum class Stato { NonProvato, Pronto, Fallito } stato = Stato::NonProvato;
QByteArray voceAttuale;

struct Raccolta {
    std::vector<short> campioni;
    std::vector<espeak_EVENT> parole;
};
Raccolta* raccolta = nullptr;

int Richiamo(short* onda, int n, espeak_EVENT* eventi) {
    if (!raccolta) return 1;
    if (onda && n > 0) raccolta->campioni.insert(raccolta->campioni.end(), onda, onda + n);
    for (espeak_EVENT* e = eventi; e && e->type != espeakEVENT_LIST_TERMINATED; ++e)
        if (e->type == espeakEVENT_WORD) raccolta->parole.push_back(*e);
    return 0;
}

// The voice data shipped beside the program (as the Windows installer puts it), else nothing:
// espeak-ng's own folder. espeak-ng itself would look in the current folder, which is anyone's.
QByteArray CartellaAccantoAlProgramma() {
    if (!QCoreApplication::instance()) return {};
    const QString cartella = QCoreApplication::applicationDirPath();
    if (!QFileInfo(cartella + QStringLiteral("/espeak-ng-data")).isDir()) return {};
    return QDir::toNativeSeparators(cartella).toLocal8Bit();
}

// Called with the engine's lock held.
bool Inizializza() {
    if (stato != Stato::NonProvato) return stato == Stato::Pronto;
    stato = Stato::Fallito;
    const QByteArray cartella = cartellaDati.isEmpty() ? CartellaAccantoAlProgramma() : cartellaDati;
    espeak_ng_InitializePath(cartella.isEmpty() ? nullptr : cartella.constData());
    espeak_ng_ERROR_CONTEXT contesto = nullptr;
    if (espeak_ng_Initialize(&contesto) != ENS_OK) {
        espeak_ng_ClearErrorContext(&contesto);
        return false;
    }
    if (espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr) != ENS_OK) return false;
    espeak_SetSynthCallback(Richiamo);
    if (espeak_ng_SetVoiceByName("it") != ENS_OK) return false;
    voceAttuale = "it";
    stato = Stato::Pronto;
    return true;
}

// The quietest point near a word's start, where a pause can go without cutting a sound.
size_t PuntoDiPausa(const std::vector<short>& c, size_t inizio, int frequenza) {
    const size_t finestra = std::max(1, frequenza / 200); // 5 ms
    const size_t da = inizio > size_t(frequenza / 12) ? inizio - frequenza / 12 : 0;
    const size_t a = std::min(c.size(), inizio + finestra);
    size_t migliore = std::min(inizio, c.size());
    double minimo = 1e300;
    for (size_t s = da; s + finestra <= a; s += finestra / 2 + 1) {
        double energia = 0;
        for (size_t k = s; k < s + finestra; ++k)
            energia += double(c[k]) * c[k];
        if (energia < minimo) {
            minimo = energia;
            migliore = s + finestra / 2;
        }
    }
    return migliore;
}

} // namespace

namespace SintesiVoce {

void UsaCartellaDati(const QByteArray& cartella) {
    std::lock_guard blocco(motore);
    cartellaDati = cartella;
}

bool Disponibile() {
    std::lock_guard blocco(motore);
    return Inizializza();
}

int TonoEspeak(int hertz) {
    const double h = std::max(1, hertz);
    const double ottave = std::log2(h / 100.0);
    const double passo = ottave < 0 ? 50.0 : 25.0;
    return std::clamp(static_cast<int>(std::lround(50.0 + passo * ottave)), 0, 100);
}

QByteArray VoceDaLingua(int lingua) {
    switch (lingua & 0x3FF) { // the primary language of the identifier
    case 0x09:
        return "en";
    case 0x0C:
        return "fr";
    case 0x07:
        return "de";
    case 0x0A:
        return "es";
    default:
        return "it";
    }
}

std::optional<AudioVoce> Sintetizza(const QString& testo, int velocita, int tono, int lingua) {
    std::lock_guard blocco(motore);
    if (!Inizializza()) return std::nullopt;
    const QByteArray voce = VoceDaLingua(lingua);
    if (voce != voceAttuale) {
        if (espeak_ng_SetVoiceByName(voce.constData()) != ENS_OK) espeak_ng_SetVoiceByName("it");
        voceAttuale = voce;
    }
    const int frequenza = espeak_ng_GetSampleRate();
    espeak_ng_SetParameter(espeakRATE, std::max(velocita, int(espeakRATE_MINIMUM)), 0);
    espeak_ng_SetParameter(espeakPITCH, TonoEspeak(tono), 0);
    espeak_ng_SetParameter(espeakWORDGAP, 0, 0);

    Raccolta r;
    raccolta = &r;
    const QByteArray utf8 = testo.toUtf8();
    const espeak_ng_STATUS esito = espeak_ng_Synthesize(utf8.constData(), size_t(utf8.size()) + 1, 0,
                                                        POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    if (esito == ENS_OK) espeak_ng_Synchronize();
    raccolta = nullptr;
    if (esito != ENS_OK) return std::nullopt;

    // Word events count characters (code points) from 1; the text is indexed in UTF-16 units.
    std::vector<qsizetype> indice;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        indice.push_back(i);
        if (testo[i].isHighSurrogate() && i + 1 < testo.size()) ++i;
    }
    indice.push_back(testo.size());
    auto Posizione = [&](int carattere) {
        return indice[std::clamp<size_t>(size_t(std::max(carattere, 0)), 0, indice.size() - 1)];
    };

    struct Parola {
        ParolaVoce p;
        size_t campione;
    };
    std::vector<Parola> parole;
    for (const espeak_EVENT& e : r.parole) {
        const qsizetype inizio = Posizione(e.text_position - 1);
        const qsizetype fine = std::max(inizio, Posizione(e.text_position - 1 + e.length));
        const size_t campione = std::min(r.campioni.size(), size_t(e.audio_position) * frequenza / 1000);
        parole.push_back({{inizio, fine, 0}, campione});
    }

    // Below espeak-ng's minimum the words are spoken at 80 and the pauses between them grow
    // so that the whole lasts as long as it would at the rate asked for.
    std::vector<short> campioni = std::move(r.campioni);
    if (velocita < espeakRATE_MINIMUM && !campioni.empty()) {
        const double extra = double(campioni.size()) * (double(espeakRATE_MINIMUM) / velocita - 1.0);
        const size_t pause = parole.size() > 1 ? parole.size() - 1 : 1;
        const size_t perPausa = size_t(extra / pause);
        std::vector<short> lento;
        lento.reserve(campioni.size() + perPausa * pause);
        size_t letto = 0;
        for (size_t k = 1; k < parole.size(); ++k) {
            const size_t punto = std::max(letto, PuntoDiPausa(campioni, parole[k].campione, frequenza));
            lento.insert(lento.end(), campioni.begin() + letto, campioni.begin() + punto);
            lento.insert(lento.end(), perPausa, 0);
            letto = punto;
            // The word after the pause starts later by the silence put before it.
            parole[k].campione = lento.size() + (parole[k].campione > punto ? parole[k].campione - punto : 0);
        }
        lento.insert(lento.end(), campioni.begin() + letto, campioni.end());
        if (parole.size() <= 1) lento.insert(lento.end(), perPausa, 0);
        campioni = std::move(lento);
    }

    AudioVoce out;
    out.frequenza = frequenza;
    out.pcm.resize(qsizetype(campioni.size() * 2));
    for (size_t k = 0; k < campioni.size(); ++k) {
        const auto v = static_cast<unsigned short>(campioni[k]);
        out.pcm[qsizetype(2 * k)] = char(v & 0xFF);
        out.pcm[qsizetype(2 * k + 1)] = char(v >> 8);
    }
    for (const Parola& p : parole) {
        ParolaVoce v = p.p;
        v.ms = qint64(p.campione) * 1000 / frequenza;
        out.parole << v;
    }
    return out;
}

} // namespace SintesiVoce
