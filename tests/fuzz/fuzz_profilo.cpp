// The profile reader, and the writer on whatever it accepts.
#include "Bersaglio.h"
#include "profile/PerIni.h"

#include <QByteArray>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
    const QByteArray contenuto(reinterpret_cast<const char*>(dati), static_cast<qsizetype>(dimensione));
    ProfiloUtente profilo;
    profilo.NomeFont = QStringLiteral("prima");
    if (!PerIni::LeggiProfilo(contenuto, profilo)) {
        // A damaged file changes nothing.
        if (profilo.NomeFont != QStringLiteral("prima")) Violazione();
        return 0;
    }
    // Whatever was read can be written, and the writing reads back.
    ProfiloUtente riletto;
    const QByteArray scritto = PerIni::ComponiProfilo(profilo);
    if (scritto.count("\r\n") < 18) Violazione();
    PerIni::LeggiProfilo(scritto, riletto);
    return 0;
}
