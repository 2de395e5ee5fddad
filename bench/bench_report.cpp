// Saving one visit of 10 runs to reports of growing size, and reading those reports back.
// The save appends, so its cost should not depend on the earlier report; a full rewrite of the
// file is timed beside it for comparison.

#include "RecordDiProva.h"
#include "Schermate.h"
#include "core/Cartelle.h"
#include "core/Stato.h"
#include "platform/text/File.h"
#include "records/Report.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

double Millisecondi(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Times each call on its own and returns the middle value, so one slow run doesn't shift the
// result as it would a mean. volte must be at least 1; the odd counts used here have a true
// middle: 21 runs give index 10, 5 give index 2.
template <typename F> double Mediana(int volte, F&& f) {
    std::vector<double> tempi;
    for (int i = 0; i < volte; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        tempi.push_back(Millisecondi(std::chrono::steady_clock::now() - t0));
    }
    std::sort(tempi.begin(), tempi.end());
    return tempi[tempi.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dati;
    // Set before the first Cartelle call, so that a data folder looked up through this variable
    // falls inside the temporary directory, which is deleted when main returns.
    qputenv("XDG_DATA_HOME", dati.path().toLocal8Bit());
    Cartelle::CreaCartelle();

    StatoApplicazione stato;
    PreparaNavigazione(stato);
    stato.NomeUtente = QStringLiteral("bench");
    const QString percorso = Report::PercorsoReport(stato.NomeUtente);
    for (int n = 1; n <= 10; ++n) {
        const int r =
            stato.EserciziEseguiti.NuovaRiga(QStringLiteral("22/12/2026 11:%1:00").arg(n, 2, 10, QChar('0')),
                                             QStringLiteral("esercizio%1.es2").arg(n), QStringLiteral("4"),
                                             QStringLiteral("Arial 36"), QStringLiteral("20"));
        stato.EserciziEseguiti(r, 5) = QString::number(n);
        stato.EserciziEseguiti(r, 6) = QString::number(20 - n);
        stato.EserciziEseguiti(r, 7) = QStringLiteral("sì");
    }

    const int casi[] = {10, 10000, 100000};
    double salva[3], riscrivi[3], leggi[3];
    qint64 byte[3];
    int letti[3];
    std::printf("%16s %12s %14s %20s %12s %10s\n", "earlier records", "file bytes", "SalvaDati ms",
                "full rewrite ms (cmp)", "read ms", "records");
    for (int i = 0; i < 3; ++i) {
        QByteArray precedente;
        for (int n = 0; n < casi[i]; ++n)
            precedente += RecordDiProva(n);
        // The previous case left its file here, lengthened by its saves. Removing it makes each
        // case start from exactly casi[i] records.
        QFile::remove(percorso);
        if (!File::ScriviIntero(percorso, precedente)) return 1;
        byte[i] = precedente.size();

        // Every save appends 80 lines more; 21 saves change the file by a negligible amount.
        bool tutti = true;
        // SalvaDati stands to the left of &&, so it still runs after an earlier save has failed.
        // With the operands swapped, the remaining runs would time nothing.
        salva[i] = Mediana(
            21, [&] { tutti = Report::SalvaDati(stato.NomeUtente, stato.EserciziEseguiti) && tutti; });
        if (!tutti) return 1;
        QByteArray contenuto;
        // Read after the 21 saves, so the full rewrite is timed on the file as they left it,
        // slightly larger than byte[i].
        File::LeggiIntero(percorso, contenuto);
        riscrivi[i] = Mediana(5, [&] { File::ScriviIntero(percorso, contenuto); });
        leggi[i] = Mediana(5, [&] {
            // Reset inside the timed function: without it the five readings would add up and the
            // table would show five times the records.
            letti[i] = 0;
            Report::LeggiReport(percorso, [&](const RigaAttivita&) { ++letti[i]; });
        });
        std::printf("%16d %12lld %14.3f %20.3f %12.3f %10d\n", casi[i], static_cast<long long>(byte[i]),
                    salva[i], riscrivi[i], leggi[i], letti[i]);
    }
    // The largest case holds 10,000 times the records of the smallest (100000 against 10). A ratio
    // near 1 means the time hardly depends on the report's size.
    std::printf("\nratio largest/smallest: SalvaDati %.2f, full rewrite %.2f, read %.1f\n",
                salva[2] / salva[0], riscrivi[2] / riscrivi[0], leggi[2] / leggi[0]);
    return 0;
}
