/*
 * Paints the wizard from a pose, part by part from back to front, in a design box that DisegnaMago
 * fits to the target rectangle. Each part sets the pens and brushes it needs, so parts depend on
 * each other only through the order in which they cover one another. The geometry of an arm is
 * worked out once and shared by sleeve, hand and wand, which keeps them joined at any angle.
 * Nothing is stored here between calls: whatever moves comes in through the pose.
 */
#include "platform/agent/DisegnoMago.h"

#include "platform/agent/TrattiMago.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace {

// Suolo is the height of the feet, the point about which the figure grows and leans. The units
// below it leave room for the shadow, which at full size ends exactly on the box's bottom edge:
// 232 + 2 + 6 = 240.
constexpr double Larghezza = 200, Altezza = 240, Suolo = 232;

const QColor Pelle(246, 207, 174), PelleOmbra(228, 172, 140), Barba(250, 250, 253), BarbaOmbra(205, 207, 222);
const QColor Veste(58, 79, 196), VesteScura(31, 40, 118), Bordo(242, 193, 78), Contorno(26, 30, 72);
const QColor Cappello(112, 66, 196), CappelloScuro(60, 34, 128), Stella(255, 217, 90);

using namespace TrattiMago;

// The direction has length 1, so multiplying it, or its perpendicular, by a number gives a
// distance in design units.
struct Braccio {
    QPointF spalla, mano, direzione;
};

// The angle is measured from hanging straight down, with y growing downwards, and an arm at 0
// already stands 16 degrees away from the body. For the right arm, 0 puts the hand near (138, 164)
// and 74 makes the arm level, with the hand at (168, 124). The left arm is the mirror image, so
// positive angles go outward on both sides.
Braccio CalcolaBraccio(bool destro, double angolo) {
    const QPointF spalla = destro ? QPointF(126, 124) : QPointF(74, 124);
    const double a = Rad(16 + angolo);
    const QPointF dir(destro ? std::sin(a) : -std::sin(a), std::cos(a));
    return {spalla, spalla + dir * 42, dir};
}

// The sleeve is outlined along the arm's own axes, so it turns with the arm without a painter
// rotation. It widens from 10 units on either side at the shoulder to 15 at the wrist.
void DisegnaManica(QPainter& p, const Braccio& b) {
    const QPointF perp(-b.direzione.y(), b.direzione.x());
    const QPointF s = b.spalla, m = b.mano;
    QPainterPath manica;
    manica.moveTo(s + perp * 10);
    manica.quadTo((s + m) / 2 + perp * 12, m + perp * 15);
    manica.quadTo(m + b.direzione * 6, m - perp * 15);
    manica.quadTo((s + m) / 2 - perp * 11, s - perp * 10);
    manica.closeSubpath();
    QLinearGradient g(s, m);
    g.setColorAt(0, Veste.darker(108));
    g.setColorAt(1, VesteScura.lighter(115));
    p.setPen(QPen(Contorno, 1.4));
    p.setBrush(g);
    p.drawPath(manica);
    // Gold cuff.
    p.setPen(QPen(Bordo, 3.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath polsino;
    polsino.moveTo(m + perp * 14 - b.direzione * 1.5);
    polsino.quadTo(m + b.direzione * 4.5, m - perp * 14 - b.direzione * 1.5);
    p.drawPath(polsino);
}

// The hand's centre lies 6 units beyond the end of the sleeve. PuntaBacchetta and DisegnaBacchetta
// repeat this offset, so all three must change together or the wand leaves the hand.
void DisegnaMano(QPainter& p, const Braccio& b) {
    const QPointF c = b.mano + b.direzione * 6;
    p.setPen(QPen(PelleOmbra.darker(125), 1.1));
    p.setBrush(Pelle);
    p.drawEllipse(c, 7.2, 7.2);
    p.setPen(QPen(PelleOmbra.darker(120), 1.0, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from the right: 200 to 340
    // degrees is the lower side of the small ellipse, a crease in the palm.
    p.drawArc(QRectF(c.x() - 3.5, c.y() - 2, 7, 5), 200 * 16, 140 * 16);
}

// Gives the point where DisegnaBacchetta puts the star, so that magic starts from it. The length
// of 40 must stay equal to the one used there. At angle 0 the wand points straight up.
QPointF PuntaBacchetta(const Braccio& b, double angolo) {
    const QPointF mano = b.mano + b.direzione * 6;
    return mano + Ruota(QPointF(0, -1), angolo) * 40;
}

void DisegnaBacchetta(QPainter& p, const Braccio& b, double angolo, double tempo) {
    const QPointF mano = b.mano + b.direzione * 6;
    const QPointF verso = Ruota(QPointF(0, -1), angolo);
    const QPointF coda = mano - verso * 10, punta = mano + verso * 40;
    p.setPen(QPen(QColor(86, 52, 26), 4.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(coda, punta);
    p.setPen(QPen(QColor(160, 110, 60), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(coda + QPointF(-0.8, 0), punta + QPointF(-0.8, 0));
    // The wave is brought into the range 0 to 1, so the glow's radius swings between 14 and 17
    // units, about once every 1.26 seconds.
    const double battito = 0.5 + 0.5 * std::sin(tempo * 5.0);
    QRadialGradient alone(punta, 14 + 3 * battito);
    alone.setColorAt(0, QColor(255, 250, 200, 220));
    alone.setColorAt(0.4, QColor(255, 220, 90, 110));
    alone.setColorAt(1, QColor(255, 220, 90, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(alone);
    p.drawEllipse(punta, 14 + 3 * battito, 14 + 3 * battito);
    p.setBrush(QColor(255, 236, 130));
    p.setPen(QPen(QColor(214, 150, 30), 1));
    p.drawPath(PathStella(punta, 6.5, tempo * 40));
}

void DisegnaVeste(QPainter& p, double respiro) {
    p.save();
    // Breathing stretches the robe sideways about its middle line, x = 100, so both sides move
    // equally. At a full breath the hem's corner at x = 38 moves out by about 0.74 units. Folds,
    // hem and ornaments are drawn under the same transform and stay fixed to the cloth.
    p.translate(100, 0);
    p.scale(1 + 0.012 * respiro, 1);
    p.translate(-100, 0);
    QPainterPath veste;
    veste.moveTo(78, 116);
    veste.cubicTo(66, 122, 60, 138, 58, 160);
    veste.cubicTo(54, 190, 44, 214, 38, 226);
    veste.cubicTo(60, 233, 80, 228, 100, 232);
    veste.cubicTo(120, 228, 140, 233, 162, 226);
    veste.cubicTo(156, 214, 146, 190, 142, 160);
    veste.cubicTo(140, 138, 134, 122, 122, 116);
    veste.quadTo(100, 108, 78, 116);
    QLinearGradient g(70, 110, 130, 232);
    g.setColorAt(0, Veste.lighter(112));
    g.setColorAt(0.55, Veste);
    g.setColorAt(1, VesteScura);
    p.setPen(QPen(Contorno, 1.6));
    p.setBrush(g);
    p.drawPath(veste);
    // Folds.
    p.setPen(QPen(QColor(20, 26, 90, 90), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath pieghe;
    pieghe.moveTo(82, 160);
    pieghe.cubicTo(78, 185, 72, 205, 66, 226);
    pieghe.moveTo(118, 160);
    pieghe.cubicTo(122, 185, 128, 205, 134, 226);
    pieghe.moveTo(100, 178);
    pieghe.cubicTo(101, 200, 99, 215, 100, 230);
    p.drawPath(pieghe);
    // Gold hem.
    QPainterPath orlo;
    orlo.moveTo(41, 220);
    orlo.cubicTo(62, 227, 80, 222, 100, 226);
    orlo.cubicTo(120, 222, 138, 227, 159, 220);
    p.setPen(QPen(Bordo, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(orlo);
    // Stars and a moon on the cloth.
    Stellina(p, QPointF(66, 200), 4.2, Stella, 10);
    Stellina(p, QPointF(134, 192), 3.6, Stella, -12);
    Stellina(p, QPointF(112, 212), 2.8, Stella, 20);
    Stellina(p, QPointF(80, 178), 2.6, Stella, 0);
    Luna(p, QPointF(124, 172), 5, Stella);
    p.restore();
}

// The order builds the depth: the ears are centred on the face's edges, at 79.5 and 120.5, and the
// face drawn afterwards hides their inner halves. The beard, mouth and nose come later, in
// DisegnaBarba.
void DisegnaTesta(QPainter& p, const PosaMago& posa) {
    // Hair behind the face.
    p.setPen(QPen(BarbaOmbra, 1.2));
    p.setBrush(Barba);
    p.drawEllipse(QPointF(77, 88), 8, 13);
    p.drawEllipse(QPointF(123, 88), 8, 13);
    // Ears.
    p.setPen(QPen(PelleOmbra.darker(115), 1));
    p.setBrush(Pelle);
    p.drawEllipse(QPointF(79.5, 88), 3.8, 6);
    p.drawEllipse(QPointF(120.5, 88), 3.8, 6);
    // Face.
    QRadialGradient viso(QPointF(96, 80), 30);
    viso.setColorAt(0, Pelle.lighter(104));
    viso.setColorAt(1, PelleOmbra);
    p.setPen(QPen(PelleOmbra.darker(130), 1.2));
    p.setBrush(viso);
    p.drawEllipse(QPointF(100, 86), 20.5, 22.5);
    // Cheeks.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 130, 130, 70));
    p.drawEllipse(QPointF(88, 95), 5, 3.5);
    p.drawEllipse(QPointF(112, 95), 5, 3.5);
    // Eyes.
    for (double x : {92.0, 108.0}) {
        const QPointF c(x, 85);
        // A nearly shut eye becomes a single line, since a very flat ellipse would no longer read
        // as an eye. A smile switches to the line much earlier: with the lids at 0.5 a smiling eye
        // is already an upward arch, while a neutral one is still open with a half-height of 2.5.
        if (posa.palpebre > 0.75 || (posa.sorriso && posa.palpebre > 0.3)) {
            QPainterPath chiuso;
            p.setPen(QPen(QColor(50, 40, 50), 1.8, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            if (posa.sorriso) {
                chiuso.moveTo(c + QPointF(-4, 1.5));
                chiuso.quadTo(c + QPointF(0, -4), c + QPointF(4, 1.5));
            } else {
                chiuso.moveTo(c + QPointF(-4, 0));
                chiuso.quadTo(c + QPointF(0, 2.5), c + QPointF(4, 0));
            }
            p.drawPath(chiuso);
            continue;
        }
        const double h = 5.0 * (1 - posa.palpebre);
        p.setPen(QPen(QColor(120, 90, 80), 0.8));
        p.setBrush(Qt::white);
        p.drawEllipse(c, 4.2, h);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(46, 56, 96));
        // The iris is never taller than the white: once the lids pass 0.48 its half-height shrinks
        // along with h.
        p.drawEllipse(c + QPointF(0.4, 0.6), 2.6, std::min(2.6, h));
        p.setBrush(Qt::white);
        p.drawEllipse(c + QPointF(1.4, -0.6), 0.9, 0.9);
    }
    // Bushy eyebrows.
    p.setPen(QPen(Barba, 4.2, Qt::SolidLine, Qt::RoundCap));
    // The middle of each brow rises 1.3 times as far as its ends, so a raised brow also arches
    // more. With 4 units the ends go up by 4 and the control point by 5.2.
    const double su = posa.sopracciglia;
    QPainterPath ciglia;
    ciglia.moveTo(84, 79 - su);
    ciglia.quadTo(90, 74 - su * 1.3, 97, 77.5 - su);
    ciglia.moveTo(116, 79 - su);
    ciglia.quadTo(110, 74 - su * 1.3, 103, 77.5 - su);
    p.setBrush(Qt::NoBrush);
    p.drawPath(ciglia);
    // The same path is stroked again with a thin darker pen, which leaves a line of shade inside
    // the thick white brow.
    p.setPen(QPen(BarbaOmbra, 1.0, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(ciglia);
}

// Mouth, nose and moustache are painted here too, because they lie over the beard and must follow
// it. The whole goes over the face already drawn by DisegnaTesta and hides its chin.
void DisegnaBarba(QPainter& p, const PosaMago& posa) {
    QPainterPath barba;
    barba.moveTo(80, 88);
    barba.cubicTo(74, 104, 74, 124, 82, 142);
    barba.cubicTo(86, 156, 94, 172, 100, 186);
    barba.cubicTo(106, 172, 114, 156, 118, 142);
    barba.cubicTo(126, 124, 126, 104, 120, 88);
    barba.cubicTo(117, 100, 110, 104, 100, 103);
    barba.cubicTo(90, 104, 83, 100, 80, 88);
    QLinearGradient g(100, 90, 100, 186);
    g.setColorAt(0, Barba);
    g.setColorAt(1, BarbaOmbra);
    p.setPen(QPen(QColor(170, 172, 190), 1.2));
    p.setBrush(g);
    p.drawPath(barba);
    p.setPen(QPen(QColor(190, 192, 210), 1.1, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath ciocche;
    ciocche.moveTo(88, 118);
    ciocche.cubicTo(86, 132, 92, 146, 96, 160);
    ciocche.moveTo(112, 118);
    ciocche.cubicTo(114, 132, 108, 146, 104, 160);
    ciocche.moveTo(100, 124);
    ciocche.cubicTo(99, 140, 101, 156, 100, 172);
    p.drawPath(ciocche);

    // Mouth, inside the beard under the moustache.
    const QPointF m(100, 108);
    // A smile replaces the speaking mouth altogether: the loudness in bocca has no effect while it
    // lasts.
    if (posa.sorriso) {
        QPainterPath s;
        s.moveTo(m + QPointF(-7, -2));
        s.cubicTo(m + QPointF(-5, 7), m + QPointF(5, 7), m + QPointF(7, -2));
        s.closeSubpath();
        p.setPen(QPen(QColor(90, 30, 40), 1));
        p.setBrush(QColor(120, 34, 48));
        p.drawPath(s);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(230, 110, 120));
        p.drawEllipse(m + QPointF(0, 3), 3.2, 1.6);
    } else {
        // The centre drops as the mouth grows, so it opens mostly downwards, like a jaw. Closed,
        // it spans about 107.3 to 109.5 in height; wide open, about 104.3 to 116.5.
        const double ry = 1.1 + 5.0 * posa.bocca, rx = 3.6 + 1.6 * posa.bocca;
        p.setPen(QPen(QColor(90, 30, 40), 1));
        p.setBrush(QColor(110, 30, 42));
        p.drawEllipse(m + QPointF(0, ry * 0.4), rx, ry);
        // The tongue shows only in a mouth open enough to hold it.
        if (posa.bocca > 0.35) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(226, 106, 116));
            p.drawEllipse(m + QPointF(0, ry * 1.0), rx * 0.6, ry * 0.35);
        }
    }
    // Nose.
    QRadialGradient naso(QPointF(98.5, 92), 7);
    naso.setColorAt(0, QColor(250, 200, 180));
    naso.setColorAt(1, QColor(226, 150, 128));
    p.setPen(QPen(PelleOmbra.darker(130), 0.9));
    p.setBrush(naso);
    p.drawEllipse(QPointF(100, 94), 5, 5.6);
    // Moustache: two curls.
    QPainterPath baffi;
    // The right half mirrors the left about x = 100, each x becoming 200 - x, so a change to one
    // curl needs the same change to the other.
    baffi.moveTo(100, 101);
    baffi.cubicTo(94, 98, 86, 100, 81, 106);
    baffi.cubicTo(79, 108, 77, 104, 79, 101);
    baffi.cubicTo(84, 96, 94, 96, 100, 99);
    baffi.cubicTo(106, 96, 116, 96, 121, 101);
    baffi.cubicTo(123, 104, 121, 108, 119, 106);
    baffi.cubicTo(114, 100, 106, 98, 100, 101);
    p.setPen(QPen(QColor(175, 178, 196), 1));
    p.setBrush(Barba);
    p.drawPath(baffi);
}

void DisegnaCappello(QPainter& p, const PosaMago& posa) {
    p.save();
    // The hat is lifted and then turned about the middle of its brim, so a tilt does not carry it
    // off the head. Lifting subtracts because y grows downwards.
    p.translate(100, 64 - posa.cappello);
    p.rotate(posa.cappelloRotazione);
    p.translate(-100, -64);
    // Brim.
    QLinearGradient tesa(56, 60, 144, 74);
    tesa.setColorAt(0, CappelloScuro);
    tesa.setColorAt(0.5, Cappello);
    tesa.setColorAt(1, CappelloScuro);
    p.setPen(QPen(Contorno, 1.5));
    p.setBrush(tesa);
    p.drawEllipse(QPointF(100, 66), 45, 9.5);
    // Cone with a soft, bent tip that sways.
    const QPointF cima = QPointF(104, 8) + Ruota(QPointF(16, -2), posa.punta) - QPointF(16, -2);
    QPainterPath cono;
    cono.moveTo(69, 65);
    cono.cubicTo(78, 46, 88, 26, 98, 14);
    cono.quadTo(cima.x() + 4, cima.y() - 8, cima.x() + 18, cima.y() + 6);
    cono.quadTo(cima.x() + 4, cima.y() + 2, 110, 22);
    cono.cubicTo(116, 36, 124, 50, 131, 65);
    cono.quadTo(100, 72, 69, 65);
    QLinearGradient g(70, 20, 132, 60);
    g.setColorAt(0, Cappello.lighter(125));
    g.setColorAt(0.6, Cappello);
    g.setColorAt(1, CappelloScuro);
    p.setBrush(g);
    p.drawPath(cono);
    // Gold band.
    QPainterPath fascia;
    fascia.moveTo(72, 58);
    fascia.quadTo(100, 64, 128, 58);
    fascia.lineTo(130.5, 64);
    fascia.quadTo(100, 71, 69.5, 64);
    fascia.closeSubpath();
    p.setPen(QPen(QColor(170, 120, 30), 0.9));
    p.setBrush(Bordo);
    p.drawPath(fascia);
    // Decorations.
    Stellina(p, QPointF(96, 40), 5.5, Stella, 8);
    Stellina(p, QPointF(112, 30), 3.2, Stella, -6);
    Luna(p, QPointF(113, 49), 4.2, Stella);
    Stellina(p, QPointF(84, 52), 2.6, Stella, 0);
    // A little golden bell at the tip.
    p.setPen(QPen(QColor(170, 120, 30), 0.9));
    p.setBrush(Stella);
    p.drawEllipse(QPointF(cima.x() + 18, cima.y() + 7), 3.4, 3.4);
    p.restore();
}

} // namespace

// Two transforms are nested. The outer one fits the design box to the rectangle and holds the
// shadow and the confetti; the inner one adds the figure's own size, lean and jump. Each is undone
// by its own restore, so the caller's painter comes back as it was.
void DisegnaMago(QPainter& p, const QRectF& area, const PosaMago& posa) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The smaller ratio keeps the proportions. A rectangle of 170 x 204 gives 0.85 both ways and
    // is filled exactly; one of 400 x 240 gives 1 and leaves 100 pixels free on each side.
    const double s = std::min(area.width() / Larghezza, area.height() / Altezza);
    p.translate(area.center().x() - Larghezza * s / 2, area.bottom() - Altezza * s);
    p.scale(s, s);
    // Set before the shadow, so shadow and figure fade together.
    p.setOpacity(std::clamp(posa.opacita, 0.0, 1.0));

    // Shadow on the ground, smaller while in the air.
    const double ombra = std::clamp(1 - posa.salto / 60, 0.4, 1.0) * posa.scala;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 20, 40, 60));
    // A jump of 30 units halves the shadow, and from 36 upwards it stays at 0.4 of its size. It is
    // drawn outside the figure's transform and so remains on the ground.
    p.drawEllipse(QPointF(100, Suolo + 2), 52 * ombra, 6 * ombra);

    p.save();
    // Painter transforms reach a point last one first: it is moved so that the feet are the origin
    // and lifted, then leaned, then scaled, then put back on the ground. In another order the
    // figure would turn or grow about the box's corner instead of its feet.
    p.translate(100, Suolo);
    p.scale(posa.scala, posa.scala);
    p.rotate(posa.inclinazione);
    p.translate(-100, -Suolo - posa.salto);

    const Braccio sx = CalcolaBraccio(false, posa.braccioSx);
    const Braccio dx = CalcolaBraccio(true, posa.braccioDx);
    // Raising the arm turns the wand back a little: 28 degrees with the arm at 0, 13 with the arm
    // at 100. The wand and the origin of the magic must use this same angle.
    const double angoloBacchetta = 28 - posa.braccioDx * 0.15 + posa.bacchetta;

    // The rainbow arches behind the wizard; every other magic sparkles in front.
    if (posa.magia == PosaMago::Scia) DisegnaMagia(p, posa, {});
    // From here the order decides what covers what: the sleeves lie over the robe, the beard over
    // the face, and the hands over the beard. The wand comes just before the right hand, which
    // closes over its handle.
    DisegnaVeste(p, posa.respiro);
    DisegnaManica(p, sx);
    DisegnaManica(p, dx);
    DisegnaTesta(p, posa);
    DisegnaBarba(p, posa);
    DisegnaMano(p, sx);
    DisegnaBacchetta(p, dx, angoloBacchetta, posa.tempo);
    DisegnaMano(p, dx);
    DisegnaCappello(p, posa);
    // Drawn inside the figure's transform, so the wand's tip, given in design units, still matches
    // when the wizard jumps or leans.
    if (posa.magia != PosaMago::Scia) DisegnaMagia(p, posa, PuntaBacchetta(dx, angoloBacchetta));
    p.restore();
    // The confetti comes after the inner restore, so it does not lean or jump with the wizard.
    if (posa.magia == PosaMago::Scia) DisegnaCoriandoli(p, posa.fase);
    p.restore();
}
