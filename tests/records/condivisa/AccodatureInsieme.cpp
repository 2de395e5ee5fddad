// One computer of the shared-folder test: "<folder> <computer> <appends>" waits for the file
// "via" in the folder, then appends records to the folder's report "Anna.rpt" and rows to its
// log "Anna.prove.csv" that many times, and every tenth time saves and reads back the profile
// "Anna.ini" with its options. <computer> "-" keeps the system's host name (the test may have
// given the process a host of its own). Prints how many profiles it read back whose options
// were not those saved with them; exits 1 when a save failed.
#include "platform/text/Accoda.h"
#include "platform/text/Temporanei.h"
#include "profile/PerIni.h"
#include "records/Report.h"
#include "records/condivisa/Scritture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <chrono>
#include <cstdio>
#include <thread>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 4) return 2;
    const QDir cartella(QString::fromLocal8Bit(argv[1]));
    const QString macchina = QString::fromLocal8Bit(argv[2]);
    if (macchina != u"-") Temporanei::ImpostaMacchina(macchina);
    const QByteArray chi = Temporanei::Macchina().toLatin1();
    const long quante = std::atol(argv[3]);
    // Both computers start together, so that their appends meet.
    const auto scadenza = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!QFileInfo::exists(cartella.filePath("via"))) {
        if (std::chrono::steady_clock::now() > scadenza) return 3;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    int incoerenti = 0;
    for (long n = 1; n <= quante; ++n) {
        QString motivo;
        if (!Report::AggiungiRecord(cartella.filePath("Anna.rpt"), Condivisa::RecordDi(chi, n), &motivo)) {
            std::fprintf(stderr, "resoconto %ld: %s\n", n, qPrintable(motivo));
            return 1;
        }
        const File::EsitoAccoda log = File::AccodaSicuro(cartella.filePath("Anna.prove.csv"),
                                                         "intestazione\r\n", Condivisa::RigheDi(chi, n));
        if (!log.riuscito) {
            std::fprintf(stderr, "registro %ld: %s\n", n, qPrintable(log.motivo));
            return 1;
        }
        if (n % 10 != 0) continue;
        if (!PerIni::SalvaProfilo(Condivisa::ProfiloDi(chi, n), cartella.filePath("Anna.ini"), &motivo)) {
            std::fprintf(stderr, "profilo %ld: %s\n", n, qPrintable(motivo));
            return 1;
        }
        ProfiloUtente letto;
        PerIni::CaricaProfilo(letto, cartella.filePath("Anna.ini"));
        if (!Condivisa::Coerente(letto)) ++incoerenti;
    }
    std::printf("%s %d\n", chi.constData(), incoerenti);
    return 0;
}
