// The RTF reader of the help documents.
#include "Bersaglio.h"
#include "platform/rtf/LettoreRtf.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Documents need fonts, so a GUI application without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    // The font system's first use keeps caches for the life of the process: taken here, before
    // any input, so that they are not counted as a leak of the first input that draws text.
    QImage immagine(16, 16, QImage::Format_ARGB32_Premultiplied);
    QPainter pittore(&immagine);
    pittore.drawText(QPointF(1, 12), QStringLiteral("Ab"));
    return 0;
}

// The font caches of fontconfig, FreeType and Qt's font engines live as long as the process
// (pictures with text fill them): the leak check leaves out what those libraries allocate.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libfreetype.so\nleak:libQt6Gui.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
    const QByteArray contenuto(reinterpret_cast<const char*>(dati), static_cast<qsizetype>(dimensione));
    QTextDocument documento;
    if (!Rtf::LeggiRtf(contenuto, documento) && !documento.isEmpty()) Violazione();
    return 0;
}
