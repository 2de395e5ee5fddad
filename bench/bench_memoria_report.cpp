// Resident memory at the main menu before and after the report viewer has shown a report of
// 100 000 records (or as many as the first argument says), three times over: the viewer's
// memory (its table, the view) must go back to the system once it has closed, so the menu
// stays the size it was. Also the time from the menu's command to the grid painted, the memory
// while the viewer is open and the run's peak.

#include "RecordDiProva.h"
#include "Schermate.h"
#include "ServiziReali.h"
#include "app/FormMenu.h"
#include "core/Cartelle.h"
#include "core/Stato.h"
#include "platform/memoria/Memoria.h"
#include "platform/text/File.h"
#include "records/Report.h"
#include "report/FormReport.h"
#include "ui/Navigatore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Lets the screens run their handlers (activations, the menu's set-up, deferred deletes).
void Attendi(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

double MiB(long long byte) {
    return byte / (1024.0 * 1024.0);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir dati;
    qputenv("XDG_DATA_HOME", dati.path().toLocal8Bit());
    Cartelle::CreaCartelle();
    const int record = argc > 1 ? std::atoi(argv[1]) : 100000;

    StatoApplicazione stato;
    PreparaNavigazione(stato);
    InstallaServiziReali(stato.servizi);
    stato.MessaggioUscita = QStringLiteral("Vuoi tornare al menù?");
    QByteArray byte;
    for (int n = 0; n < record; ++n)
        byte += RecordDiProva(n);
    if (!File::ScriviIntero(Report::PercorsoReport(stato.NomeUtente), byte)) return 1;
    byte.clear();
    byte.squeeze();

    stato.navigatore().Mostra(Schermata::Menu);
    Attendi(500);
    const double prima = MiB(Memoria::Residente());
    std::printf("%d records; resident memory, MiB\n%-28s %8.1f\n", record, "menu, before", prima);
    double dopo = prima;
    const int volte = argc > 2 ? std::atoi(argv[2]) : 3;
    for (int volta = 1; volta <= volte; ++volta) {
        // "Esercizi eseguiti" in the menu's bar, as the teacher chooses it.
        auto* menu = qobject_cast<FormMenu*>(stato.navigatore().Corrente());
        if (!menu) return 1;
        QElapsedTimer apertura;
        apertura.start();
        menu->mnuEserciziEseguiti->trigger();
        auto* f = qobject_cast<FormReport*>(stato.navigatore().Corrente());
        // Open once its activation has loaded the report and the grid has painted.
        while (f && f->MSFlexGrid1->Rows() != record + 1)
            QCoreApplication::processEvents();
        if (!f) return 1;
        f->MSFlexGrid1->grab();
        const qint64 ms = apertura.elapsed();
        Attendi(300);
        if (f->MSFlexGrid1->Rows() != record + 1) return 1;
        const double aperto = MiB(Memoria::Residente());
        std::printf("%-28s %8lld ms\n", qPrintable(QStringLiteral("viewer opened in (%1)").arg(volta)), ms);
        QPointer<FormReport> chiuso(f);
        f->mnuEsci->trigger();
        Attendi(500);
        if (chiuso) return 2; // the viewer must be gone
        dopo = MiB(Memoria::Residente());
        std::printf("%-28s %8.1f\n%-28s %8.1f\n", qPrintable(QStringLiteral("viewer open (%1)").arg(volta)),
                    aperto, qPrintable(QStringLiteral("menu, after closing (%1)").arg(volta)), dopo);
    }
    std::printf("%-28s %+8.1f\n", "menu: after - before", dopo - prima);
    // The peak of the whole run (the report's bytes written by this program included).
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& riga : status.readAll().split('\n'))
            if (riga.startsWith("VmHWM:"))
                std::printf("%-28s %s\n", "peak resident", riga.mid(6).trimmed().constData());
    return 0;
}
