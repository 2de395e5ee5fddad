#pragma once
// Taking a table of the report's pages away, as every page does it: printed after "Avvio la
// stampa?" on the default printer, exported as PDF or CSV into a file the user chooses, each
// ending in a message that says where the file went or why it failed.

#include "report/StampaGriglia.h"

#include <QString>

class QWidget;
class StatoApplicazione;

namespace UscitaGriglia {

// The file the user chooses, offered as nomeProposto in the documents folder, with the
// extension added when missing; empty when cancelled or there is no file chooser.
QString ChiediFile(StatoApplicazione& stato, QWidget* finestra, const QString& titolo, const QString& filtro,
                   const QString& estensione, const QString& nomeProposto);

void Stampa(StatoApplicazione& stato, QWidget* finestra, const GrigliaStampabile& griglia,
            const QString& documento, const IntestazioneStampa& intestazione);

// salvato: the message's start before the path ("L'andamento è stato salvato nel file ").
void EsportaPdf(StatoApplicazione& stato, QWidget* finestra, const GrigliaStampabile& griglia,
                const QString& percorso, const IntestazioneStampa& intestazione, const QString& salvato);
void EsportaCsv(StatoApplicazione& stato, QWidget* finestra, const GrigliaStampabile& griglia,
                const QString& percorso, const QString& salvato);

// The date of today as the pages print it.
QString DataStampa(StatoApplicazione& stato);

} // namespace UscitaGriglia
