#pragma once
// The assistant's voice: espeak-ng turns a text into 16-bit mono PCM with the time of every
// word. One engine serves the whole process; calls are serialised.

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

struct ParolaVoce {
    qsizetype inizio = 0; // index of the word's first character in the spoken text
    qsizetype fine = 0;   // index just past its last character
    qint64 ms = 0;        // when it starts in the audio
};

struct AudioVoce {
    QByteArray pcm; // signed 16-bit little-endian mono samples
    int frequenza = 22050;
    QList<ParolaVoce> parole;
    qint64 DurataMs() const { return frequenza > 0 ? qint64(pcm.size() / 2) * 1000 / frequenza : 0; }
};

namespace SintesiVoce {

// Where espeak-ng looks for its voice data; empty (the default) for the espeak-ng-data folder
// beside the program when there is one, else espeak-ng's own folder. Only the first
// initialisation uses it.
void UsaCartellaDati(const QByteArray& cartella);

// True when the engine and the Italian voice could be loaded. Never ends the process: the
// initialisation reports missing data as an error.
bool Disponibile();

// Synthesises the text (no tags) at a rate in words per minute and a pitch in hertz.
// Rates below espeak-ng's own minimum of 80 are spoken at 80 and time-stretched to the rate
// asked for. Words the Italian voice would misread (the English "trainer") are given to it as
// phonemes; the words reported are always those of the text. Nothing when there is no voice.
std::optional<AudioVoce> Sintetizza(const QString& testo, int velocita, int tono, int lingua = 1040);

// The text as espeak-ng is given it: words it would misread replaced by their phonemes in
// [[ ]] (espeak-ng's phoneme input).
QString TestoPerLaVoce(const QString& testo);
// The phonemes espeak-ng says for a text (its ASCII mnemonics); empty when there is no voice.
QString Fonemi(const QString& testo, int lingua = 1040);

// A pitch in hertz on espeak-ng's 0..100 scale: 100 Hz is its natural 50, each halving
// below it is 50 steps down and each doubling above it 25 steps up (400 Hz is 100).
int TonoEspeak(int hertz);

// espeak-ng voice for a Windows language identifier (1040 Italian).
QByteArray VoceDaLingua(int lingua);

} // namespace SintesiVoce
