#pragma once
// What assistive technologies are told about the program's windows beyond Qt's defaults: a
// window of the program is a window named by its title (a plain widget would be an anonymous
// filler), and a tab list keeps the name it is given (Qt's would say its current tab's text),
// its tabs below it.

class QWidget;

namespace Accessibilita {

// Makes the program's interfaces the ones Qt hands out; once is enough, more calls are harmless.
void Installa();

// Marks a top-level widget of the program as a window, named by its title.
void Finestra(QWidget* finestra);

} // namespace Accessibilita
