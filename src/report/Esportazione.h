#pragma once
// Taking a report elsewhere: the grid as a CSV file that spreadsheets open directly, and the
// names and folder proposed for an exported file. The PDF export is the printed document
// itself (StampaGriglia on a PDF printer, see EsportaPdf).

#include <QByteArray>
#include <QDate>
#include <QString>
#include <functional>

class GrigliaStampabile;
struct IntestazioneStampa;
struct EsitoStampa;

namespace Esportazione {

// "Resoconto <nome> <aaaa-mm-gg>.<estensione>".
QString NomeProposto(const QString& nomeUtente, const QDate& giorno, const QString& estensione);

// The user's documents folder, or the home folder when there is none.
QString CartellaDocumenti();

// One field of a CSV line: quoted when it holds the separator, a quote, a line break or
// blanks at its ends; a text that a spreadsheet would run as a formula is kept as text.
QString CampoCsv(const QString& testo);

// The grid as CSV: UTF-8 with a byte-order mark, ";" between fields, CR LF after every
// line; first the header row (column 0 titled "N."), then one line per record, every cell
// as the grid shows it.
QByteArray TestoCsv(const GrigliaStampabile& griglia);

// Writes TestoCsv to percorso as a whole (an earlier file stays intact on failure).
bool ScriviCsv(const QString& percorso, const GrigliaStampabile& griglia);

// Prints the grid into a PDF file at percorso, the same document as on paper (A4,
// landscape). The file is painted under a temporary name beside it and takes its name only
// once complete: a cancelled or failed export leaves an earlier file untouched.
// avanzamento as for StampaGriglia.
EsitoStampa EsportaPdf(const QString& percorso, const GrigliaStampabile& griglia,
                       const IntestazioneStampa& intestazione,
                       const std::function<bool(int, int)>& avanzamento = {});

} // namespace Esportazione
