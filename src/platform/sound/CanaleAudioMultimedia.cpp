/*
 * Plays a clip through a QAudioSink in pull mode: the sink reads the PCM bytes from an in-memory
 * sequential device at its own pace. ApriCanaleAudio checks the format and the default output,
 * then builds the channel, whose constructor starts the sink; a channel that did not open is
 * discarded. Afterwards Consegnato is polled, and it draws on the sink's error, its idle state and
 * the source's read position.
 */
#include "platform/sound/CanaleAudio.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <algorithm>
#include <utility>

namespace {

// Hands the clip to the device and tells when the first samples were taken.
class SorgentePcm : public QIODevice {
public:
    SorgentePcm(const QByteArray& dati, std::function<void()> primo)
        : dati_(dati), primo_(std::move(primo)) {}
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return dati_.size() - letti_ + QIODevice::bytesAvailable(); }
    bool atEnd() const override { return letti_ >= dati_.size(); }

protected:
    // Runs primo_ only on a read that copies from offset 0, just before the copy; an exhausted or
    // empty clip returns 0 without calling it.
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

class CanaleMultimedia : public CanaleAudio {
public:
    CanaleMultimedia(const QAudioDevice& dispositivo, const QAudioFormat& formato, const QByteArray& pcm,
                     std::function<void()> primo)
        : sorgente_(pcm, std::move(primo)), sink_(dispositivo, formato) {
        sorgente_.open(QIODevice::ReadOnly);
        QObject::connect(&sink_, &QAudioSink::stateChanged, [this](QAudio::State s) {
            if (s == QAudio::IdleState) svuotato_ = true;
        });
        sink_.start(&sorgente_);
        // Read after start(), once the buffer exists; durationForBytes gives microseconds, so 8820
        // bytes at 22050 Hz mono are 200000, hence 200 ms.
        ritardoMs_ = formato.durationForBytes(sink_.bufferSize()) / 1000;
    }
    ~CanaleMultimedia() override {
        // The handler captures this, so it is disconnected before stop() changes the state.
        sink_.disconnect();
        sink_.stop();
    }
    // No server or a refused stream.
    bool Aperto() const { return sink_.error() == QAudio::NoError && sink_.state() != QAudio::StoppedState; }
    bool Consegnato() const override {
        // An underrun does not count as a failure: the sink also runs dry at the clip's own end.
        const bool guasto = sink_.error() != QAudio::NoError && sink_.error() != QAudio::UnderrunError;
        return guasto || svuotato_ || sorgente_.atEnd();
    }
    qint64 RitardoMs() const override { return ritardoMs_; }

private:
    // Declared before the sink, so destroyed after it: the sink reads from it through a pointer.
    SorgentePcm sorgente_;
    QAudioSink sink_;
    bool svuotato_ = false;
    qint64 ritardoMs_ = 0;
};

} // namespace

std::unique_ptr<CanaleAudio> ApriCanaleAudio(const QByteArray& pcm, const FormatoPcm& formato,
                                             std::function<void()> primoCampione) {
    if (!formato.Valido()) return nullptr;
    QAudioFormat qt;
    qt.setSampleRate(formato.frequenza);
    qt.setChannelCount(formato.canali);
    qt.setSampleFormat(QAudioFormat::Int16);
    const QAudioDevice dispositivo = QMediaDevices::defaultAudioOutput();
    if (dispositivo.isNull() || !dispositivo.isFormatSupported(qt)) return nullptr;
    auto canale = std::make_unique<CanaleMultimedia>(dispositivo, qt, pcm, std::move(primoCampione));
    if (!canale->Aperto()) return nullptr;
    return canale;
}
