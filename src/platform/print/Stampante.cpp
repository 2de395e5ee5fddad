/*
 * Wraps Qt's printing and saving dialogs for the rest of the program. Predefinita builds the
 * QPrinter and hands its ownership to the caller, who may then pass it to Imposta so that the
 * user's choices land on that same object before printing. SalvaFile is independent of both and
 * only returns a path: nothing is written here.
 */
#include "platform/print/Stampante.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

std::unique_ptr<QPrinter> StampanteSistema::Predefinita() {
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // A system with printers but no default one still prints, on the first of them.
    if (info.isNull()) {
        const QList<QPrinterInfo> tutte = QPrinterInfo::availablePrinters();
        if (tutte.isEmpty()) return nullptr;
        info = tutte.first();
    }
    auto stampante = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    // A printer that is listed but not usable gives the same nullptr as no printer, so callers
    // have one failure to handle.
    if (!stampante->isValid()) return nullptr;
    return stampante;
}

bool StampanteSistema::Imposta(QWidget* proprietario, QPrinter& stampante, int pagine) {
    QPrintDialog dialogo(&stampante, proprietario);
    dialogo.setWindowTitle(QStringLiteral("Stampa il resoconto"));
    dialogo.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialogo.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialogo.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialogo.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    // The lower bound of 1 keeps the range in order for an empty document: pagine 0 gives 1 to 1
    // instead of 1 to 0.
    dialogo.setMinMax(1, std::max(1, pagine));
    dialogo.setFromTo(1, std::max(1, pagine));
    stampante.setPrintRange(QPrinter::AllPages);
    // The dialog stays above the borderless full-screen screens.
    dialogo.setWindowFlag(Qt::WindowStaysOnTopHint);
    return dialogo.exec() == QDialog::Accepted;
}

QString StampanteSistema::SalvaFile(QWidget* proprietario, const QString& titolo,
                                    const QString& percorsoProposto, const QString& filtro,
                                    const QString& estensione) {
    const QFileInfo proposto(percorsoProposto);
    QFileDialog dialogo(proprietario, titolo, proposto.absolutePath());
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setFileMode(QFileDialog::AnyFile);
    // Qt's own dialog is a widget of this process, so the stay-on-top flag set below applies to
    // it.
    dialogo.setOption(QFileDialog::DontUseNativeDialog, true);
    dialogo.setNameFilters({filtro});
    dialogo.setDefaultSuffix(estensione);
    dialogo.selectFile(proposto.fileName());
    dialogo.setWindowFlag(Qt::WindowStaysOnTopHint);
    if (dialogo.exec() != QDialog::Accepted) return {};
    const QStringList scelti = dialogo.selectedFiles();
    return scelti.isEmpty() ? QString() : scelti.first();
}
