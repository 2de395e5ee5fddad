#pragma once
// Our wizard, painted as vector shapes so that it is sharp at any size, and the poses of its
// animations. The drawing is designed in a box of 200 x 240 units.

#include <QPainter>
#include <QSizeF>

enum class GestoMago { Riposo, Comparsa, Scomparsa, Parla, Vola, Congratula, Congratula2 };

struct PosaMago {
    double scala = 1; // the whole figure, around its feet
    double opacita = 1;
    double salto = 0;        // lift off the ground, in units
    double inclinazione = 0; // lean in degrees, positive to the right
    double bocca = 0;        // 0 closed .. 1 wide open
    bool sorriso = false;    // a broad smile instead of a speaking mouth
    double palpebre = 0;     // 0 open .. 1 shut
    double sopracciglia = 0; // raised by this many units
    double braccioSx = 0;    // angle of the free arm from hanging, degrees (outward and up)
    double braccioDx = 0;    // angle of the wand arm
    double bacchetta = 0;    // extra turn of the wand, degrees
    double cappello = 0;     // hat lifted by this many units
    double cappelloRotazione = 0;
    double punta = 0;   // sway of the hat's tip, degrees
    double respiro = 0; // -1..1
    double tempo = 0;   // seconds, for twinkling
    // Magic: 0 none; a burst of stars from the wand's tip; a spiral around the figure
    // (appearing and vanishing); a rainbow trail of the wand; confetti falling.
    enum Magia { Nessuna, Esplosione, Spirale, Scia, Coriandoli } magia = Nessuna;
    double fase = 0; // 0..1 progress of the magic
};

// Paints the wizard in the rectangle (kept in proportion, centred, feet at the bottom).
void DisegnaMago(QPainter& p, const QRectF& area, const PosaMago& posa);

// The pose of a gesture at `t` seconds from its start; `durata` its length, `orologio` the
// seconds since the character was made (for blinking and breathing), `voce` the loudness now.
PosaMago PosaDi(GestoMago gesto, double t, double durata, double orologio, double voce);

// The length of each gesture in milliseconds (speaking and moving last as long as they need).
int DurataGestoMs(GestoMago gesto);
