/*
 * Runs each save inside a retry loop: ConRiprova calls the function it is given and, on failure,
 * shows the reason and asks whether to try again. SalvaProfilo and SalvaReport first take what
 * they need from the shared state into locals, and their save functions work on those. SalvaReport
 * also notes in RecordCompletati the users whose cut-short record was completed, and
 * AvvisaRecordCompletato later takes the name out and tells the user.
 */
#include "ui/Salvataggio.h"

#include "core/Servizi.h"
#include "core/Stato.h"
#include "core/Titolo.h"
#include "platform/text/File.h"
#include "records/RegistroProve.h"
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
        // Fresh on each attempt, so the message cannot show a reason left over from an earlier
        // one.
        QString motivo;
        if (salva(motivo)) return true;
        const QString testo =
            QStringLiteral("Non è stato possibile salvare %1 nel file\n%2\n\nMotivo: %3\n\n"
                           "Scegli «Riprova» dopo aver risolto il problema, oppure «Annulla» "
                           "per rinunciare: %4")
                .arg(cosa, QDir::toNativeSeparators(percorso), motivo, perso);
        // Any answer other than Riprova counts as giving up.
        if (messaggi.Mostra(finestra, testo, PulsantiMessaggio::RiprovaAnnulla, IconaMessaggio::Esclamazione,
                            TitoloEsercizi()) != RispostaMessaggio::Riprova)
            return false;
    }
}

bool SalvaProfilo(StatoApplicazione& stato, QWidget* proprietario) {
    const ProfiloUtente profilo = stato.ProfiloUtente;
    // Held in a local so that a retry writes to the file that was current at the call, even if the
    // state's name changes while the question is open.
    const QString file = stato.FileUtente;
    return ConRiprova(*stato.servizi.messaggi, proprietario, File::TrovaSenzaCaso(file),
                      QStringLiteral("le impostazioni dell'utente ") + stato.NomeUtente,
                      QStringLiteral("le modifiche alle impostazioni andranno perse."),
                      [&](QString& motivo) { return PerIni::SalvaProfilo(profilo, file, &motivo); });
}

bool SalvaReport(StatoApplicazione& stato, QWidget* proprietario) {
    const QString nome = stato.NomeUtente;
    const TabellaAttivita tabella = stato.EserciziEseguiti;
    // Lives outside the save function because it must outlast the retries: it is read only once
    // the records are saved.
    bool completato = false;
    // The records go first. If the user gives up here, the function returns without trying the
    // answers, so this call never logs answers whose records it failed to save.
    if (!ConRiprova(
            *stato.servizi.messaggi, proprietario, Report::PercorsoReport(nome),
            QStringLiteral("gli esercizi eseguiti da ") + nome,
            QStringLiteral("gli esercizi di questa visita non saranno registrati."),
            [&](QString& motivo) { return Report::SalvaRecord(nome, tabella, &motivo, &completato); }))
        return false;
    // Told once, by the report viewer: the record a save cut short now reads with empty cells.
    if (completato && !stato.RecordCompletati.contains(nome, Qt::CaseInsensitive))
        stato.RecordCompletati.append(nome);
    // The report holds the records now: a failure here retries only the answers, never the
    // records a second time.
    return ConRiprova(*stato.servizi.messaggi, proprietario, RegistroProve::PercorsoProve(nome),
                      QStringLiteral("le risposte date da ") + nome,
                      QStringLiteral("gli esercizi sono registrati nel resoconto, ma le singole risposte di "
                                     "questa visita mancheranno dall'andamento."),
                      [&](QString& motivo) { return RegistroProve::AccodaProve(nome, tabella, &motivo); });
}

void AvvisaRecordCompletato(StatoApplicazione& stato, QWidget* proprietario) {
    QStringList& nomi = stato.RecordCompletati;
    qsizetype j = 0;
    // Compares without regard to case, like the check in SalvaReport that added the name. Names of
    // other users stay in the list until one of them is the current user.
    while (j < nomi.size() && nomi[j].compare(stato.NomeUtente, Qt::CaseInsensitive) != 0)
        ++j;
    if (j == nomi.size()) return;
    // Removed before the message is shown, so a call made while the box is open finds nothing left
    // to tell.
    nomi.removeAt(j);
    stato.servizi.messaggi->Avviso(
        proprietario,
        QStringLiteral("Il resoconto di %1 terminava con un esercizio registrato solo in parte, perché un "
                       "salvataggio era stato interrotto (per esempio da uno spegnimento improvviso). "
                       "Quell'esercizio è stato completato con caselle vuote quando sono stati salvati "
                       "gli esercizi seguenti, che sono registrati per intero.")
            .arg(stato.NomeUtente));
}

} // namespace Salvataggio
