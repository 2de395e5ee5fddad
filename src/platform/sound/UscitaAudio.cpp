#include "platform/sound/UscitaAudio.h"

#include "platform/sound/CanaleAudio.h"

#include <algorithm>
#include <cmath>
#include <utility>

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
    uscente_.reset();
}

UscitaAudio::~UscitaAudio() {
    Chiudi();
}

void UscitaAudio::Chiudi() {
    controllo_.stop();
    Scarica();
    canale_.reset();
    attiva_ = false;
}

void UscitaAudio::Avvia(const QByteArray& pcm, const FormatoPcm& formato) {
    Chiudi();
    pcm_ = pcm;
    formato_ = formato;
    durataMs_ = formato.DurataMs(pcm.size());
    iniziato_ = false;
    attiva_ = true;
    orologio_.start();
    canale_ = ApriCanaleAudio(pcm_, formato_, [this] {
        if (iniziato_) return;
        iniziato_ = true;
        orologio_.start();
        QMetaObject::invokeMethod(this, &UscitaAudio::PrimoCampione, Qt::QueuedConnection);
    });
    // Without a device the clip goes on silently, on the clock.
    ritardoMs_ = canale_ ? canale_->RitardoMs() : 0;
    controllo_.start();
}

void UscitaAudio::Ferma() {
    Chiudi();
}

qint64 UscitaAudio::PosizioneMs() const {
    if (!attiva_) return 0;
    if (canale_ && !iniziato_) return 0;
    // What is heard now: the device took the first samples a buffer ahead of playing them.
    return std::clamp(orologio_.elapsed() - ritardoMs_, qint64(0), durataMs_);
}

double UscitaAudio::Ampiezza() const {
    if (!attiva_ || !formato_.Valido()) return 0;
    const int passo = formato_.BytePerFotogramma();
    const qint64 centro = formato_.ByteDurata(PosizioneMs()) / passo;
    const qint64 mezzo = formato_.frequenza / 50; // 20 ms either side
    const qint64 da = std::max<qint64>(0, centro - mezzo),
                 a = std::min<qint64>(pcm_.size() / passo, centro + mezzo);
    if (a <= da) return 0;
    double somma = 0;
    const auto* c = reinterpret_cast<const qint16*>(pcm_.constData());
    const int canali = formato_.canali;
    for (qint64 k = da; k < a; ++k)
        somma += double(c[k * canali]) * c[k * canali];
    return std::min(1.0, std::sqrt(somma / double(a - da)) / 6000.0);
}

void UscitaAudio::Controlla() {
    if (!attiva_) return;
    const qint64 t = orologio_.elapsed();
    bool fine;
    if (canale_) {
        // All handed over and its time gone by.
        fine = (iniziato_ && canale_->Consegnato() && t >= durataMs_ + ritardoMs_) ||
               t >= durataMs_ + ritardoMs_ + MargineFineMs;
    } else {
        fine = t >= durataMs_;
    }
    if (!fine) return;
    controllo_.stop();
    attiva_ = false;
    if (canale_) {
        // The device keeps what it still holds until it has played it; a new clip cuts it.
        Scarica();
        uscente_ = std::move(canale_);
        scarico_.start(int(std::min<qint64>(ritardoMs_, 2000) + 2000));
    }
    emit Finito();
}
