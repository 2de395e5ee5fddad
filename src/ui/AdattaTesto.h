#pragma once
// Fitting a control's text to the room it has: a fitted font is made smaller until its text
// fits on the lines it may take, whatever the face the system gave for the family asked (a
// stand-in face can be much wider than the one the sizes were chosen with) and whatever the
// scale of the screen.

#include <QFont>
#include <QSize>
#include <QString>

class QWidget;

namespace AdattaTesto {

// True when the text, in that font, fits in a box of that size on at most `righe` lines,
// wrapped at word boundaries (a word never split).
bool Entra(const QFont& font, const QString& testo, QSize spazio, int righe);

// The font made smaller, half a point at a time, until the text fits; never below `minimo`
// points (where it is left as small as allowed).
QFont Riduci(QFont font, const QString& testo, QSize spazio, int righe, double minimo = 6.0);

// The room for the text inside a push button: its contents rectangle as the style draws it.
QSize SpazioPulsante(const QWidget* pulsante);

} // namespace AdattaTesto
