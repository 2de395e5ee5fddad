/*
 * Carries a table out of the program by print, PDF or CSV and reports the outcome in message
 * boxes. For an export the caller first gets a path from ChiediFile, and an empty path means there
 * is nothing to write. It then hands that path to EsportaPdf or EsportaCsv, which leave the
 * writing to Esportazione and pass its result to Esito. Stampa runs on its own, from the question
 * to the result. Nothing is kept between calls: the services come from stato each time.
 */
#include "report/UscitaGriglia.h"

#include "core/Stato.h"
#include "core/Titolo.h"
#include "platform/print/Stampante.h"
#include "report/Esportazione.h"

#include <QDir>
#include <QPrinter>

namespace UscitaGriglia {

namespace {

// Both exports end here, so success and failure read the same for PDF and CSV. The caller's
// wording in salvato is joined straight to the path and must bring its own final blank.
void Esito(StatoApplicazione& stato, QWidget* finestra, bool riuscita, const QString& percorso,
           const QString& salvato) {
    Messaggi& messaggi = *stato.servizi.messaggi;
    if (riuscita)
        messaggi.Avviso(finestra, salvato + percorso, TitoloEsercizi(), IconaMessaggio::Informazione);
    else
        messaggi.Avviso(finestra,
                        QStringLiteral("Non è stato possibile scrivere il file «%1».").arg(percorso),
                        TitoloEsercizi(), IconaMessaggio::Esclamazione);
}

} // namespace

QString ChiediFile(StatoApplicazione& stato, QWidget* finestra, const QString& titolo, const QString& filtro,
                   const QString& estensione, const QString& nomeProposto) {
    if (!stato.servizi.stampante) return {};
    QString percorso = stato.servizi.stampante->SalvaFile(
        finestra, titolo, QDir(Esportazione::CartellaDocumenti()).filePath(nomeProposto), filtro, estensione);
    if (percorso.isEmpty()) return {};
    // The comparison ignores letter case and looks only at the end: for "pdf", "voti.PDF" stays as
    // it is, "voti" becomes "voti.pdf" and "voti.txt" becomes "voti.txt.pdf".
    if (!percorso.endsWith(u'.' + estensione, Qt::CaseInsensitive)) percorso += u'.' + estensione;
    return percorso;
}

void Stampa(StatoApplicazione& stato, QWidget* finestra, const GrigliaStampabile& griglia,
            const QString& documento, const IntestazioneStampa& intestazione) {
    Messaggi& messaggi = *stato.servizi.messaggi;
    if (!messaggi.Domanda(finestra, QStringLiteral("Avvio la stampa?"), TitoloEsercizi())) return;
    std::unique_ptr<QPrinter> stampante;
    if (stato.servizi.stampante) stampante = stato.servizi.stampante->Predefinita();
    // Null here means either no printing service or no default printer; both get the same advice.
    if (!stampante) {
        messaggi.Avviso(finestra,
                        QStringLiteral("Non è installata nessuna stampante: puoi esportare in PDF."),
                        TitoloEsercizi(), IconaMessaggio::Esclamazione);
        return;
    }
    stampante->setDocName(documento);
    // When Imposta returns false, printing ends here without a message.
    if (!stato.servizi.stampante->Imposta(finestra, *stampante, PagineStampa(*stampante, griglia, 2))) return;
    const EsitoStampa esito = StampaGriglia(*stampante, griglia, 2, 2, intestazione);
    // A cancelled print is the user's own choice, so only a real failure is reported.
    if (!esito.riuscita && !esito.annullata)
        messaggi.Avviso(finestra, QStringLiteral("La stampa non è riuscita. ") + esito.errore,
                        TitoloEsercizi(), IconaMessaggio::Esclamazione);
}

void EsportaPdf(StatoApplicazione& stato, QWidget* finestra, const GrigliaStampabile& griglia,
                const QString& percorso, const IntestazioneStampa& intestazione, const QString& salvato) {
    Esito(stato, finestra, Esportazione::EsportaPdf(percorso, griglia, intestazione).riuscita, percorso,
          salvato);
}

void EsportaCsv(StatoApplicazione& stato, QWidget* finestra, const GrigliaStampabile& griglia,
                const QString& percorso, const QString& salvato) {
    Esito(stato, finestra, Esportazione::ScriviCsv(percorso, griglia), percorso, salvato);
}

QString DataStampa(StatoApplicazione& stato) {
    QString data = stato.servizi.orologio ? stato.servizi.orologio->DataOraTesto() : QString();
    // Cuts the last 9 characters, a blank and the time, off the clock's text. Without a clock the
    // text is empty and stays empty, as chop accepts more characters than there are.
    data.chop(QStringLiteral(" hh:mm:ss").size());
    return data;
}

} // namespace UscitaGriglia
