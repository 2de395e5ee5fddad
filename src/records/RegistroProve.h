#pragma once
// The per-answer log beside the report: utenti/report/<nome>.prove.csv, one row per answer of
// every run saved to the report. UTF-8 with a byte-order mark, ";" between fields, CR LF, a
// header row; fields holding ";", a quote or a line break are quoted, quotes doubled.
// Columns: Data;Esercizio;Tipo;Prova;Stimolo;Bersaglio;Risposta;Esito;Tempo (ms);Sillabe;Parole.
// The last two (the syllables and words of a group read) came later: rows and files without
// them are read all the same, and rows are appended with them to a file whose header lacks them.

#include "records/Attivita.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace Lettura {
class Sillabatore;
}

namespace RegistroProve {

// The header row, without its line end.
QString Intestazione();

// The report's folder + nomeUtente + ".prove.csv", found without regard to letter case; empty
// for a name that cannot be a file name.
QString PercorsoProve(const QString& nomeUtente);

// The log's rows of rows 1 .. NumeroEsercizi of the table (each run's date and exercise from
// its cells 0 and 1), encoded as written. A reading's groups get their syllables and words from
// the dictionary when one is given and loaded.
QByteArray ComponiRighe(const TabellaAttivita& tabella, const Lettura::Sillabatore* sillabatore = nullptr);

// Appends the visit's answers to the user's log, creating it with its header, under the same
// append lock as the report. An interrupted save leaves the earlier rows exactly as they were.
// False on failure, with why in Italian in motivo when given. A reading's groups are counted
// with the program's dictionary.
bool AccodaProve(const QString& nomeUtente, const TabellaAttivita& tabella, QString* motivo = nullptr);

// The log's texts of an outcome and back (Nessuno is the empty text).
QString TestoEsito(EsitoProva esito);
EsitoProva EsitoDaTesto(const QString& testo);

// One run as read back from the log.
struct CorsaRegistrata {
    QString data;
    QString esercizio;
    ProveCorsa prove;
};

// The runs of a log file, in file order: consecutive rows of the same date, exercise and kind
// whose "Prova" numbers rise form one run. Rows that cannot be read are skipped. Empty when the
// file is missing.
std::vector<CorsaRegistrata> LeggiProve(const QString& percorso);
// The same from the file's bytes.
std::vector<CorsaRegistrata> LeggiProveDa(const QByteArray& contenuto);

} // namespace RegistroProve
