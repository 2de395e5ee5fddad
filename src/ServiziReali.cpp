/*
 * Implements the services that the rest of the program reaches through Servizi, and converts input
 * event timestamps to the program's own clock. InstallaServiziReali puts one object in each slot
 * it fills. For an event, OraEventiMs reads the clock of the window system, EtaEvento turns the
 * stamp into an age, and SecondiEvento subtracts that age from Secondi. Only the age passes
 * between the two clocks, so they need not share an origin.
 */
#include "ServiziReali.h"

#include "core/Titolo.h"
#include "platform/agent/AgenteQt.h"
#include "platform/print/Stampante.h"
#include "platform/sound/LettoreSuoniQt.h"
#include "ui/Dialoghi.h"
#include "ui/SchermoSospeso.h"

#include <QLabel>
#include <QMessageBox>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

RispostaMessaggio MessaggiQt::Mostra(QWidget* proprietario, const QString& testo, PulsantiMessaggio pulsanti,
                                     IconaMessaggio icona, const QString& titolo) {
    // Declared before the box, which takes its parent window from it: locals are destroyed in
    // reverse order, so the box goes first.
    const SchermoSospeso sospeso(proprietario);
    QMessageBox box(sospeso.Finestra());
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
    // The icon tells a screen reader what kind of message this is.
    static const char* const NomiIcona[] = {"", "Errore", "Domanda", "Attenzione", "Informazione"};
    // The texts are indexed by the numeric value of IconaMessaggio and must keep its order. The
    // label is found by the object name that Qt gives it internally; if it is not found, the box
    // simply goes without the accessible name.
    if (auto* icona_ = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label")))
        icona_->setAccessibleName(QString::fromUtf8(NomiIcona[static_cast<int>(icona)]));
    if (pulsanti == PulsantiMessaggio::SiNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
    } else if (pulsanti == PulsantiMessaggio::RiprovaAnnulla) {
        box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Retry);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    // Message boxes stay above the borderless full-screen screens.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    const int r = box.exec();
    // Any result other than Yes, such as a box closed with Esc, counts as No. The retry pair below
    // works likewise, with Annulla as the fallback.
    if (pulsanti == PulsantiMessaggio::SiNo)
        return r == QMessageBox::Yes ? RispostaMessaggio::Si : RispostaMessaggio::No;
    if (pulsanti == PulsantiMessaggio::RiprovaAnnulla)
        return r == QMessageBox::Retry ? RispostaMessaggio::Riprova : RispostaMessaggio::Annulla;
    return RispostaMessaggio::Ok;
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
        // _Exit runs no static destructors or atexit handlers, so the C output streams are flushed
        // by hand first.
        std::fflush(nullptr);
        std::_Exit(codice);
    };
}

std::optional<double> EtaEvento(quint64 timestampMs, double adessoMs) {
    if (timestampMs == 0) return std::nullopt;
    constexpr double Giro = 4294967296.0; // 2^32 ms, about 49.7 days
    constexpr double MassimaEta = 10000.0;
    double eta = adessoMs - static_cast<double>(timestampMs);
    // A stamp this small may have lost its high bits, so only the difference modulo 2^32 counts.
    // With the clock at 8589934617 and a stamp of 5, the difference 8589934612 reduces to 20 ms.
    if (timestampMs <= 0xFFFFFFFFull) {
        eta = std::fmod(eta, Giro);
        // fmod keeps the sign of its first argument. A stamp 0.4 ms ahead becomes Giro - 0.4,
        // returns to -0.4 on the next line and ends as 0; one 5 ms ahead becomes Giro - 5 and is
        // refused as too old.
        if (eta < 0) eta += Giro;
        if (eta > Giro - 1.0) eta -= Giro; // stamped within the current millisecond
    }
    // The window system stamps whole milliseconds, cut down: a stamp up to one millisecond
    // ahead of the clock's fraction is this very moment.
    if (eta < -1.0 || eta > MassimaEta) return std::nullopt;
    return std::max(eta, 0.0);
}

double OraEventiMs() {
#ifdef Q_OS_WIN
    // Windows stamps messages with the tick count since start-up.
    return static_cast<double>(GetTickCount64());
#else
    // X11 and Wayland servers stamp with CLOCK_MONOTONIC, which steady_clock reads here.
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
#endif
}

double OrologioSistema::SecondiEvento(quint64 timestampMs) {
    const double adesso = Secondi();
    const std::optional<double> eta = EtaEvento(timestampMs, OraEventiMs());
    // With Secondi at 12.5 and an age of 200 ms the event is placed at 12.3; without a usable age
    // it counts as happening now.
    return eta ? adesso - *eta / 1000.0 : adesso;
}
