// The reading text reader: the first line of the file, split into groups.
#include "Bersaglio.h"
#include "exercises/reading/TestoLettura.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace {
std::unique_ptr<QTemporaryDir> cartella;
QString percorso;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The reader works on a file; one scratch file, rewritten for every input, in memory when
    // the system has a memory file system.
    const QString base = QDir(QStringLiteral("/dev/shm")).exists()
                             ? QStringLiteral("/dev/shm/lumetra-fuzz-XXXXXX")
                             : QDir::tempPath() + QStringLiteral("/lumetra-fuzz-XXXXXX");
    cartella = std::make_unique<QTemporaryDir>(base);
    percorso = cartella->filePath(QStringLiteral("testo.es3"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
    {
        QFile file(percorso);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        file.write(reinterpret_cast<const char*>(dati), static_cast<qint64>(dimensione));
    }
    const QString riga = Lettura::LeggiPrimaRiga(percorso);
    if (riga.size() > static_cast<qsizetype>(dimensione)) Violazione();
    TestoLettura testo;
    Lettura::DividiInGruppi(riga, testo);
    if (testo.UltimoGruppo + 1 != static_cast<int>(testo.Gruppi.size()) ||
        testo.UltimoGruppo != riga.count(u'#'))
        Violazione();
    return 0;
}
