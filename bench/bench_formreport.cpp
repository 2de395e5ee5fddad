// The report viewer with reports of growing size: opening it (the load of every record into
// the table and the grid, one refresh of the view), scrolling from the top to the bottom and
// painting the grid there, and printing the whole report to a PDF file as the viewer does
// (heading, content-driven columns, progress after every page). For the printing it gives the
// longest stretch between two progress calls, during which no event is handled, and how soon
// a cancel takes effect. Then the viewer's own "Stampa" and "Esporta in PDF…" handlers, with
// their progress window, while a timer of 1 ms in the event loop records the longest time it
// went without being served: what the user feels of the window's answers.

#include "RecordDiProva.h"
#include "Schermate.h"
#include "ServiziReali.h"
#include "core/Cartelle.h"
#include "core/Stato.h"
#include "platform/print/Stampante.h"
#include "platform/text/File.h"
#include "records/Report.h"
#include "report/Esportazione.h"
#include "report/FormReport.h"
#include "ui/Navigatore.h"

#include <QApplication>
#include <QPrinter>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <utility>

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

// Question boxes answered Yes, notices only counted: the handlers run without a hand on them.
class MessaggiRisposti : public Messaggi {
public:
    RispostaMessaggio Mostra(QWidget*, const QString&, PulsantiMessaggio pulsanti, IconaMessaggio,
                             const QString&) override {
        ++mostrati;
        return pulsanti == PulsantiMessaggio::SiNo ? RispostaMessaggio::Si : RispostaMessaggio::Ok;
    }
    int mostrati = 0;
};

// The printer is a PDF file at high resolution, as a real printer's spool is painted; the print
// and save dialogs are accepted as they come.
class StampanteSuFile : public Stampante {
public:
    explicit StampanteSuFile(QString percorso) : percorso_(std::move(percorso)) {}
    std::unique_ptr<QPrinter> Predefinita() override {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setPageSize(QPageSize(QPageSize::A4));
        p->setOutputFileName(percorso_);
        return p;
    }
    bool Imposta(QWidget*, QPrinter&, int pagine) override {
        offerte = pagine;
        return true;
    }
    QString SalvaFile(QWidget*, const QString&, const QString&, const QString&, const QString&) override {
        return percorso_;
    }
    int offerte = 0;

private:
    QString percorso_;
};

struct Visto {
    double ms = 0, lacuna = 0;
    bool finestra = false;
};

// Runs a handler of the viewer with a 1 ms timer in the event loop: the whole time, the
// longest the timer waited beyond its interval, and whether the progress window was shown.
template <typename F> Visto ConTimer(FormReport& f, F&& gestore) {
    Visto v;
    QTimer battito;
    battito.setTimerType(Qt::PreciseTimer);
    battito.setInterval(1);
    auto ultimo = Cronometro::now();
    QObject::connect(&battito, &QTimer::timeout, [&] {
        const auto adesso = Cronometro::now();
        v.lacuna = std::max(v.lacuna, Millisecondi(adesso - ultimo));
        ultimo = adesso;
        if (auto* a = f.findChild<QProgressDialog*>(QStringLiteral("Avanzamento")))
            v.finestra = v.finestra || a->isVisible();
    });
    battito.start();
    ultimo = Cronometro::now();
    v.ms = Tempo(gestore);
    // The stretch from the last tick to the handler's return counts too.
    v.lacuna = std::max(v.lacuna, Millisecondi(Cronometro::now() - ultimo));
    return v;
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
        PreparaNavigazione(stato);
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

    std::printf("\nThrough the viewer's handlers (1 ms timer in the event loop)\n%10s %8s %12s %14s %8s %14s "
                "%14s %8s\n",
                "records", "pages", "Stampa ms", "longest gap ms", "window", "Esporta PDF ms",
                "longest gap ms", "window");
    for (int casi : {1000, 10000, 100000}) {
        StatoApplicazione stato;
        PreparaNavigazione(stato);
        InstallaServiziReali(stato.servizi);
        auto messaggi = std::make_shared<MessaggiRisposti>();
        auto stampante = std::make_shared<StampanteSuFile>(dati.filePath(QStringLiteral("visore.pdf")));
        stato.servizi.messaggi = messaggi;
        stato.servizi.stampante = stampante;
        stato.NomeUtente = QStringLiteral("bench");
        QByteArray byte;
        for (int n = 0; n < casi; ++n)
            byte += RecordDiProva(n);
        if (!File::ScriviIntero(Report::PercorsoReport(stato.NomeUtente), byte)) return 1;
        auto* f = static_cast<FormReport*>(stato.navigatore().Mostra(Schermata::Report));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        const Visto stampa = ConTimer(*f, [&] { f->mnuStampa_Click(); });
        const Visto esporta = ConTimer(*f, [&] { f->mnuEsportaPdf_Click(); });
        // "Avvio la stampa?", "Stampa avviata", and the path of the export: no failure said.
        if (messaggi->mostrati != 3) return 1;
        std::printf("%10d %8d %12.1f %14.1f %8s %14.1f %14.1f %8s\n", casi, stampante->offerte, stampa.ms,
                    stampa.lacuna, stampa.finestra ? "yes" : "no", esporta.ms, esporta.lacuna,
                    esporta.finestra ? "yes" : "no");
        f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return 0;
}
