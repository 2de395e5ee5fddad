#pragma once
// One clip handed to the system's default audio output: Qt Multimedia where the program is
// built with it, the Windows waveform API (WinMM) on Windows.

#include "platform/sound/FormatoPcm.h"

#include <QByteArray>
#include <functional>
#include <memory>

class CanaleAudio {
public:
    // Stops the clip at once.
    virtual ~CanaleAudio() = default;
    // True once every sample has been handed over, or the device gave up on the clip.
    virtual bool Consegnato() const = 0;
    // How far the device's buffer runs behind what it has taken.
    virtual qint64 RitardoMs() const = 0;
};

// Starts the clip on the default output; nullptr when there is none or it refuses the clip.
// primoCampione runs, on this thread, when the device takes the first samples.
std::unique_ptr<CanaleAudio> ApriCanaleAudio(const QByteArray& pcm, const FormatoPcm& formato,
                                             std::function<void()> primoCampione);
