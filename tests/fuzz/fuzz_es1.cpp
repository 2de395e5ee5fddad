// The letter exercise reader.
#include "Bersaglio.h"
#include "exercises/letters/FileEs1.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
    const QByteArray contenuto(reinterpret_cast<const char*>(dati), static_cast<qsizetype>(dimensione));
    const std::optional<DefinizioneLetta> d = FileEs1::Leggi(contenuto);
    // An accepted definition may hold at most one stimulus for each input byte. Ten bytes giving
    // eleven stimuli trap, and a refused input passes.
    if (d && static_cast<qsizetype>(d->Stimoli.size()) > contenuto.size()) Violazione();
    return 0;
}
