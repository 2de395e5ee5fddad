// The report viewer with reports of growing size: opening it (the load of every record into
// the table and the grid, one refresh of the view), scrolling from the top to the bottom and
// painting the grid there, and printing the whole report to a PDF file.

#include "RecordDiProva.h"
#include "app/Cartelle.h"
#include "app/Navigatore.h"
#include "app/ServiziReali.h"
#include "app/Stato.h"
#include "platform/text/File.h"
#include "records/FormReport.h"
#include "records/Report.h"

#include <QApplication>
#include <QPrinter>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>

namespace {

double Millisecondi(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

template <typename F> double Tempo(F&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return Millisecondi(std::chrono::steady_clock::now() - t0);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir dati;
    qputenv("XDG_DATA_HOME", dati.path().toLocal8Bit());
    Cartelle::CreaCartelle();

    std::printf("%10s %12s %16s %18s %14s %8s\n", "records", "open ms", "scroll+paint ms", "print to PDF ms",
                "pages", "shown");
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
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setOutputFileName(dati.filePath(QStringLiteral("bench.pdf")));
        EsitoStampa esito;
        const double stampa = Tempo([&] { esito = StampaGriglia(pdf, *f->MSFlexGrid1, 2, 2); });
        std::printf("%10d %12.1f %16.1f %18.1f %14d %8d\n", casi, apri, scorri, stampa, esito.pagine,
                    f->MSFlexGrid1->Rows() - 1);
        f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return 0;
}
