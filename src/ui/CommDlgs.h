#pragma once
// The open-file, colour and font choices of the screens, over the dialog service.

#include "ui/Dialoghi.h"

class QLabel;
class StatoApplicazione;

// Shows the open-file dialog; returns the full path of the chosen file, or an empty string on
// cancel. Sets stato.NomeFileScelto to the file's bare name (empty on cancel).
QString ScegliFile(StatoApplicazione& stato, QWidget* proprietario, const QString& titolo,
                   const QString& nomeIniziale, const FiltriFile& filtri, const QString& cartellaIniziale,
                   const QString& estensionePredefinita);

// The filters and folder every exercise kind uses: ("*.esN", "*.esN"), ("Files di testo", "*.*").
FiltriFile FiltriEsercizio(int tipo);

// Shows the colour dialog; on confirmation the colour becomes target's text colour and the
// result is true; on cancel target is unchanged.
bool ScegliColore(StatoApplicazione& stato, QWidget* proprietario, QLabel* target);

// Raised by ScegliFont when the confirmed font has no face name or no size of at least one
// whole point; target is then unchanged.
struct FontNonValido {};

// Shows the font dialog, opening on target's font; on confirmation sets target's font (bold when the weight
// is bold or more, italic, underline, the face name, the size rounded to a whole point with halves to even;
// strike-out and colour ignored) and returns true; on cancel target is unchanged. Throws FontNonValido (see
// above).
bool ScegliFont(StatoApplicazione& stato, QWidget* proprietario, QLabel* target);

// Size in whole points of a font from the dialog: halves go to the even neighbour.
int PuntiInteri(double punti);
