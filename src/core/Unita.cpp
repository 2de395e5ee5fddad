/*
 * Converts between layout units and pixels, separately for each axis because the two resolutions
 * may differ. Without a primary screen it assumes 96 dots per inch, where 15 units make one pixel,
 * and a display of 1024 by 768.
 */
#include "core/Unita.h"

#include <QGuiApplication>
#include <QPaintDevice>
#include <QScreen>
#include <cmath>

namespace Unita {

static QScreen* Primario() {
    return QGuiApplication::primaryScreen();
}

double DpiX() {
    QScreen* s = Primario();
    return s ? s->logicalDotsPerInchX() : 96.0;
}
double DpiY() {
    QScreen* s = Primario();
    return s ? s->logicalDotsPerInchY() : 96.0;
}

double PxDaUnitaX(double unita) {
    return unita * DpiX() / UnitaPerPollice;
}
double PxDaUnitaY(double unita) {
    return unita * DpiY() / UnitaPerPollice;
}
double UnitaDaPxX(double px) {
    return px * UnitaPerPollice / DpiX();
}
double UnitaDaPxY(double px) {
    return px * UnitaPerPollice / DpiY();
}

double PxDaUnita(double unita, const QPaintDevice& d, Qt::Orientation asse) {
    const double dpi = asse == Qt::Horizontal ? d.logicalDpiX() : d.logicalDpiY();
    return unita * dpi / UnitaPerPollice;
}
double UnitaDaPx(double px, const QPaintDevice& d, Qt::Orientation asse) {
    const double dpi = asse == Qt::Horizontal ? d.logicalDpiX() : d.logicalDpiY();
    return px * UnitaPerPollice / dpi;
}

// Rounds the edges rather than the size, so rectangles that touch in layout units also touch in
// pixels. At 96 dpi, left 22 and width 22 give edges 1 and 3, hence 2 pixels. A negative size
// becomes 0.
QRect RettangoloPx(double left, double top, double width, double height) {
    const int x = static_cast<int>(std::lround(PxDaUnitaX(left)));
    const int y = static_cast<int>(std::lround(PxDaUnitaY(top)));
    const int r = static_cast<int>(std::lround(PxDaUnitaX(left + width)));
    const int b = static_cast<int>(std::lround(PxDaUnitaY(top + height)));
    return QRect(x, y, std::max(0, r - x), std::max(0, b - y));
}

QRect Schermo() {
    QScreen* s = Primario();
    return s ? s->geometry() : QRect(0, 0, 1024, 768);
}

} // namespace Unita
