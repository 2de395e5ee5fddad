#pragma once
// Helpers shared by the exercise file formats and the authoring frame, and the size of the
// largest exercise the screens present.

#include <QByteArray>
#include <QString>

class StatoApplicazione;

namespace FileEsercizio {

// A recognition run shows its stimuli one at a time, each for one interval followed by a blank
// one: 10 000 stimuli last over five and a half hours even at the fastest speed, far beyond any
// lesson. A longer letter or group exercise is refused.
inline constexpr int MassimoStimoli = 10000;
// A group exercise's file: room for 10 000 groups of up to a hundred characters.
inline constexpr qint64 MassimoByteGruppi = 1024 * 1024;
// A reading text: one label per group on a scrolling line; 20 000 groups (a book's chapter)
// take under two seconds to load and about 30 MB. A longer text is refused.
inline constexpr int MassimoGruppi = 20000;
// The first line of a reading text (one byte per character in Windows-1252).
inline constexpr qint64 MassimoByteTesto = 1024 * 1024;

enum class EsitoLettura { Letto, Illeggibile, TroppoGrande };

// The first line of a file, without its line break (CR LF, CR or LF), read block by block:
// TroppoGrande as soon as the line passes massimo bytes, so that a huge file is never read
// whole. A missing or unreadable file is Illeggibile.
EsitoLettura LeggiPrimaRiga(const QString& percorso, qint64 massimo, QByteArray& riga);
// The whole file; one larger than massimo bytes is refused before it is read.
EsitoLettura LeggiIntero(const QString& percorso, qint64 massimo, QByteArray& contenuto);

// Text typed in a multi-line box with its line breaks as CR LF.
QString RigheCrLf(const QString& testo);
// The text without the blanks (spaces only) at its two ends.
QString TogliSpazi(const QString& testo);
// True when the text is empty once the spaces at its ends are removed.
bool Vuoto(const QString& testo);

} // namespace FileEsercizio
