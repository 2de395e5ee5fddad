#pragma once
// Plays one PCM clip at a time on the default audio output without ever blocking the caller. With no
// audio device (or a device that refuses the clip) the clip runs silently on the clock, so
// whoever follows its position (the balloon's words, the character's mouth) carries on the same.

#include "platform/sound/FormatoPcm.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <memory>

class CanaleAudio;

class UscitaAudio : public QObject {
    Q_OBJECT
public:
    explicit UscitaAudio(QObject* genitore = nullptr);
    ~UscitaAudio() override;

    // Starts the clip, cutting the one playing.
    void Avvia(const QByteArray& pcm, const FormatoPcm& formato);
    // Stops at once; Finito is not emitted.
    void Ferma();

    bool Attiva() const { return attiva_; }
    // True while the clip goes to a real audio device rather than only to the clock.
    bool Udibile() const { return canale_ != nullptr; }
    qint64 PosizioneMs() const;
    qint64 DurataMs() const { return durataMs_; }
    // How far the device's buffer runs behind what it has taken (0 with no device).
    qint64 RitardoMs() const { return ritardoMs_; }
    // Loudness (0..1) of the clip around the current position, for a speaking mouth.
    double Ampiezza() const;

signals:
    // The device took the clip's first samples.
    void PrimoCampione();
    // The clip has been played to its end.
    void Finito();

private:
    void Controlla();
    void Chiudi();
    void Scarica();

    QByteArray pcm_;
    FormatoPcm formato_;
    std::unique_ptr<CanaleAudio> canale_;
    QElapsedTimer orologio_;
    bool iniziato_ = false;
    bool attiva_ = false;
    qint64 durataMs_ = 0;
    qint64 ritardoMs_ = 0;
    QTimer controllo_;
    // After its end a clip stays with the device a moment, so that its last samples are heard.
    std::unique_ptr<CanaleAudio> uscente_;
    QTimer scarico_;
};
