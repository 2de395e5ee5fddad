#pragma once
// The controls of the settings screen's tabs, made the same way on every tab.

#include <QString>

class QCheckBox;
class QColor;
class QPushButton;
class QScrollBar;
class QWidget;

namespace ControlliConfigura {

QPushButton* NuovoBottone(const QString& testo, const QString& nome, QWidget* pagina);
QCheckBox* NuovaCasella(const QString& testo, const QString& nome, QWidget* pagina);
// A horizontal bar at its minimum, reached by Tab and moved by the keys the way its arrows point.
QScrollBar* NuovaBarra(const QString& nome, const QString& accessibile, int minimo, int massimo,
                       QWidget* pagina);
void ColoreTesto(QWidget* w, const QColor& c);
// The widget's own background, also for a button (which paints its Button role otherwise).
void ColoreSfondo(QWidget* w, const QColor& c);

} // namespace ControlliConfigura
