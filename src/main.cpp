// Lumetra: reading and attention exercises for pupils with dyslexia.
#include "app/Avvio.h"
#include "app/ServiziReali.h"
#include "app/Stato.h"
#include "app/Titolo.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("lumetra"));
    QApplication::setApplicationDisplayName(TitoloApplicazione());
    QApplication::setOrganizationName(QStringLiteral("Lumetra"));
    // The program has no main window: it lives as long as a screen is loaded (a screen shows
    // the next one before it closes).

    InstallaTraduzioniQt();

    StatoApplicazione stato;
    InstallaServiziReali(stato.servizi);
    stato.CartellaProgramma = TrovaCartellaProgramma();
    IstanzaUnica istanza;
    const int esito = AvviaProgramma(stato, istanza);
    if (esito != 0) return esito;
    return app.exec();
}
