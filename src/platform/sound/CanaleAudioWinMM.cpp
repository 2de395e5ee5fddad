/*
 * ApriCanaleAudio opens the default waveform device with a format derived from FormatoPcm and
 * passes the handle to a CanaleWinMM, which owns it from then on. Avvia prepares and queues the
 * buffer, and destruction takes it back from the device. No callback is registered, so completion
 * is seen only by polling the header's flag.
 */
#include "platform/sound/CanaleAudio.h"

#include <windows.h>
// After windows.h, which it needs.
#include <mmsystem.h>

namespace {

// The whole clip goes to the waveform device as one buffer; the device marks it done when it
// has played it.
class CanaleWinMM : public CanaleAudio {
public:
    CanaleWinMM(HWAVEOUT uscita, const QByteArray& pcm) : uscita_(uscita), pcm_(pcm) {
        // data() detaches pcm_ from the caller's array, so the device reads a private copy that
        // lives as long as this object.
        blocco_.lpData = pcm_.data();
        blocco_.dwBufferLength = DWORD(pcm_.size());
    }
    ~CanaleWinMM() override {
        // The order matters: reset gives back a queued buffer, and unpreparing or closing fails
        // while one is still queued.
        waveOutReset(uscita_);
        if (preparato_) waveOutUnprepareHeader(uscita_, &blocco_, sizeof blocco_);
        waveOutClose(uscita_);
    }
    bool Avvia() {
        preparato_ = waveOutPrepareHeader(uscita_, &blocco_, sizeof blocco_) == MMSYSERR_NOERROR;
        return preparato_ && waveOutWrite(uscita_, &blocco_, sizeof blocco_) == MMSYSERR_NOERROR;
    }
    bool Consegnato() const override { return (blocco_.dwFlags & WHDR_DONE) != 0; }
    // Zero because WHDR_DONE already means played, not merely taken.
    qint64 RitardoMs() const override { return 0; }

private:
    HWAVEOUT uscita_;
    QByteArray pcm_;
    WAVEHDR blocco_{};
    bool preparato_ = false;
};

} // namespace

std::unique_ptr<CanaleAudio> ApriCanaleAudio(const QByteArray& pcm, const FormatoPcm& formato,
                                             std::function<void()> primoCampione) {
    if (!formato.Valido() || pcm.isEmpty() || waveOutGetNumDevs() == 0) return nullptr;
    WAVEFORMATEX wfx{};
    wfx.wFormatTag = WAVE_FORMAT_PCM;
    wfx.nChannels = WORD(formato.canali);
    wfx.nSamplesPerSec = DWORD(formato.frequenza);
    wfx.wBitsPerSample = 16;
    wfx.nBlockAlign = WORD(formato.BytePerFotogramma());
    wfx.nAvgBytesPerSec = wfx.nSamplesPerSec * wfx.nBlockAlign;
    HWAVEOUT uscita = nullptr;
    if (waveOutOpen(&uscita, WAVE_MAPPER, &wfx, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) return nullptr;
    auto canale = std::make_unique<CanaleWinMM>(uscita, pcm);
    // Dropping canale here closes the handle too.
    if (!canale->Avvia()) return nullptr;
    if (primoCampione) primoCampione();
    return canale;
}
