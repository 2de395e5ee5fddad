#include "platform/speech/SintesiVoce.h"

#include <espeak-ng/espeak_ng.h>
#ifdef LUMETRA_CON_SOUNDTOUCH
#include <SoundTouch.h>
#endif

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

#ifndef LUMETRA_CON_SOUNDTOUCH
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
#endif

// Words the Italian voice would read the English way, given as espeak-ng phonemes: "trainer"
// as Italians say it, trèiner.
struct Pronuncia {
    QLatin1StringView parola;
    QLatin1StringView fonemi;
};
constexpr Pronuncia Pronunce[] = {{QLatin1StringView("trainer"), QLatin1StringView("t@-*'Ejne@-*")}};

// The text handed to espeak-ng, with the index in the original text of each of its UTF-16
// units (and of its end): where a word starts there, and where a word that ends there ends.
// They differ only inside a word given as phonemes, which maps to the whole word.
struct TestoSintesi {
    QString testo;
    std::vector<qsizetype> origine;
    std::vector<qsizetype> fineOrigine;
};

TestoSintesi ConPronunce(const QString& testo) {
    TestoSintesi out;
    auto copia = [&](qsizetype da, qsizetype a) {
        for (qsizetype i = da; i < a; ++i) {
            out.testo += testo[i];
            out.origine.push_back(i);
            out.fineOrigine.push_back(i);
        }
    };
    qsizetype letto = 0;
    for (qsizetype i = 0; i < testo.size();) {
        if (!testo[i].isLetter() || (i > 0 && testo[i - 1].isLetter())) {
            ++i;
            continue;
        }
        qsizetype fine = i;
        while (fine < testo.size() && testo[fine].isLetter())
            ++fine;
        const QStringView parola = QStringView(testo).mid(i, fine - i);
        for (const Pronuncia& p : Pronunce) {
            if (parola.compare(p.parola, Qt::CaseInsensitive) != 0) continue;
            copia(letto, i);
            const QString fonemi = QStringLiteral("[[") + p.fonemi + QStringLiteral("]]");
            out.testo += fonemi;
            out.origine.insert(out.origine.end(), size_t(fonemi.size()), i);
            out.fineOrigine.insert(out.fineOrigine.end(), size_t(fonemi.size()), fine);
            letto = fine;
        }
        i = fine;
    }
    copia(letto, testo.size());
    out.origine.push_back(testo.size());
    out.fineOrigine.push_back(testo.size());
    return out;
}

#ifdef LUMETRA_CON_SOUNDTOUCH
// Slows speech by tempo (below 1) keeping its pitch: time-stretching, so a slow voice is
// slow and smooth rather than normal words with silences between them.
std::vector<short> Allunga(const std::vector<short>& campioni, int frequenza, double tempo) {
    soundtouch::SoundTouch st;
    st.setSampleRate(uint(frequenza));
    st.setChannels(1);
    st.setTempo(tempo);
    st.setSetting(SETTING_USE_QUICKSEEK, 0);
    std::vector<soundtouch::SAMPLETYPE> ingresso(campioni.size());
    for (size_t k = 0; k < campioni.size(); ++k)
        ingresso[k] = soundtouch::SAMPLETYPE(campioni[k]) / soundtouch::SAMPLETYPE(32768);
    st.putSamples(ingresso.data(), uint(ingresso.size()));
    st.flush();
    std::vector<short> out;
    out.reserve(size_t(double(campioni.size()) / tempo) + 4096);
    std::vector<soundtouch::SAMPLETYPE> blocco(4096);
    for (uint n; (n = st.receiveSamples(blocco.data(), uint(blocco.size()))) > 0;) {
        for (uint k = 0; k < n; ++k)
            out.push_back(short(std::clamp(std::lround(double(blocco[k]) * 32768.0), -32768L, 32767L)));
    }
    // flush() pads with silence past the end: keep what the stretch asks for.
    out.resize(std::min(out.size(), size_t(std::lround(double(campioni.size()) / tempo))));
    return out;
}

// Stretching lengthens the pauses too: a silence inside the speech longer than massimoMs is
// cut to that length (from its middle), and the words after it come earlier by as much.
template <typename Parole>
void AccorciaSilenzi(std::vector<short>& campioni, Parole& parole, int frequenza, int massimoMs) {
    const size_t finestra = size_t(std::max(1, frequenza / 100)); // 10 ms
    const size_t massimo = size_t(massimoMs) * size_t(frequenza) / 1000;
    auto Sonora = [&](size_t da) {
        double energia = 0;
        const size_t a = std::min(campioni.size(), da + finestra);
        for (size_t k = da; k < a; ++k)
            energia += double(campioni[k]) * campioni[k];
        return std::sqrt(energia / double(std::max<size_t>(1, a - da))) > 327.0; // 1 % of full scale
    };
    std::vector<short> out;
    out.reserve(campioni.size());
    std::vector<std::pair<size_t, size_t>> tagli; // (where in the input, how many samples)
    size_t inizioSilenzio = 0;
    bool inSilenzio = false, suonato = false;
    for (size_t s = 0; s < campioni.size(); s += finestra) {
        const bool sonora = Sonora(s);
        if (sonora && inSilenzio && suonato) {
            const size_t lungo = s - inizioSilenzio;
            if (lungo > massimo) tagli.push_back({inizioSilenzio + massimo / 2, lungo - massimo});
        }
        if (sonora) suonato = true;
        if (!sonora && !inSilenzio) inizioSilenzio = s;
        inSilenzio = !sonora;
    }
    if (tagli.empty()) return;
    size_t letto = 0;
    for (const auto& [dove, quanti] : tagli) {
        out.insert(out.end(), campioni.begin() + letto, campioni.begin() + dove);
        letto = dove + quanti;
    }
    out.insert(out.end(), campioni.begin() + letto, campioni.end());
    for (auto& p : parole) {
        size_t tolti = 0;
        for (const auto& [dove, quanti] : tagli)
            if (p.campione >= dove + quanti)
                tolti += quanti;
            else if (p.campione > dove)
                tolti += p.campione - dove;
        p.campione -= tolti;
    }
    campioni = std::move(out);
}
#endif

} // namespace

namespace SintesiVoce {

QString Fonemi(const QString& testo, int lingua) {
    std::lock_guard blocco(motore);
    if (!Inizializza()) return {};
    const QByteArray voce = VoceDaLingua(lingua);
    if (voce != voceAttuale) {
        if (espeak_ng_SetVoiceByName(voce.constData()) != ENS_OK) espeak_ng_SetVoiceByName("it");
        voceAttuale = voce;
    }
    const QByteArray utf8 = testo.toUtf8();
    const void* cursore = utf8.constData();
    QString out;
    while (cursore) {
        const char* parte = espeak_TextToPhonemes(&cursore, espeakCHARS_UTF8, 0);
        if (!parte) break;
        if (!out.isEmpty()) out += u' ';
        out += QString::fromUtf8(parte).trimmed();
    }
    return out;
}

QString TestoPerLaVoce(const QString& testo) {
    return ConPronunce(testo).testo;
}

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

// One synthesis from the parameters to the last sample in one piece, longer than most: the
// engine's lock is held throughout, and both ways of slowing the voice below espeak-ng's minimum
// (time-stretching, or on Windows pauses between words) move the same table of word positions.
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
    const TestoSintesi sintesi = ConPronunce(testo);
    const QByteArray utf8 = sintesi.testo.toUtf8();
    const espeak_ng_STATUS esito =
        espeak_ng_Synthesize(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0,
                             espeakCHARS_UTF8 | espeakPHONEMES, nullptr, nullptr);
    if (esito == ENS_OK) espeak_ng_Synchronize();
    raccolta = nullptr;
    if (esito != ENS_OK) return std::nullopt;

    // Word events count characters (code points) from 1 in the text espeak-ng was given; the
    // words are reported as indices (UTF-16 units) of the original text.
    const QString& dato = sintesi.testo;
    std::vector<qsizetype> indice;
    for (qsizetype i = 0; i < dato.size(); ++i) {
        indice.push_back(i);
        if (dato[i].isHighSurrogate() && i + 1 < dato.size()) ++i;
    }
    indice.push_back(dato.size());
    auto InDato = [&](int carattere) {
        return size_t(indice[std::clamp<size_t>(size_t(std::max(carattere, 0)), 0, indice.size() - 1)]);
    };

    struct Parola {
        ParolaVoce p;
        size_t campione;
    };
    std::vector<Parola> parole;
    for (const espeak_EVENT& e : r.parole) {
        const qsizetype inizio = sintesi.origine[InDato(e.text_position - 1)];
        const qsizetype fine = std::max(inizio, sintesi.fineOrigine[InDato(e.text_position - 1 + e.length)]);
        const size_t campione = std::min(r.campioni.size(), size_t(e.audio_position) * frequenza / 1000);
        parole.push_back({{inizio, fine, 0}, campione});
    }

    std::vector<short> campioni = std::move(r.campioni);
#ifdef LUMETRA_CON_SOUNDTOUCH
    // Below espeak-ng's minimum the text is spoken at 80 and stretched to the rate asked for.
    if (velocita < espeakRATE_MINIMUM && !campioni.empty()) {
        const double tempo = double(velocita) / espeakRATE_MINIMUM;
        campioni = Allunga(campioni, frequenza, tempo);
        for (Parola& p : parole)
            p.campione = std::min(campioni.size(), size_t(std::lround(double(p.campione) / tempo)));
        AccorciaSilenzi(campioni, parole, frequenza, 250);
    }
#else
    // Below espeak-ng's minimum the words are spoken at 80 and the pauses between them grow
    // so that the whole lasts as long as it would at the rate asked for.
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
#endif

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
