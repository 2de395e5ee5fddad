#pragma once
// A pupil's progress over time: every run of the report in date order with its figures, from
// the per-answer log where the run has its answers there, from the report's own cells where
// it has none (runs recorded before the log existed). Log runs that the report does not hold
// are ignored. No widgets: the "Andamento" page shows what this gives.

#include "records/Attivita.h"
#include "records/RegistroProve.h"
#include "records/Statistiche.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace Lettura {
class Sillabatore;
}

namespace Andamento {

struct Corsa {
    int numero = 0; // position in the report file, from 1
    QString data, esercizio, completato;
    QString stimoli;             // the report's "Stimoli presentati" (a reading: its dividers)
    QString corretti, scorretti; // the report's cells
    QString tipo;                // TipoLettere, TipoGruppi, TipoLettura
    QDateTime quando;            // the date read from the text; invalid when it cannot be read
    bool conProve = false;       // figures from the log
    StatisticheCorsa statistiche;
};

// The kind of a report record without log rows: from the exercise file's extension, from the
// name of a generated exercise ("Casuale - b d": single letters), else from its cells.
QString TipoDelRecord(const RigaAttivita& record);

// The date and time of a report's "Data" cell, in the regional forms the program writes.
QDateTime LeggiData(const QString& testo);

// The report's runs with their figures, oldest first (a run whose date cannot be read keeps its
// place after the run before it in the file). Each report record takes the first unused log run
// with the same date, exercise and kind. A reading's syllables and words come from the log, or
// else from the dictionary when one is given.
std::vector<Corsa> Corse(const std::vector<RigaAttivita>& report,
                         const std::vector<RegistroProve::CorsaRegistrata>& log,
                         const Lettura::Sillabatore* sillabatore = nullptr);

// One run in words a parent reads at a glance: "9 su 10 trovate, 1 errore",
// "27 sillabe in 29 s: 0,9 sillabe al secondo".
QString RigaSemplice(const Corsa& corsa);

// The one-line explanation of a column title of TabellaDi (empty for none).
QString Spiegazione(const QString& titolo);

// The runs of one kind.
std::vector<Corsa> DelTipo(const std::vector<Corsa>& corse, const QString& tipo);

// The table of a kind's runs: column titles (the first, the run's number in this table, left
// empty), then one row of texts per run, numbers in the Italian form.
struct Tabella {
    QStringList titoli;
    QList<QStringList> righe;
};
Tabella TabellaDi(const std::vector<Corsa>& corse, const QString& tipo);

// The name shown for a kind: "Lettere", "Gruppi", "Lettura".
QString NomeTipo(const QString& tipo);

} // namespace Andamento
