// Lumetra: reading and attention exercises for pupils with dyslexia.
#include "Avvio.h"
#include "Schermate.h"
#include "ServiziReali.h"
#include "core/Cartelle.h"
#include "core/Stato.h"
#include "core/Titolo.h"
#include "platform/window/Piattaforma.h"

#include <QApplication>
#include <csignal>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
#ifdef SIGXFSZ
    // A file-size limit then makes a write fail like a full disk, which every save rolls back,
    // instead of killing the program in the middle of a write.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    ScegliPiattaforma();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("lumetra"));
    QApplication::setApplicationDisplayName(TitoloApplicazione());
    QApplication::setOrganizationName(QStringLiteral("Lumetra"));
    // The program has no main window: it lives as long as a screen is loaded (a screen shows
    // the next one before it closes), and it ends only through the menu's way out, answered
    // Yes. No closing of windows between two screens may end it.
    QApplication::setQuitOnLastWindowClosed(false);

    InstallaTraduzioniQt();

    StatoApplicazione stato;
    PreparaNavigazione(stato);
    InstallaServiziReali(stato.servizi);
    stato.CartellaProgramma = TrovaCartellaProgramma();
    QString errore;
    if (!Cartelle::LeggiArgomenti(QCoreApplication::arguments(), errore)) {
        stato.servizi.messaggi->Mostra(nullptr, errore, PulsantiMessaggio::Ok, IconaMessaggio::Critica,
                                       TitoloApplicazione());
        return 2;
    }
    IstanzaUnica istanza;
    const int esito = AvviaProgramma(stato, istanza);
    if (esito != 0) return esito;
    const int uscita = app.exec();
    // Everything is saved by the screens' own handlers before the loop ends; skipping the
    // teardown avoids Qt 6.4's audio backend crashing while the process shuts down.
    std::fflush(nullptr);
    std::_Exit(uscita);
}
