/*
 * Computes a character's pose as a pure function of gesture, elapsed time, a running clock and
 * voice level. PosaDi first fills in the idle motion from the clock, then the gesture's case
 * overrides or adds fields from u, the elapsed fraction from 0 to 1. No state is kept between
 * calls, so equal arguments give the same pose.
 */
#include "platform/agent/DisegnoMago.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;

// Eases in and out: 0.25 gives about 0.16 and 0.5 gives 0.5. The clamp lets callers pass values
// outside 0 to 1, as the ramps in PosaDi do.
double Liscio(double u) {
    u = std::clamp(u, 0.0, 1.0);
    return u * u * (3 - 2 * u);
}

// Runs from 0 to 1 but overshoots on the way, reaching about 1.10 near u = 0.58 before settling.
double Rimbalzo(double u) {
    u = std::clamp(u, 0.0, 1.0);
    const double c1 = 1.70158, c3 = c1 + 1;
    return 1 + c3 * std::pow(u - 1, 3) + c1 * std::pow(u - 1, 2);
}

} // namespace

int DurataGestoMs(GestoMago gesto) {
    switch (gesto) {
    case GestoMago::Comparsa:
        return 800;
    case GestoMago::Scomparsa:
        return 650;
    case GestoMago::Congratula:
        return 1600;
    case GestoMago::Congratula2:
        return 1800;
    default:
        return 0;
    }
}

PosaMago PosaDi(GestoMago gesto, double t, double durata, double orologio, double voce) {
    PosaMago p;
    p.tempo = orologio;
    p.respiro = std::sin(orologio * 2 * Pi / 3.4);
    p.punta = 5 * std::sin(orologio * 1.3);
    p.braccioDx = 22;
    const double ciclo = std::fmod(orologio, 4.2);
    // A blink at the start of each 4.2 cycle of the clock: palpebre rises to 1 at 0.08 and is back
    // at 0 by 0.16.
    if (ciclo < 0.16) p.palpebre = std::sin(ciclo / 0.16 * Pi);
    // t and durata must share a unit, since only their ratio counts; a duration of 0 holds the
    // gesture at its start.
    const double u = durata > 0 ? std::clamp(t / durata, 0.0, 1.0) : 0.0;

    switch (gesto) {
    case GestoMago::Riposo:
        break;
    case GestoMago::Comparsa:
        // Full size is reached at u = 0.8, after swelling to about 1.085.
        p.scala = 0.15 + 0.85 * Rimbalzo(std::min(1.0, u * 1.25));
        p.opacita = std::min(1.0, u * 2.5);
        p.magia = PosaMago::Spirale;
        p.fase = u;
        p.palpebre = u < 0.7 ? 1 : 0;
        break;
    case GestoMago::Scomparsa:
        p.scala = 1 - 0.85 * Liscio(u);
        p.opacita = 1 - u * u;
        p.inclinazione = 0;
        p.magia = PosaMago::Spirale;
        // The phase runs backwards, so the spiral of the appearance plays in reverse.
        p.fase = 1 - u;
        // The arm goes from 22 up to 112 at u = 0.25 and is back at 22 from u = 0.5 on.
        p.braccioDx = 22 + 90 * std::sin(Pi * std::min(1.0, u * 2));
        break;
    case GestoMago::Parla:
        // Levels up to 0.04 keep the mouth shut; 0.5 gives 0.75, and loud sound stops at 1.
        p.bocca = voce > 0.04 ? std::min(1.0, 0.2 + voce * 1.1) : 0;
        p.braccioSx = 28 + 22 * std::sin(orologio * 2.3);
        p.sopracciglia = 2.2 * std::min(1.0, voce * 1.5);
        break;
    case GestoMago::Vola:
        p.salto = 8 * std::sin(Pi * u) + 2 * std::sin(orologio * 9);
        p.braccioSx = 45;
        p.braccioDx = 40;
        p.punta = 14 * std::sin(orologio * 6);
        break;
    case GestoMago::Congratula: {
        // Two jumps per gesture: u = 0.25 and u = 0.75 both give 0.5, the top. The same value
        // drives fase, so the burst restarts with each jump.
        const double salto = std::fmod(u * 2, 1.0);
        p.salto = 24 * std::sin(Pi * salto);
        // Rises over the first 12% and falls over the last 10%, bringing the arms back to 0 and 22
        // at the end.
        const double su = Liscio(u / 0.12) * (1 - Liscio((u - 0.9) / 0.1));
        p.braccioSx = 150 * su;
        p.braccioDx = 22 + 128 * su;
        p.sorriso = true;
        p.palpebre = 1;
        p.sopracciglia = 3;
        p.magia = PosaMago::Esplosione;
        p.fase = salto;
        p.cappello = 4 * std::sin(Pi * salto);
        break;
    }
    case GestoMago::Congratula2: {
        p.inclinazione = 7 * std::sin(u * 4 * Pi);
        const double su = Liscio(u / 0.15) * (1 - Liscio((u - 0.85) / 0.15));
        p.braccioDx = 22 + 120 * std::sin(Pi * Liscio(u));
        p.bacchetta = -50 * std::sin(2 * Pi * u);
        p.braccioSx = su * (110 + 25 * std::sin(u * 6 * Pi));
        p.sorriso = true;
        p.sopracciglia = 2.5;
        p.magia = PosaMago::Scia;
        p.fase = u;
        p.salto = 4 * std::abs(std::sin(u * 4 * Pi));
        break;
    }
    }
    return p;
}
