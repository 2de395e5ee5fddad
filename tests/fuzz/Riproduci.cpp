// Replays saved inputs through one reader target: every file given, and every file below the
// folders given, in name order. Fails when there is nothing at all to replay, so that a lost
// corpus shows.
#include "Bersaglio.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv) {
    LLVMFuzzerInitialize(&argc, &argv);
    int riprodotti = 0;
    for (int i = 1; i < argc; ++i) {
        QStringList file;
        const QString argomento = QString::fromLocal8Bit(argv[i]);
        if (QFileInfo(argomento).isFile()) file << argomento;
        QDirIterator voci(argomento, QDir::Files, QDirIterator::Subdirectories);
        while (voci.hasNext()) {
            const QString voce = voci.next();
            if (!voci.fileName().startsWith(u'.')) file << voce;
        }
        file.sort();
        for (const QString& percorso : file) {
            QFile f(percorso);
            if (!f.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "non leggibile: %s\n", qPrintable(percorso));
                return 1;
            }
            const QByteArray dati = f.readAll();
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(dati.constData()),
                                   static_cast<size_t>(dati.size()));
            ++riprodotti;
        }
    }
    std::printf("%d ingressi riprodotti\n", riprodotti);
    return riprodotti > 0 ? 0 : 1;
}
