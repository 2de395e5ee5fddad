#pragma once
// Saves the user cannot afford to lose without a word: when one fails, a message box says
// which file could not be written and why, and offers to try again (the teacher can free the
// disk, unlock the file, plug the stick back in). The data stays in memory until the save
// succeeds or the user gives up.

#include <QString>
#include <functional>

class Messaggi;
class QWidget;
class StatoApplicazione;

namespace Salvataggio {

// Runs salva until it succeeds or the user answers "Annulla". salva puts why it failed into
// its argument. cosa names what is saved ("il resoconto degli esercizi"), perso what is lost
// on giving up. True when saved.
bool ConRiprova(Messaggi& messaggi, QWidget* proprietario, const QString& percorso, const QString& cosa,
                const QString& perso, const std::function<bool(QString& motivo)>& salva);

// The current user's profile to FileUtente.
bool SalvaProfilo(StatoApplicazione& stato, QWidget* proprietario);

// Rows 1 .. NumeroEsercizi of the activity table appended to the current user's report, then
// their answers to the per-answer log, each failure told on its own. The records are taken at
// the call: the table may be emptied while the question is open. True when both were saved.
bool SalvaReport(StatoApplicazione& stato, QWidget* proprietario);

// Tells, once, that a save of this run completed a record of the current user's report that
// an interrupted save had cut short (what the report viewer says when it shows the report).
void AvvisaRecordCompletato(StatoApplicazione& stato, QWidget* proprietario);

} // namespace Salvataggio
