#pragma once
// The report file of a user: the records of the activity table, oldest first, eight lines a
// record (one cell a line), Windows-1252, every line ended by CR LF, no header.

#include "records/Attivita.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>

namespace Report {

// The users folder + "report/" + nomeUtente + ".rpt", found without regard to letter case.
QString PercorsoReport(const QString& nomeUtente);

// Counts a report's lines as the reader splits them (CR LF, a lone CR or a lone LF end a
// line), block by block, and says what completes its last record: a save cut short leaves a
// record with fewer than eight lines, often ending inside a line, and records appended after
// it would all read one or more cells off.
class ContaRighe {
public:
    void Aggiungi(QByteArrayView blocco);
    // The bytes that end the last line and fill the last record with empty cells up to eight
    // lines; empty when the report already ends on a record's boundary.
    QByteArray Completamento() const;

private:
    qint64 righe_ = 0;
    char ultimo_ = 0;
    bool vuoto_ = true;
};

// The records of rows 1 .. NumeroEsercizi, one cell a line, each line ended by CR LF.
QByteArray ComponiRecord(const TabellaAttivita& tabella);

// Appends the bytes of whole records to the report at percorso (created when missing, also
// with no records), completing a cut last record first (completato then says so). Earlier
// lines are never changed, also while another computer appends to the same file; a save that
// fails leaves the file exactly as it was and, when motivo is given, says why in Italian.
// Returns false on failure.
bool AggiungiRecord(const QString& percorso, const QByteArray& record, QString* motivo = nullptr,
                    bool* completato = nullptr);

// Appends rows 1 .. NumeroEsercizi of the table to the report of nomeUtente, as AggiungiRecord.
bool SalvaRecord(const QString& nomeUtente, const TabellaAttivita& tabella, QString* motivo = nullptr,
                 bool* completato = nullptr);

// Appends rows 1 .. NumeroEsercizi of the table to the user's report file, then their answers
// to the per-answer log. Silent towards the user; false when either failed (a report saved
// stays saved), with why in motivo.
bool SalvaDati(const QString& nomeUtente, const TabellaAttivita& tabella, QString* motivo = nullptr);

// Reads the report record by record, calling perRecord for each one as soon as it is read
// (a last record with fewer than eight lines has its missing cells empty). Returns false when
// the file is missing or cannot be read.
bool LeggiReport(const QString& percorso, const std::function<void(const RigaAttivita&)>& perRecord);
// The same over a report's bytes.
void LeggiRecord(const QByteArray& contenuto, const std::function<void(const RigaAttivita&)>& perRecord);

// Fills rows 1 .. K of the table with the report's records and sets NumeroEsercizi to K.
bool CaricaReport(const QString& percorso, TabellaAttivita& tabella);

} // namespace Report
