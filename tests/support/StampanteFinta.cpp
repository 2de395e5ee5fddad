/*
 * Gives out printers that write numbered PDF files, answers the print and save dialogs from
 * queues, and reads PDF files back through command line tools. The path of each file is noted when
 * its printer is made, so a test can pass it to the reading functions once printing has ended.
 */
#include "support/StampanteFinta.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

std::unique_ptr<QPrinter> StampanteFinta::Predefinita() {
    if (nessuna) return nullptr;
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setPageSize(QPageSize(QPageSize::A4));
    // The count of earlier printers numbers the file: the first is stampa1.pdf.
    const QString file = QDir(cartella_).filePath(QStringLiteral("stampa%1.pdf").arg(stampe.size() + 1));
    p->setOutputFileName(file);
    stampe << file;
    return p;
}

bool StampanteFinta::Imposta(QWidget*, QPrinter& stampante, int pagine) {
    pagineOfferte << pagine;
    // Clears a range left by an earlier dialog on the same printer.
    stampante.setPrintRange(QPrinter::AllPages);
    if (pagineScelte.empty()) return true;
    const auto [da, a] = pagineScelte.front();
    pagineScelte.pop_front();
    // A first page of 0 cancels, whatever the second number is.
    if (da == 0) return false;
    stampante.setPrintRange(QPrinter::PageRange);
    stampante.setFromTo(da, a);
    return true;
}

QString StampanteFinta::SalvaFile(QWidget*, const QString&, const QString& percorsoProposto, const QString&,
                                  const QString&) {
    const QFileInfo proposto(percorsoProposto);
    nomiProposti << proposto.fileName();
    cartelleProposte << proposto.absolutePath();
    if (salvataggi.empty()) return {};
    const QString f = salvataggi.front();
    salvataggi.pop_front();
    return f;
}

namespace {

QString Esegui(const QString& programma, const QStringList& argomenti) {
    QProcess p;
    p.start(programma, argomenti);
    // Also false when the program could not be started. Callers see an empty text in each case of
    // failure.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

int PaginePdf(const QString& percorso) {
    const QString info = Esegui(QStringLiteral("pdfinfo"), {percorso});
    // The multiline option lets ^ match at the start of any line, as the page count is not on the
    // first.
    const auto m =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString TestoPdf(const QString& percorso, int da, int a) {
    QStringList arg{QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(da)};
    if (a > 0) arg << QStringLiteral("-l") << QString::number(a);
    // The dash sends the text to standard output, where Esegui reads it.
    arg << percorso << QStringLiteral("-");
    return Esegui(QStringLiteral("pdftotext"), arg);
}

QSizeF FormatoPdf(const QString& percorso) {
    const QString info = Esegui(QStringLiteral("pdfinfo"), {percorso});
    const auto m = QRegularExpression(QStringLiteral("^Page size:\\s+([\\d.]+) x ([\\d.]+)"),
                                      QRegularExpression::MultilineOption)
                       .match(info);
    // "595 x 842" gives QSizeF(595, 842); without a match the size is invalid.
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}
