/*
 * Fills the service table with the implementations that the running program uses, one shared
 * object for each slot, plus the function that ends the process. The pointers in Servizi start out
 * null, so InstallaServiziReali has to run before a screen or engine asks for a service.
 * MessaggiQt::Mostra turns the program's own icon and button values into a QMessageBox and its
 * result back into a RispostaMessaggio.
 */
#include "app/ServiziReali.h"

#include "app/Titolo.h"
#include "platform/agent/AgenteQt.h"
#include "platform/sound/LettoreSuoniQt.h"
#include "records/Stampante.h"
#include "ui/Dialoghi.h"

#include <QLocale>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>

RispostaMessaggio MessaggiQt::Mostra(QWidget* proprietario, const QString& testo, PulsantiMessaggio pulsanti,
                                     IconaMessaggio icona, const QString& titolo) {
    QMessageBox box(proprietario);
    box.setWindowTitle(titolo.isEmpty() ? TitoloApplicazione() : titolo);
    box.setText(testo);
    switch (icona) {
    case IconaMessaggio::Nessuna:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case IconaMessaggio::Critica:
        box.setIcon(QMessageBox::Critical);
        break;
    case IconaMessaggio::Domanda:
        box.setIcon(QMessageBox::Question);
        break;
    case IconaMessaggio::Esclamazione:
        box.setIcon(QMessageBox::Warning);
        break;
    case IconaMessaggio::Informazione:
        box.setIcon(QMessageBox::Information);
        break;
    }
    if (pulsanti == PulsantiMessaggio::SiNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // Enter answers Yes.
        box.setDefaultButton(QMessageBox::Yes);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    // Message boxes stay above the borderless full-screen screens.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // Runs a nested event loop: the caller waits here while timers and other events are still
    // delivered.
    const int r = box.exec();
    // Whatever is not Yes counts as No, so closing the box without choosing declines the question.
    if (pulsanti == PulsantiMessaggio::SiNo)
        return r == QMessageBox::Yes ? RispostaMessaggio::Si : RispostaMessaggio::No;
    return RispostaMessaggio::Ok;
}

QString Orologio::DataOraTesto() {
    QLocale locale = QLocale::system();
    if (locale.language() == QLocale::C) locale = QLocale(QLocale::Italian, QLocale::Italy);
    QString data = locale.dateFormat(QLocale::ShortFormat);
    // Replacing yy inside yyyy would double it, hence the test: dd/MM/yy becomes dd/MM/yyyy, and a
    // four-digit format is left alone.
    if (!data.contains(QStringLiteral("yyyy"))) data.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    const QDateTime adesso = Adesso();
    return locale.toString(adesso.date(), data) + u' ' + adesso.time().toString(QStringLiteral("HH:mm:ss"));
}

void InstallaServiziReali(Servizi& servizi) {
    servizi.messaggi = std::make_shared<MessaggiQt>();
    servizi.orologio = std::make_shared<OrologioSistema>();
    servizi.casuale = std::make_shared<CasualeSistema>();
    servizi.dialoghi = std::make_shared<DialoghiQt>();
    servizi.stampante = std::make_shared<StampanteSistema>();
    servizi.suoni = std::make_shared<LettoreSuoniQt>();
    servizi.agente = std::make_shared<FabbricaAgenteQt>();
    servizi.termina = [](int codice) {
        // _Exit runs no destructors or exit handlers and need not flush the C streams, so they are
        // flushed first.
        std::fflush(nullptr);
        std::_Exit(codice);
    };
}
