// The class view's reading: a hundred pupils with a thousand runs each in their reports (letters,
// groups and readings in turn) and every answer of them in the per-answer logs, read as the
// "Classe" window reads them. The target is under a second for the whole class. Beside it, for
// comparison, the same rows computed from the whole of every log.

#include "core/Cartelle.h"
#include "platform/text/File.h"
#include "platform/text/Sillabe.h"
#include "records/Andamento.h"
#include "records/Classe.h"
#include "records/RegistroProve.h"
#include "records/Report.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int Alunni = 100, Corse = 1000;

double Millisecondi(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Times f on its own volte times and gives the middle time, so one slow pass does not shift the
// result as it would a mean. With 5 passes that is the third sorted value, with 3 the second; an
// even number would give the upper of the two middle ones. volte must be at least 1.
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

// A pupil's thousand runs, one every few hours: 20 stimuli a letter or group run, a reading of
// 27 groups.
TabellaAttivita Storia(int alunno) {
    TabellaAttivita t;
    const QDateTime inizio(QDate(2026, 1, 7), QTime(8, 0));
    const QStringList sillabe =
        QStringLiteral("Il#so#le#è#gial#lo.#Il#ma#re#è#blu.#La#ca#sa#è#ros#sa.#Il#ca#ne#"
                       "cor#re.#La#mam#ma#ri#de.")
            .split(u'#');
    for (int n = 0; n < Corse; ++n) {
        // The kind of run goes round by n: 0 letters, 1 groups, 2 reading. Over 1000 runs that
        // makes 334, 333 and 333.
        const int tipo = n % 3;
        const QString nome = tipo == 0 ? "b-d.es1" : tipo == 1 ? "il-li.es2" : "1_sole_sill.es3";
        // The LL makes the product 64 bits wide. The last run, n = 999, starts 25 174 800 seconds
        // (about 291 days) after the first, in late October 2026, so the whole history lies before
        // the day main passes as today. The pupil's number shifts it by up to 99 seconds, so
        // pupils do not share their times.
        const int r = t.NuovaRiga(inizio.addSecs(n * 7 * 3600LL + alunno).toString("dd/MM/yyyy HH:mm:ss"),
                                  nome, "6", "Arial 36", tipo == 2 ? "26" : "20");
        ProveCorsa& corsa = t.Prove(r);
        corsa.tipo = tipo == 0 ? TipoLettere : tipo == 1 ? TipoGruppi : TipoLettura;
        // A reading has no right or wrong answers, only a time for each group, the same through
        // one run and between 700 and 999 ms. Run 2 of pupil 5 gives 707.
        if (tipo == 2) {
            for (const QString& s : sillabe)
                corsa.prove.push_back({s, false, true, EsitoProva::Nessuno, 700.0 + (n + alunno) % 300, 0});
            t(r, 2) = "20";
        } else {
            int colpiti = 0, errori = 0;
            for (int k = 0; k < 20; ++k) {
                const bool bersaglio = k % 3 == 0;
                // A target (k = 0, 3 .. 18, seven in all) is pressed unless k + n is a multiple of
                // 5; another stimulus is pressed only when k + n is a multiple of 11. In run 0 the
                // targets 0 and 15 are missed and k = 11 is a false alarm: 5 hits and 3 errors.
                const bool preme = bersaglio ? (k + n) % 5 != 0 : (k + n) % 11 == 0;
                const EsitoProva e = bersaglio
                                         ? (preme ? EsitoProva::Colpito : EsitoProva::Mancato)
                                         : (preme ? EsitoProva::FalsoAllarme : EsitoProva::CorrettoRifiuto);
                colpiti += e == EsitoProva::Colpito;
                errori += e == EsitoProva::Mancato || e == EsitoProva::FalsoAllarme;
                // Only a pressed stimulus has a time, 350 + k ms; the others carry none rather
                // than zero.
                corsa.prove.push_back({bersaglio ? "b" : "d", bersaglio, preme, e,
                                       preme ? std::optional<double>(350 + k) : std::nullopt, 0});
            }
            // Both totals come from the answers just stored, so the report's row and the
            // per-answer log agree.
            t(r, 5) = QString::number(colpiti);
            t(r, 6) = QString::number(errori);
        }
        t(r, 7) = QStringLiteral("sì");
    }
    return t;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dati;
    // Set before the first use of Cartelle, so that the folders can be made in the temporary
    // directory, which is removed when main returns.
    qputenv("LUMETRA_IMPOSTAZIONI", dati.path().toLocal8Bit());
    Cartelle::CreaCartelle();
    Lettura::Sillabatore italiano;
    if (!italiano.Carica(QStringLiteral("/usr/share/hyphen/hyph_it_IT.dic")))
        std::fprintf(stderr, "hyphen-it is missing: the readings are timed without syllables\n");

    qint64 byteReport = 0, byteLog = 0;
    for (int a = 0; a < Alunni; ++a) {
        const QString nome = QStringLiteral("alunno%1").arg(a, 3, 10, QChar('0'));
        const TabellaAttivita t = Storia(a);
        const QByteArray report = Report::ComponiRecord(t);
        // The log is built as a whole file: UTF-8 byte order mark, heading line, then the pupil's
        // rows. Composing and writing happen before any timing starts.
        const QByteArray log = "\xEF\xBB\xBF" + RegistroProve::Intestazione().toUtf8() + "\r\n" +
                               RegistroProve::ComponiRighe(t, &italiano);
        if (!File::ScriviIntero(Cartelle::CartellaUtenti() + nome + ".ini", "") ||
            !File::ScriviIntero(Report::PercorsoReport(nome), report) ||
            !File::ScriviIntero(Cartelle::CartellaReport() + nome + ".prove.csv", log))
            return 1;
        byteReport += report.size();
        byteLog += log.size();
    }

    // A fixed day, so the results do not depend on when the benchmark is run.
    const QDate oggi(2026, 12, 22);
    size_t righe = 0;
    int corse = 0;
    const double classe = Mediana(5, [&] {
        const auto c = Classe::LeggiClasse(Cartelle::CartellaUtenti(), oggi, &italiano);
        righe = c.size();
        // Reset in each pass: what is printed is the count of the last pass, not the sum of five.
        corse = 0;
        for (const auto& a : c)
            corse += a.totale;
    });
    // The same pupils' runs with the whole of every log, as one pupil's "Andamento" reads it.
    const double interi = Mediana(3, [&] {
        for (const QString& nome : Classe::NomiAlunni(Cartelle::CartellaUtenti())) {
            std::vector<RigaAttivita> report;
            Report::LeggiReport(Report::PercorsoReport(nome),
                                [&](const RigaAttivita& r) { report.push_back(r); });
            Andamento::Corse(report, RegistroProve::LeggiProve(RegistroProve::PercorsoProve(nome)),
                             &italiano);
        }
    });
    std::printf("%8s %10s %14s %12s %16s %28s\n", "pupils", "runs", "report bytes", "log bytes",
                "class view ms", "whole logs, Andamento ms (cmp)");
    std::printf("%8zu %10d %14lld %12lld %16.1f %28.1f\n", righe, corse, static_cast<long long>(byteReport),
                static_cast<long long>(byteLog), classe, interi);
    // The verdict is only printed. A missed target still ends with exit code 0; 1 means that a
    // file could not be written.
    std::printf("\ntarget: class view under 1000 ms: %s\n", classe < 1000 ? "met" : "NOT met");
    return 0;
}
