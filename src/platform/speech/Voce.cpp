#include "platform/speech/Voce.h"

#include "platform/sound/UscitaAudio.h"
#include "platform/speech/TagVoce.h"

#include <QRegularExpression>

namespace {
// What a text without tags is spoken at: the assistant's own defaults.
constexpr int VelocitaPredefinita = 130;
constexpr int TonoPredefinito = 100;
// Silence at the end of speech, since the audio stack drops the last moment of a clip.
constexpr int CodaMs = 150;
} // namespace

Voce::Voce(QObject* genitore) : QObject(genitore), uscita_(new UscitaAudio(this)) {
    segui_.setInterval(25);
    connect(&segui_, &QTimer::timeout, this, &Voce::Segui);
    connect(uscita_, &UscitaAudio::PrimoCampione, this, &Voce::PrimoCampione);
    connect(uscita_, &UscitaAudio::Finito, this, [this] {
        segui_.stop();
        if (detto_ != testo_.size()) {
            detto_ = testo_.size();
            emit Avanzato(detto_);
        }
        emit Finito();
    });
}

Voce::~Voce() = default;

qint64 Voce::DurataStimataMs(qsizetype parole, int velocita) {
    return qint64(std::max<qsizetype>(parole, 1)) * 60000 / std::max(velocita, 1);
}

void Voce::Parla(const QString& testoConTag, int lingua) {
    Ferma();
    const TestoVoce t = AnalizzaTag(testoConTag);
    testo_ = t.testo;
    const int velocita = t.velocita.value_or(VelocitaPredefinita);
    const int tono = t.tono.value_or(TonoPredefinito);
    detto_ = 0;

    std::optional<AudioVoce> audio;
    if (!testo_.isEmpty()) audio = SintesiVoce::Sintetizza(testo_, velocita, tono, lingua);
    if (audio) {
        audio_ = std::move(*audio);
    } else {
        // No voice: silence as long as the words would take, the words evenly spread.
        audio_ = AudioVoce{};
        audio_.frequenza = 8000;
        static const QRegularExpression parola(QStringLiteral("\\S+"));
        QList<ParolaVoce> parole;
        for (auto it = parola.globalMatch(testo_); it.hasNext();) {
            const auto m = it.next();
            parole << ParolaVoce{m.capturedStart(), m.capturedEnd(), 0};
        }
        const qint64 durata = testo_.isEmpty() ? 0 : DurataStimataMs(parole.size(), velocita);
        for (qsizetype k = 0; k < parole.size(); ++k)
            parole[k].ms = durata * k / std::max<qsizetype>(parole.size(), 1);
        audio_.parole = parole;
        audio_.pcm = QByteArray(qsizetype(durata * audio_.frequenza / 1000) * 2, '\0');
    }
    // A lower volume scales the samples; at 0 the voice is silent while its words still come
    // at the pace of speech, so the balloon shows them as if spoken.
    if (const int volume = t.volume.value_or(65535); volume < 65535) {
        auto* c = reinterpret_cast<qint16*>(audio_.pcm.data());
        for (qsizetype k = 0; k < audio_.pcm.size() / 2; ++k)
            c[k] = static_cast<qint16>(qint32(c[k]) * volume / 65535);
    }
    audio_.pcm.append(QByteArray(qsizetype(CodaMs) * audio_.frequenza / 1000 * 2, '\0'));

    uscita_->Avvia(audio_.pcm, FormatoPcm{audio_.frequenza, 1});
    segui_.start();
    Segui();
}

void Voce::Ferma() {
    segui_.stop();
    uscita_->Ferma();
}

bool Voce::Attiva() const {
    return uscita_->Attiva();
}

bool Voce::Udibile() const {
    return uscita_->Udibile();
}

qint64 Voce::RitardoMs() const {
    return uscita_->RitardoMs();
}

double Voce::Ampiezza() const {
    return uscita_->Ampiezza();
}

void Voce::Segui() {
    if (!uscita_->Attiva()) return;
    const qint64 t = uscita_->PosizioneMs();
    qsizetype detto = detto_;
    for (const ParolaVoce& p : audio_.parole)
        if (p.ms <= t) detto = std::max(detto, p.fine);
    if (detto != detto_) {
        detto_ = detto;
        emit Avanzato(detto_);
    }
}
