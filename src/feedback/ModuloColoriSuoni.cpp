/*
 * Sends the right and wrong sounds to the sound service and picks a random colour, all through the
 * application state it is handed.
 */
#include "feedback/ModuloColoriSuoni.h"

#include "core/Stato.h"
#include "platform/sound/LettoreSuoni.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Without a sound service, or with the profile's sounds off, the call does nothing, so callers
// need no check.
void Suona(StatoApplicazione& stato, const char* file) {
    if (!stato.ProfiloUtente.Suoni || !stato.servizi.suoni) return;
    stato.servizi.suoni->Riproduci(stato.CartellaProgramma + QStringLiteral("suoni/") + QLatin1String(file));
}

constexpr std::array<double, 18> TabellaColori = {0xC0C0FF, 0x8080FF, 0xFF,     0x80C0FF, 0x80FF,   0xC0FFFF,
                                                  0xFFFF,   0x40C0,   0x80FF80, 0xC000,   0xFFFFC0, 0xFFFF00,
                                                  0xFFC0C0, 0xFFC0FF, 0xFFC0FF, 0xE0E0E0, 0xFF0000, 0xFF00FF};

} // namespace

void SuonoSi(StatoApplicazione& stato) {
    Suona(stato, "si.wav");
}
void SuonoNo(StatoApplicazione& stato) {
    Suona(stato, "no.wav");
}

double ColoreCasuale(StatoApplicazione& stato) {
    const double r = stato.servizi.casuale ? stato.servizi.casuale->Rnd() : 0.0;
    // A draw of 0.5 gives 9 + 1 = 10, the entry 0xC000. With no generator r is 0 and the first
    // entry comes back.
    int indice = static_cast<int>(std::floor(r * 18)) + 1;
    indice = std::clamp(indice, 1, 18);
    return TabellaColori[indice - 1];
}
