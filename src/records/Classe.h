#pragma once
// The class at a glance: one row per pupil of the users folder (the default user apart) with
// how many runs this week and in all, the last run's date, and for each kind of exercise the
// latest result and how its figure went over the last five runs. Read from each pupil's report
// and the end of the per-answer log beside it; a report that cannot be read, or is damaged,
// gives its own row a note and leaves the others alone. No widgets: the "Classe" window shows
// what this gives.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace Lettura {
class Sillabatore;
}

namespace Classe {

// The figure followed for a kind: letters and groups, the share of targets found (percent);
// reading, syllables per second.
struct UltimiDelTipo {
    bool lettura = false;
    int esecuzioni = 0;
    QString ultimo;                   // the latest run in words, with its percentages
    std::optional<double> valore;     // the latest run's figure
    std::vector<double> ultimiCinque; // the figure of the last five runs that have it, oldest first
    // Least-squares change of the figure per run over ultimiCinque (nullopt below two values).
    std::optional<double> pendenza;
    QString Tendenza() const; // "in crescita: 60 · 70 · 90 %"
};

struct Alunno {
    QString nome;
    int settimana = 0; // runs since Monday of the given day's week
    int totale = 0;
    QDateTime ultima;                  // invalid without runs
    std::array<UltimiDelTipo, 3> tipi; // TipoLettere, TipoGruppi, TipoLettura
    QString nota;                      // why the row may be incomplete; empty when all is well
};

// The order of the kinds in Alunno::tipi.
QStringList Tipi();

// The pupils of the users folder: the names of its profiles, the default user and the options
// files apart, in alphabetical order.
QStringList NomiAlunni(const QString& cartellaUtenti);

// The row of one pupil, from the files of the settings tree.
Alunno LeggiAlunno(const QString& nome, const QDate& oggi, const Lettura::Sillabatore* sillabatore);
// The same from the bytes of a report (nullopt: no report) and of a log (nullopt: none).
Alunno AlunnoDa(const QString& nome, const std::optional<QByteArray>& report,
                const std::optional<QByteArray>& log, const QDate& oggi,
                const Lettura::Sillabatore* sillabatore);

// Every pupil's row.
std::vector<Alunno> LeggiClasse(const QString& cartellaUtenti, const QDate& oggi,
                                const Lettura::Sillabatore* sillabatore);

} // namespace Classe
