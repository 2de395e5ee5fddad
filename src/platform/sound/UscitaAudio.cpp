#include "platform/sound/UscitaAudio.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <algorithm>
#include <cmath>
#include <utility>

// Hands the clip to the device and tells when the first samples were taken.
class SorgentePcm : public QIODevice {
public:
    SorgentePcm(const QByteArray& dati, std::function<void()> primo, QObject* genitore)
        : QIODevice(genitore), dati_(dati), primo_(std::move(primo)) {}
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return dati_.size() - letti_ + QIODevice::bytesAvailable(); }
    bool atEnd() const override { return letti_ >= dati_.size(); }

protected:
    qint64 readData(char* dove, qint64 quanti) override {
        const qint64 n = std::min(quanti, qint64(dati_.size()) - letti_);
        if (n <= 0) return 0;
        if (letti_ == 0 && primo_) primo_();
        std::copy_n(dati_.constData() + letti_, n, dove);
        letti_ += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray dati_;
    qint64 letti_ = 0;
    std::function<void()> primo_;
};

namespace {
// After the last sample the device still needs a moment; past this the clip is over anyway.
constexpr qint64 MargineFineMs = 1500;
} // namespace

UscitaAudio::UscitaAudio(QObject* genitore) : QObject(genitore) {
    controllo_.setInterval(20);
    connect(&controllo_, &QTimer::timeout, this, &UscitaAudio::Controlla);
    scarico_.setSingleShot(true);
    connect(&scarico_, &QTimer::timeout, this, &UscitaAudio::Scarica);
}

void UscitaAudio::Scarica() {
    scarico_.stop();
    if (uscente_) {
        uscente_->disconnect(this);
        uscente_->stop();
        delete uscente_;
        uscente_ = nullptr;
    }
    delete sorgenteUscente_;
    sorgenteUscente_ = nullptr;
}

UscitaAudio::~UscitaAudio() {
    Chiudi();
}

void UscitaAudio::Chiudi() {
    controllo_.stop();
    Scarica();
    if (sink_) {
        sink_->disconnect(this);
        sink_->stop();
        delete sink_;
        sink_ = nullptr;
    }
    delete sorgente_;
    sorgente_ = nullptr;
    attiva_ = false;
}

void UscitaAudio::Avvia(const QByteArray& pcm, const QAudioFormat& formato) {
    Chiudi();
    pcm_ = pcm;
    formato_ = formato;
    durataMs_ = formato.isValid() ? formato.durationForBytes(pcm.size()) / 1000 : 0;
    iniziato_ = false;
    svuotato_ = false;
    attiva_ = true;
    orologio_.start();

    const QAudioDevice dispositivo = QMediaDevices::defaultAudioOutput();
    if (!dispositivo.isNull() && formato.isValid() && dispositivo.isFormatSupported(formato)) {
        sink_ = new QAudioSink(dispositivo, formato, this);
        sorgente_ = new SorgentePcm(
            pcm_,
            [this] {
                if (iniziato_) return;
                iniziato_ = true;
                orologio_.start();
                QMetaObject::invokeMethod(this, &UscitaAudio::PrimoCampione, Qt::QueuedConnection);
            },
            this);
        sorgente_->open(QIODevice::ReadOnly);
        connect(sink_, &QAudioSink::stateChanged, this, [this](QAudio::State s) {
            if (s == QAudio::IdleState) svuotato_ = true;
        });
        sink_->start(sorgente_);
        ritardoMs_ = formato.durationForBytes(sink_->bufferSize()) / 1000;
        if (sink_->error() != QAudio::NoError || sink_->state() == QAudio::StoppedState) {
            // No server or a refused stream: the clip goes on silently.
            sink_->disconnect(this);
            delete sink_;
            sink_ = nullptr;
            delete sorgente_;
            sorgente_ = nullptr;
            ritardoMs_ = 0;
        }
    }
    controllo_.start();
}

void UscitaAudio::Ferma() {
    Chiudi();
}

qint64 UscitaAudio::PosizioneMs() const {
    if (!attiva_) return 0;
    if (sink_ && !iniziato_) return 0;
    // What is heard now: the device took the first samples a buffer ahead of playing them.
    return std::clamp(orologio_.elapsed() - ritardoMs_, qint64(0), durataMs_);
}

double UscitaAudio::Ampiezza() const {
    if (!attiva_ || formato_.sampleFormat() != QAudioFormat::Int16 || formato_.channelCount() < 1) return 0;
    const int passo = formato_.bytesPerFrame();
    const qint64 centro = formato_.bytesForDuration(PosizioneMs() * 1000) / passo;
    const qint64 mezzo = formato_.sampleRate() / 50; // 20 ms either side
    const qint64 da = std::max<qint64>(0, centro - mezzo),
                 a = std::min<qint64>(pcm_.size() / passo, centro + mezzo);
    if (a <= da) return 0;
    double somma = 0;
    const auto* c = reinterpret_cast<const qint16*>(pcm_.constData());
    const int canali = formato_.channelCount();
    for (qint64 k = da; k < a; ++k)
        somma += double(c[k * canali]) * c[k * canali];
    return std::min(1.0, std::sqrt(somma / double(a - da)) / 6000.0);
}

void UscitaAudio::Controlla() {
    if (!attiva_) return;
    const qint64 t = orologio_.elapsed();
    bool fine;
    if (sink_) {
        if (sink_->error() != QAudio::NoError && sink_->error() != QAudio::UnderrunError) svuotato_ = true;
        // All handed over and its time gone by.
        fine = (iniziato_ && (svuotato_ || sorgente_->atEnd()) && t >= durataMs_ + ritardoMs_) ||
               t >= durataMs_ + ritardoMs_ + MargineFineMs;
    } else {
        fine = t >= durataMs_;
    }
    if (!fine) return;
    controllo_.stop();
    attiva_ = false;
    if (sink_) {
        // The device keeps what it still holds until it has played it; a new clip cuts it.
        Scarica();
        uscente_ = std::exchange(sink_, nullptr);
        sorgenteUscente_ = std::exchange(sorgente_, nullptr);
        scarico_.start(int(std::min<qint64>(ritardoMs_, 2000) + 2000));
    }
    emit Finito();
}
