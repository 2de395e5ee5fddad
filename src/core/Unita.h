#pragma once
// Screen geometry is designed in layout units of 1/1440 inch; this is the one place that
// turns them into pixels of the screen (or of a printer) and back.

#include <QRect>
#include <QSize>

class QScreen;
class QPaintDevice;

namespace Unita {

inline constexpr double UnitaPerPollice = 1440.0;

// Logical dots per inch of the primary screen (96 when there is none).
double DpiX();
double DpiY();

double PxDaUnitaX(double unita);
double PxDaUnitaY(double unita);
double UnitaDaPxX(double px);
double UnitaDaPxY(double px);

// The same for a paint device such as a printer, at its own resolution.
double PxDaUnita(double unita, const QPaintDevice& dispositivo, Qt::Orientation asse);
double UnitaDaPx(double px, const QPaintDevice& dispositivo, Qt::Orientation asse);

// A rectangle designed in layout units, in pixels of the screen.
QRect RettangoloPx(double left, double top, double width, double height);

// The whole display, in pixels.
QRect Schermo();

} // namespace Unita
