#pragma once
// Colours are kept as 24-bit values in BGR integer form (red in the low byte), held as doubles.

#include <QColor>
#include <algorithm>
#include <cmath>

namespace Colori {

inline QColor DaBGR(double valore) {
    const auto v = static_cast<quint32>(std::clamp(std::llround(valore), 0LL, 16777215LL));
    return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

inline double ABGR(const QColor& c) {
    return static_cast<double>(static_cast<quint32>(c.red()) | (static_cast<quint32>(c.green()) << 8) |
                               (static_cast<quint32>(c.blue()) << 16));
}

} // namespace Colori
