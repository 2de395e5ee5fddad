#pragma once
// Helpers shared by the exercise file formats and the authoring frame.

#include <QString>

class StatoApplicazione;

namespace FileEsercizio {

// Text typed in a multi-line box with its line breaks as CR LF.
QString RigheCrLf(const QString& testo);
// The text without the blanks (spaces only) at its two ends.
QString TogliSpazi(const QString& testo);
// True when the text is empty once the spaces at its ends are removed.
bool Vuoto(const QString& testo);

} // namespace FileEsercizio
