/*
 * Looks up a printer to print on and, separately, asks the user for the path of a PDF file. Both
 * methods report an ordinary absence through their result, a null pointer or an empty string, so
 * the caller tests it before going on.
 */
#include "records/Stampante.h"

#include <QDir>
#include <QFileDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

std::unique_ptr<QPrinter> StampanteSistema::Predefinita() {
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // A system with printers but no default one still prints, on the first of them.
    if (info.isNull()) {
        const QList<QPrinterInfo> tutte = QPrinterInfo::availablePrinters();
        if (tutte.isEmpty()) return nullptr;
        info = tutte.first();
    }
    auto stampante = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    if (!stampante->isValid()) return nullptr;
    return stampante;
}

QString StampanteSistema::SalvaPdf(QWidget* proprietario, const QString& nomeIniziale) {
    QString cartella = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The platform can name a documents folder that does not exist yet, so this is checked before
    // the dialog opens there.
    if (cartella.isEmpty() || !QDir(cartella).exists()) cartella = QDir::homePath();
    QFileDialog dialogo(proprietario, QStringLiteral("Salva il report in un file PDF"), cartella);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setFileMode(QFileDialog::AnyFile);
    // Qt's own dialog is an ordinary widget, so the window flag set below takes effect on it.
    dialogo.setOption(QFileDialog::DontUseNativeDialog, true);
    dialogo.setNameFilters({QStringLiteral("Documenti PDF (*.pdf)")});
    // A name typed as "marzo" comes back as "marzo.pdf".
    dialogo.setDefaultSuffix(QStringLiteral("pdf"));
    dialogo.selectFile(QDir(cartella).filePath(nomeIniziale));
    // The dialog stays above the borderless full-screen screens.
    dialogo.setWindowFlag(Qt::WindowStaysOnTopHint);
    if (dialogo.exec() != QDialog::Accepted) return {};
    const QStringList scelti = dialogo.selectedFiles();
    return scelti.isEmpty() ? QString() : scelti.first();
}
