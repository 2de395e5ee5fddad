// The group exercise reader.
#include "Bersaglio.h"
#include "exercises/groups/FileEs2.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
    const QByteArray contenuto(reinterpret_cast<const char*>(dati), static_cast<qsizetype>(dimensione));
    const std::optional<DefinizioneLetta> d = FileEs2::Leggi(contenuto);
    // The byte count bounds the stimuli, so an accepted empty input may hold none. An input the
    // reader refuses returns 0 like a good one.
    if (d && static_cast<qsizetype>(d->Stimoli.size()) > contenuto.size()) Violazione();
    return 0;
}
