/*
 * Builds the CSV text of a grid and writes it, or prints the grid into a PDF file. The CSV path
 * goes from cell to field to line to one byte array, which is written in a single call. The PDF
 * path paints a temporary file through StampaGriglia and renames it to the requested path only
 * after success. Both read the grid through GrigliaStampabile, so any grid that implements it can
 * be exported.
 */
#include "report/Esportazione.h"

#include "platform/text/File.h"
#include "report/StampaGriglia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QStandardPaths>
#include <QUuid>
#include <filesystem>

namespace Esportazione {

QString NomeProposto(const QString& nomeUtente, const QDate& giorno, const QString& estensione) {
    return QStringLiteral("Resoconto %1 %2.%3")
        .arg(nomeUtente, giorno.toString(QStringLiteral("yyyy-MM-dd")), estensione);
}

QString CartellaDocumenti() {
    const QString documenti = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documenti.isEmpty() && QDir(documenti).exists()) return documenti;
    return QDir::homePath();
}

QString CampoCsv(const QString& testo) {
    QString t = testo;
    // A spreadsheet runs a cell that begins with one of these as a formula (an exercise file
    // may be named "=1+1.es1"): the leading apostrophe keeps it as text.
    if (!t.isEmpty() && (t.front() == u'=' || t.front() == u'+' || t.front() == u'@' ||
                         (t.front() == u'-' && !(t.size() > 1 && t.at(1).isDigit()))))
        t.prepend(u'\'');
    // Judged on the text after the apostrophe may have been added, since that is what ends up in
    // the field.
    const bool virgolette = t.contains(u';') || t.contains(u'"') || t.contains(u'\n') || t.contains(u'\r') ||
                            (!t.isEmpty() && (t.front().isSpace() || t.back().isSpace()));
    if (!virgolette) return t;
    // Inner quotes are doubled before the outer ones are put on; the other way round the outer
    // pair would be doubled too. The text a"b;c becomes "a""b;c".
    t.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + t + u'"';
}

QByteArray TestoCsv(const GrigliaStampabile& griglia) {
    // The UTF-8 byte-order mark, by which spreadsheets recognise the encoding and show accented
    // letters correctly.
    QByteArray csv("\xEF\xBB\xBF");
    for (int r = 0; r < griglia.Rows(); ++r) {
        QString riga;
        for (int c = 0; c < griglia.Cols(); ++c) {
            if (c > 0) riga += u';';
            // The top-left cell is replaced whatever the grid holds there; the other cells are
            // taken from the grid.
            const QString cella = r == 0 && c == 0 ? QStringLiteral("N.") : griglia.TextMatrix(r, c);
            riga += CampoCsv(cella);
        }
        csv += riga.toUtf8() + "\r\n";
    }
    return csv;
}

bool ScriviCsv(const QString& percorso, const GrigliaStampabile& griglia) {
    return File::ScriviIntero(percorso, TestoCsv(griglia));
}

EsitoStampa EsportaPdf(const QString& percorso, const GrigliaStampabile& griglia,
                       const IntestazioneStampa& intestazione,
                       const std::function<bool(int, int)>& avanzamento) {
    const QFileInfo destinazione(percorso);
    // Being in the destination's own folder, the temporary file can be renamed into place without
    // being copied from another disk. The random identifier keeps two exports to the same path
    // from sharing it.
    const QString provvisorio = destinazione.absoluteDir().filePath(
        QStringLiteral(".%1.%2.tmp")
            .arg(destinazione.fileName(), QUuid::createUuid().toString(QUuid::Id128)));
    EsitoStampa esito;
    {
        // The printer lives only in this block, so it is destroyed, and has let go of the file,
        // before the file is removed or renamed.
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setOutputFileName(provvisorio);
        pdf.setDocName(QStringLiteral("%1 %2").arg(QString::fromUtf8(TitoloResoconto), intestazione.alunno));
        esito = StampaGriglia(pdf, griglia, 2, 2, intestazione, avanzamento);
    }
    if (!esito.riuscita) {
        QFile::remove(provvisorio);
        // This message is recognised by its opening words and rewritten with the path the user
        // chose instead of the temporary one. The wording here and the one StampaGriglia returns
        // must stay in step.
        if (esito.errore.startsWith(QStringLiteral("Non è stato possibile creare")))
            esito.errore = QStringLiteral("Non è stato possibile creare il file «%1».").arg(percorso);
        return esito;
    }
    std::error_code errore;
    // The overload with an error code reports a failure there instead of throwing, so the
    // temporary file can be removed and the user told.
    std::filesystem::rename(provvisorio.toStdU16String(), percorso.toStdU16String(), errore);
    if (errore) {
        QFile::remove(provvisorio);
        esito.riuscita = false;
        esito.errore = QStringLiteral("Non è stato possibile scrivere il file «%1».").arg(percorso);
    }
    return esito;
}

} // namespace Esportazione
