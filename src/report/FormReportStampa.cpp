// The report viewer's print and exports: the grid printed on the default printer or saved as
// a PDF or CSV file, with a progress window that lets the user stop a long job.
#include "report/FormReport.h"

#include "core/Servizi.h"
#include "core/Stato.h"
#include "core/Titolo.h"
#include "platform/print/Stampante.h"
#include "report/Esportazione.h"

#include <QCoreApplication>
#include <QDir>
#include <QPrinter>
#include <QProgressDialog>

// The services' clock when there is one, otherwise the system date.
QDate FormReport::Oggi() const {
    return stato.servizi.orologio ? stato.servizi.orologio->Adesso().date() : QDate::currentDate();
}

IntestazioneStampa FormReport::Intestazione() const {
    // The date as the records give theirs: the regional short date, without the time.
    QString data = stato.servizi.orologio ? stato.servizi.orologio->DataOraTesto() : QString();
    // Drops nine characters, the space and the time: "05/03/2024 10:15:30" becomes "05/03/2024".
    // It relies on the text ending with a time of that exact width. An empty text, when there is
    // no clock, stays empty.
    data.chop(QStringLiteral(" hh:mm:ss").size());
    return {stato.NomeUtente, data};
}

// Nothing is printed until the user has confirmed, a printer has been found and the print dialog
// has been accepted. A refusal at any of these steps ends the method without an error message.
void FormReport::mnuStampa_Click() {
    if (lavoroInCorso_) return;
    Messaggi& messaggi = *stato.servizi.messaggi;
    if (!messaggi.Domanda(this, QStringLiteral("Avvio la stampa?"), TitoloEsercizi())) return;
    std::unique_ptr<QPrinter> stampante;
    if (stato.servizi.stampante) stampante = stato.servizi.stampante->Predefinita();
    if (!stampante) {
        // Two cases look alike to the user. Without the printer service a PDF is not offered,
        // because ChiediFile needs that same service for its dialog; with the service but no
        // default printer, the report can still be saved as PDF.
        if (!stato.servizi.stampante) {
            messaggi.Avviso(this, QStringLiteral("Non è installata nessuna stampante."), TitoloEsercizi(),
                            IconaMessaggio::Esclamazione);
            return;
        }
        if (messaggi.Domanda(this,
                             QStringLiteral("Non è installata nessuna stampante.\n"
                                            "Vuoi salvare il resoconto in un file PDF?"),
                             TitoloEsercizi()))
            SalvaPdf();
        return;
    }
    stampante->setDocName(QStringLiteral("%1 %2").arg(QString::fromUtf8(TitoloResoconto), stato.NomeUtente));
    // The print dialog offers the pages of the document as it will be printed.
    const int pagine = PagineStampa(*stampante, *MSFlexGrid1, 2);
    if (!stato.servizi.stampante->Imposta(this, *stampante, pagine)) return;
    messaggi.Avviso(this, QStringLiteral("Stampa avviata"), TitoloEsercizi(), IconaMessaggio::Informazione);
    const IntestazioneStampa intestazione = Intestazione();
    // ConAvanzamento returns when the job has ended, so the lambda can hold the printer and the
    // heading by reference.
    ConAvanzamento(QStringLiteral("Stampa del resoconto…"), QStringLiteral("La stampa non è riuscita."),
                   [&](const auto& avanzamento) {
                       return StampaGriglia(*stampante, *MSFlexGrid1, 2, 2, intestazione, avanzamento);
                   });
}

// Returns an empty path both on cancel and when there is no service to show the dialog, so callers
// treat the two alike.
QString FormReport::ChiediFile(const QString& titolo, const QString& filtro, const QString& estensione) {
    if (!stato.servizi.stampante) return {};
    const QString proposto = QDir(Esportazione::CartellaDocumenti())
                                 .filePath(Esportazione::NomeProposto(stato.NomeUtente, Oggi(), estensione));
    QString percorso = stato.servizi.stampante->SalvaFile(this, titolo, proposto, filtro, estensione);
    if (percorso.isEmpty()) return {};
    // Adds the extension when the chosen name lacks it, whatever the case: for pdf, "a.PDF" stays
    // as it is and "a.txt" becomes "a.txt.pdf".
    if (!percorso.endsWith(u'.' + estensione, Qt::CaseInsensitive)) percorso += u'.' + estensione;
    return percorso;
}

// The CSV is written in one call, without a progress window or a way to stop it, so success and
// failure are both told here.
void FormReport::mnuEsportaCsv_Click() {
    if (lavoroInCorso_) return;
    const QString percorso = ChiediFile(QStringLiteral("Esporta il resoconto in CSV"),
                                        QStringLiteral("File CSV (*.csv)"), QStringLiteral("csv"));
    if (percorso.isEmpty()) return;
    Messaggi& messaggi = *stato.servizi.messaggi;
    if (Esportazione::ScriviCsv(percorso, *MSFlexGrid1))
        messaggi.Avviso(this, QStringLiteral("Il resoconto è stato salvato nel file ") + percorso,
                        TitoloEsercizi(), IconaMessaggio::Informazione);
    else
        messaggi.Avviso(this, QStringLiteral("Non è stato possibile scrivere il file «%1».").arg(percorso),
                        TitoloEsercizi(), IconaMessaggio::Esclamazione);
}

void FormReport::mnuEsportaPdf_Click() {
    // The check is made here because SalvaPdf has none of its own; mnuStampa_Click makes it before
    // it gets there.
    if (lavoroInCorso_) return;
    SalvaPdf();
}

void FormReport::SalvaPdf() {
    const QString percorso = ChiediFile(QStringLiteral("Esporta il resoconto in PDF"),
                                        QStringLiteral("Documenti PDF (*.pdf)"), QStringLiteral("pdf"));
    if (percorso.isEmpty()) return;
    const IntestazioneStampa intestazione = Intestazione();
    const EsitoStampa esito =
        ConAvanzamento(QStringLiteral("Esportazione del resoconto in PDF…"),
                       QStringLiteral("L'esportazione non è riuscita."), [&](const auto& a) {
                           return Esportazione::EsportaPdf(percorso, *MSFlexGrid1, intestazione, a);
                       });
    // Tells of success alone: a failure has already been told by ConAvanzamento, and a job the
    // user stopped needs no message.
    if (esito.riuscita)
        stato.servizi.messaggi->Avviso(this,
                                       QStringLiteral("Il resoconto è stato salvato nel file ") + percorso,
                                       TitoloEsercizi(), IconaMessaggio::Informazione);
}

// Runs lavoro in this thread and gives it a function to call with the pages done and their total.
// Each call updates the window, lets events through and returns false once the user has pressed
// "Annulla"; stopping is then up to lavoro, which reports it in annullata.
EsitoStampa
FormReport::ConAvanzamento(const QString& testo, const QString& fallito,
                           const std::function<EsitoStampa(const std::function<bool(int, int)>&)>& lavoro) {
    // Set before any event can be handled: the calls to processEvents could otherwise start a
    // second job or leave the screen through "Esci" while this one still uses it.
    lavoroInCorso_ = true;
    // The maximum of 1 holds until the first call brings the real total.
    QProgressDialog avanzamento(testo, QStringLiteral("Annulla"), 0, 1, this);
    avanzamento.setObjectName(QStringLiteral("Avanzamento"));
    avanzamento.setWindowTitle(TitoloEsercizi());
    // Modal to this screen: its menus wait, the rest of the desktop does not.
    avanzamento.setWindowModality(Qt::WindowModal);
    avanzamento.setMinimumDuration(AttesaAvanzamentoMs);
    // Without these two lines, reaching the maximum would reset and hide the window while lavoro
    // may still be finishing.
    avanzamento.setAutoClose(false);
    avanzamento.setAutoReset(false);
    const EsitoStampa esito = lavoro([&](int fatte, int totale) {
        // The maximum never goes below 1, because a range from 0 to 0 would turn the bar into a
        // busy indicator.
        if (avanzamento.maximum() != totale) avanzamento.setMaximum(std::max(1, totale));
        // fatte counts finished pages, so the page under way is the next one: 2 of 5 done shows
        // "Pagina 3 di 5". When all are done the page line goes away.
        avanzamento.setLabelText(
            fatte < totale ? QStringLiteral("%1\nPagina %2 di %3").arg(testo).arg(fatte + 1).arg(totale)
                           : testo);
        avanzamento.setValue(fatte);
        // Once shown, the modal progress window handles the events on every change of its
        // value; until then, and between two values, paints and timers are served here, while
        // the user's input waits for the window.
        QCoreApplication::processEvents(avanzamento.isVisible() ? QEventLoop::AllEvents
                                                                : QEventLoop::ExcludeUserInputEvents);
        return !avanzamento.wasCanceled();
    });
    // Cleared before the failure message, so the menus work again by the time the user has read
    // it.
    lavoroInCorso_ = false;
    if (!esito.riuscita && !esito.annullata)
        stato.servizi.messaggi->Avviso(this, fallito + u' ' + esito.errore, TitoloEsercizi(),
                                       IconaMessaggio::Esclamazione);
    return esito;
}
