// The RTF reader of the help documents.
#include "Bersaglio.h"
#include "platform/rtf/LettoreRtf.h"

#include <QGuiApplication>
#include <QTextDocument>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Documents need fonts, so a GUI application without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
    const QByteArray contenuto(reinterpret_cast<const char*>(dati), static_cast<qsizetype>(dimensione));
    QTextDocument documento;
    if (!Rtf::LeggiRtf(contenuto, documento) && !documento.isEmpty()) Violazione();
    return 0;
}
