/*
 * Puts the exit question and, on Yes, clears the shared layout pointer before termina, which in
 * the running program does not return.
 */
#include "core/Uscita.h"

#include "core/Stato.h"
#include "core/Titolo.h"

void ConfermaUscita(StatoApplicazione& stato, QWidget* proprietario) {
    if (!stato.servizi.messaggi->Domanda(proprietario, QStringLiteral("Vuoi uscire dal programma?"),
                                         TitoloEsercizi()))
        return;
    stato.LayoutCorrente = nullptr;
    if (stato.servizi.termina) stato.servizi.termina(0);
}
