#include "core/Pausa.h"

#include "core/Servizi.h"

#include <QEventLoop>
#include <QTimer>
#include <algorithm>

void Pausa(double secondi, Orologio& orologio) {
    const double inizio = orologio.Secondi();
    for (;;) {
        const double trascorso = orologio.Secondi() - inizio;
        if (trascorso >= secondi) return;
        // Sleep in the event loop until an event arrives or a short slice has passed.
        const int fetta = std::clamp(static_cast<int>((secondi - trascorso) * 1000.0), 1, 10);
        QEventLoop attesa;
        QTimer::singleShot(fetta, Qt::PreciseTimer, &attesa, &QEventLoop::quit);
        attesa.exec();
    }
}
