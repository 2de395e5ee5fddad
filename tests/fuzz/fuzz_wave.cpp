// The wave file reader of the answer sounds.
#include "Bersaglio.h"
#include "platform/sound/FileWave.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
    const QByteArray contenuto(reinterpret_cast<const char*>(dati), static_cast<qsizetype>(dimensione));
    const std::optional<SuonoPcm> suono = DecodificaWave(contenuto);
    // Delivered as 16-bit samples, whole frames only.
    if (suono && (!suono->formato.Valido() || suono->pcm.size() % suono->formato.BytePerFotogramma() != 0))
        Violazione();
    return 0;
}
