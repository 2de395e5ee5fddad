/*
 * Paints the small shapes and magic effects that go with a pose: stars, a crescent, a burst, a
 * spiral, a rainbow and confetti. Each effect is worked out from a phase and the index of its
 * element, with no random numbers or stored particles, so the same phase paints the same picture.
 * Most coordinates are fixed in the painter's units, around x = 100, while the burst is centred on
 * the point passed in.
 */
#include "platform/agent/TrattiMago.h"

#include "platform/agent/DisegnoMago.h"

#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace TrattiMago {

namespace {
constexpr double Pi = std::numbers::pi;
} // namespace

double Rad(double gradi) {
    return gradi * Pi / 180.0;
}

QPointF Ruota(QPointF v, double gradi) {
    const double a = Rad(gradi), c = std::cos(a), s = std::sin(a);
    // With y pointing down, a positive angle turns clockwise: (1, 0) turned by 90 degrees becomes
    // (0, 1).
    return {v.x() * c - v.y() * s, v.x() * s + v.y() * c};
}

QPainterPath PathStella(QPointF centro, double raggio, double rotazione, int punte) {
    QPainterPath s;
    for (int k = 0; k < punte * 2; ++k) {
        // Even corners lie on the outer radius and odd ones at 0.45 of it. Five points give ten
        // corners 36 degrees apart, and the -90 below puts the first at the top.
        const double r = (k % 2 == 0) ? raggio : raggio * 0.45;
        const double a = Rad(rotazione - 90 + k * 180.0 / punte);
        const QPointF q(centro.x() + r * std::cos(a), centro.y() + r * std::sin(a));
        if (k == 0)
            s.moveTo(q);
        else
            s.lineTo(q);
    }
    s.closeSubpath();
    return s;
}

void Stellina(QPainter& p, QPointF c, double r, QColor colore, double rotazione) {
    p.setPen(Qt::NoPen);
    QColor alone = colore;
    // The halo takes its opacity from the star's colour, so a fading star fades with its glow; it
    // is painted first to lie underneath.
    alone.setAlphaF(alone.alphaF() * 0.35);
    QRadialGradient g(c, r * 1.8);
    g.setColorAt(0, alone);
    g.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(g);
    p.drawEllipse(c, r * 1.8, r * 1.8);
    p.setBrush(colore);
    p.drawPath(PathStella(c, r, rotazione));
}

void Luna(QPainter& p, QPointF c, double r, QColor colore) {
    QPainterPath tonda, morso;
    tonda.addEllipse(c, r, r);
    // A slightly smaller disc, shifted right and up, is cut out of the full one and leaves the
    // crescent.
    morso.addEllipse(c + QPointF(r * 0.45, -r * 0.25), r * 0.85, r * 0.85);
    p.setPen(Qt::NoPen);
    p.setBrush(colore);
    p.drawPath(tonda.subtracted(morso));
}

QColor Arcobaleno(int k) {
    static const QColor c[] = {QColor(233, 58, 58), QColor(245, 146, 40), QColor(250, 214, 50),
                               QColor(86, 190, 80), QColor(60, 150, 230), QColor(98, 86, 210),
                               QColor(170, 90, 210)};
    // The remainder of a negative k is negative in C++; adding 7 brings it back into range, so -1
    // gives the last colour, index 6.
    return c[((k % 7) + 7) % 7];
}

void DisegnaMagia(QPainter& p, const PosaMago& posa, QPointF punta) {
    const double f = std::clamp(posa.fase, 0.0, 1.0);
    switch (posa.magia) {
    case PosaMago::Nessuna:
        break;
    case PosaMago::Esplosione:
        for (int k = 0; k < 11; ++k) {
            const double a = Rad(k * 360.0 / 11 + 12);
            // The square root makes the stars shoot out and then slow down: distance 6 at the
            // start, 29 at a quarter of the phase, 52 at the end.
            const double d = 6 + 46 * std::sqrt(f);
            QColor c = Arcobaleno(k);
            c.setAlphaF(std::clamp(1.2 - f, 0.0, 1.0));
            Stellina(p, punta + QPointF(std::cos(a), std::sin(a)) * d, 4.5 * (1 - 0.5 * f), c,
                     f * 200 + k * 30);
        }
        break;
    case PosaMago::Spirale:
        for (int k = 0; k < 16; ++k) {
            const double a = k * 0.85 + f * 9.0;
            const double r = 62 - 16 * f + 6 * std::sin(k);
            const double y = 220 - k * 13 + 10 * std::sin(f * Pi * 2 + k);
            QColor c = k % 3 == 0 ? QColor(255, 240, 160) : Arcobaleno(k * 2);
            // The sine of the angle serves as depth: stars at 1 are largest and most opaque
            // (radius 6.1), those at -1 smallest and faintest (2.5).
            const double vicino = std::sin(a);
            // The phase factor is zero at both ends, so the spiral neither appears nor vanishes
            // abruptly.
            c.setAlphaF(std::clamp(std::sin(f * Pi) * 1.4, 0.0, 1.0) * (0.55 + 0.45 * vicino));
            Stellina(p, QPointF(100 + r * std::cos(a), y), 2.5 + 1.8 * (1 + vicino), c, a * 50);
        }
        break;
    case PosaMago::Scia: {
        // A rainbow drawn over the head by the wand, band by band.
        const double fine = 200 + 140 * std::min(1.0, f * 1.25);
        for (int k = 0; k < 7; ++k) {
            QColor c = Arcobaleno(k);
            c.setAlphaF(f > 0.85 ? (1 - f) / 0.15 * 0.9 : 0.9);
            p.setPen(QPen(c, 3.6, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            // Radii shrink by the pen's width, 3.6, so that neighbouring bands touch.
            const double r = 82 - k * 3.6;
            const QRectF arco(100 - r, 96 - r, 2 * r, 2 * r);
            // drawArc counts sixteenths of a degree, negative meaning clockwise. The arc starts at
            // -200, the same as 160 degrees on the left, and sweeps up to 140 degrees over the
            // top; at f = 0.4 it has swept 70 and stands at the highest point.
            p.drawArc(arco, int(-200 * 16), int(-(fine - 200) * 16));
        }
        break;
    }
    case PosaMago::Coriandoli:
        break;
    }
}

void DisegnaCoriandoli(QPainter& p, double fase) {
    if (fase < 0) return;
    for (int k = 0; k < 26; ++k) {
        const double x = std::fmod(k * 37.0 + 11, 190.0) + 5 + 6 * std::sin(fase * 9 + k);
        // Pieces fall at 0.7 to 1.0 of full speed and start up to 60 units higher than the first,
        // so they do not come down in a row.
        const double y =
            -20 + fase * 250 * (0.7 + 0.3 * std::fmod(k * 0.618, 1.0)) - std::fmod(k * 23.0, 60.0);
        // Skipped before save(), which keeps save and restore paired.
        if (y < -10 || y > 236) continue;
        p.save();
        p.translate(x, y);
        p.rotate(fase * 720 * (k % 2 ? 1 : -1) + k * 40);
        QColor c = Arcobaleno(k);
        // Opaque for the first two thirds of the phase, then fading to nothing at 1.
        c.setAlphaF(std::clamp((1 - fase) * 3, 0.0, 1.0));
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        // One piece in three is round; the height of the others follows a cosine, so they seem to
        // turn over as they fall.
        if (k % 3 == 0)
            p.drawEllipse(QPointF(0, 0), 2.2, 2.2);
        else
            p.drawRect(QRectF(-3, -1.5, 6, 3 * std::abs(std::cos(fase * 12 + k))));
        p.restore();
    }
}

} // namespace TrattiMago
