// The report viewer with reports of growing size: opening it (the load of every record into
// the table and the grid, one refresh of the view), scrolling from the top to the bottom and
// painting the grid there, and printing the whole report to a PDF file as the viewer does
// (heading, content-driven columns, progress after every page). For the printing it gives the
// longest stretch between two progress calls, during which no event is handled, and how soon
// a cancel takes effect.

#include "RecordDiProva.h"
#include "app/Cartelle.h"
#include "app/Navigatore.h"
#include "app/ServiziReali.h"
#include "app/Stato.h"
#include "platform/text/File.h"
#include "records/Esportazione.h"
#include "records/FormReport.h"
#include "records/Report.h"

#include <QApplication>
#include <QPrinter>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

using Cronometro = std::chrono::steady_clock;

double Millisecondi(Cronometro::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

template <typename F> double Tempo(F&& f) {
    const auto t0 = Cronometro::now();
    f();
    return Millisecondi(Cronometro::now() - t0);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir dati;
    qputenv("XDG_DATA_HOME", dati.path().toLocal8Bit());
    Cartelle::CreaCartelle();

    std::printf("%10s %10s %16s %14s %8s %12s %14s %16s\n", "records", "open ms", "scroll+paint ms",
                "PDF export ms", "pages", "ms per page", "longest gap ms", "cancel after ms");
    for (int casi : {100, 1000, 10000, 100000}) {
        StatoApplicazione stato;
        InstallaServiziReali(stato.servizi);
        stato.NomeUtente = QStringLiteral("bench");
        QByteArray byte;
        for (int n = 0; n < casi; ++n)
            byte += RecordDiProva(n);
        if (!File::ScriviIntero(Report::PercorsoReport(stato.NomeUtente), byte)) return 1;

        FormReport* f = nullptr;
        const double apri = Tempo([&] {
            f = static_cast<FormReport*>(stato.navigatore().Mostra(Schermata::Report));
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
        });
        const double scorri = Tempo([&] {
            f->MSFlexGrid1->scrollToBottom();
            f->MSFlexGrid1->grab();
        });
        const IntestazioneStampa intestazione{stato.NomeUtente, QStringLiteral("22/12/2026")};
        // The whole export, with the longest time between two progress calls: the window
        // handles its events at every call.
        double lacuna = 0;
        auto ultima = Cronometro::now();
        const auto misuraLacuna = [&](int, int) {
            const auto adesso = Cronometro::now();
            lacuna = std::max(lacuna, Millisecondi(adesso - ultima));
            ultima = adesso;
            return true;
        };
        EsitoStampa esito;
        const QString pdf = dati.filePath(QStringLiteral("bench.pdf"));
        const double stampa = Tempo([&] {
            ultima = Cronometro::now();
            esito = Esportazione::EsportaPdf(pdf, *f->MSFlexGrid1, intestazione, misuraLacuna);
        });
        if (!esito.riuscita) return 1;
        // A cancel asked for once a tenth of the pages is done: how long until the export has
        // returned, its file removed.
        Cronometro::time_point chiesto{};
        const int decimo = std::max(1, esito.pagine / 10);
        const double annulla = [&] {
            Cronometro::time_point fine{};
            Esportazione::EsportaPdf(dati.filePath(QStringLiteral("annullato.pdf")), *f->MSFlexGrid1,
                                     intestazione, [&](int fatte, int) {
                                         if (fatte < decimo) return true;
                                         chiesto = Cronometro::now();
                                         return false;
                                     });
            fine = Cronometro::now();
            return Millisecondi(fine - chiesto);
        }();
        std::printf("%10d %10.1f %16.1f %14.1f %8d %12.2f %14.1f %16.1f\n", casi, apri, scorri, stampa,
                    esito.pagine, stampa / esito.pagine, lacuna, annulla);
        f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return 0;
}
