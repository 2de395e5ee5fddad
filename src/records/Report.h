#pragma once
// The report file of a user: the records of the activity table, oldest first, eight lines a
// record (one cell a line), Windows-1252, every line ended by CR LF, no header.

#include "records/Attivita.h"

#include <QString>
#include <functional>

class StatoApplicazione;

namespace Report {

// The users folder + "report/" + nomeUtente + ".rpt", found without regard to letter case.
QString PercorsoReport(const QString& nomeUtente);

// Appends rows 1 .. NumeroEsercizi of the table to the current user's report file (created
// when missing, also with no rows). Earlier lines are never changed; a save that fails leaves
// the file exactly as it was. Silent towards the user; returns false on failure.
bool SalvaDati(const StatoApplicazione& stato);

// Reads the report record by record, calling perRecord for each one as soon as it is read
// (a last record with fewer than eight lines has its missing cells empty). Returns false when
// the file is missing or cannot be read.
bool LeggiReport(const QString& percorso, const std::function<void(const RigaAttivita&)>& perRecord);

// Fills rows 1 .. K of the table with the report's records and sets NumeroEsercizi to K.
bool CaricaReport(const QString& percorso, TabellaAttivita& tabella);

} // namespace Report
