#include "ui/Salvataggio.h"

#include "core/Servizi.h"
#include "core/Stato.h"
#include "core/Titolo.h"
#include "platform/text/File.h"
#include "records/Report.h"

#include <QDir>
#include <QPointer>
#include <QWidget>

namespace Salvataggio {

bool ConRiprova(Messaggi& messaggi, QWidget* proprietario, const QString& percorso, const QString& cosa,
                const QString& perso, const std::function<bool(QString& motivo)>& salva) {
    // The owner may be closed while the question is open; the box then has none.
    QPointer<QWidget> finestra(proprietario);
    for (;;) {
        QString motivo;
        if (salva(motivo)) return true;
        const QString testo =
            QStringLiteral("Non è stato possibile salvare %1 nel file\n%2\n\nMotivo: %3\n\n"
                           "Scegli «Riprova» dopo aver risolto il problema, oppure «Annulla» "
                           "per rinunciare: %4")
                .arg(cosa, QDir::toNativeSeparators(percorso), motivo, perso);
        if (messaggi.Mostra(finestra, testo, PulsantiMessaggio::RiprovaAnnulla, IconaMessaggio::Esclamazione,
                            TitoloEsercizi()) != RispostaMessaggio::Riprova)
            return false;
    }
}

bool SalvaProfilo(StatoApplicazione& stato, QWidget* proprietario) {
    const ProfiloUtente profilo = stato.ProfiloUtente;
    const QString file = stato.FileUtente;
    return ConRiprova(*stato.servizi.messaggi, proprietario, File::TrovaSenzaCaso(file),
                      QStringLiteral("le impostazioni dell'utente ") + stato.NomeUtente,
                      QStringLiteral("le modifiche alle impostazioni andranno perse."),
                      [&](QString& motivo) { return PerIni::SalvaProfilo(profilo, file, &motivo); });
}

bool SalvaReport(StatoApplicazione& stato, QWidget* proprietario) {
    const QString nome = stato.NomeUtente;
    const TabellaAttivita tabella = stato.EserciziEseguiti;
    return ConRiprova(*stato.servizi.messaggi, proprietario, Report::PercorsoReport(nome),
                      QStringLiteral("gli esercizi eseguiti da ") + nome,
                      QStringLiteral("gli esercizi di questa visita non saranno registrati."),
                      [&](QString& motivo) { return Report::SalvaDati(nome, tabella, &motivo); });
}

} // namespace Salvataggio
