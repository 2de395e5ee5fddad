// Saves without end until it is killed, for the kill test: "report <file> <first>" appends the
// records of save first, first + 1, ... to a report; "profilo <file> <first>" saves profile
// first, first + 1, ... over a profile. After each save returns it prints the save's number,
// so the test knows which saves had finished when it killed the program. "una" as a fourth
// argument makes one save and ends.
#include "profile/PerIni.h"
#include "records/Report.h"
#include "records/interruzioni/Contenuti.h"

#include <QString>
#include <csignal>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 4) return 2;
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    const QString tipo = QString::fromLocal8Bit(argv[1]);
    const QString file = QString::fromLocal8Bit(argv[2]);
    const bool una = argc > 4;
    for (long n = std::atol(argv[3]);; ++n) {
        const bool ok = tipo == u"report"
                            ? Report::AggiungiRecord(file, Interruzioni::RecordDelSalvataggio(n))
                            : PerIni::SalvaProfilo(Interruzioni::ProfiloDelSalvataggio(n), file);
        if (!ok) return 1;
        std::printf("%ld\n", n);
        std::fflush(stdout);
        if (una) return 0;
    }
}
