#pragma once
// The assistant's speaking voice: a text with its leading tags is synthesised and played, and
// the words are reported as they are spoken (also at volume 0, when nothing is heard). With no voice data or
// no audio device it is silent, yet the words still come at the pace of speech and the end is still reported.

#include "platform/speech/SintesiVoce.h"

#include <QObject>
#include <QTimer>

class UscitaAudio;

class Voce : public QObject {
    Q_OBJECT
public:
    explicit Voce(QObject* genitore = nullptr);
    ~Voce() override;

    // Starts speaking at once, cutting what was being said.
    void Parla(const QString& testoConTag, int lingua = 1040);
    // Stops at once; Finito is not emitted.
    void Ferma();

    bool Attiva() const;
    bool Udibile() const;
    qint64 RitardoMs() const;
    // The text being spoken, without its tags.
    const QString& Testo() const { return testo_; }
    // How much of the text has been spoken: the index just past the last word reached.
    qsizetype Detto() const { return detto_; }
    // Loudness of the voice now (0..1).
    double Ampiezza() const;
    const AudioVoce& Audio() const { return audio_; }

    // When no voice is available: the duration given to a text of this many words.
    static qint64 DurataStimataMs(qsizetype parole, int velocita);

signals:
    void Avanzato(qsizetype detto);
    void PrimoCampione();
    void Finito();

private:
    void Segui();

    UscitaAudio* uscita_;
    QTimer segui_;
    QString testo_;
    AudioVoce audio_;
    qsizetype detto_ = 0;
};
