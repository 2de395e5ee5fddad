#include "ui/Dialoghi.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontInfo>

QString DialoghiQt::ApriFile(QWidget* proprietario, const QString& titolo, const QString& nomeIniziale,
                             const FiltriFile& filtri, const QString& cartellaIniziale,
                             const QString& estensionePredefinita) {
    QFileDialog dialogo(proprietario, titolo, cartellaIniziale);
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    dialogo.setFileMode(QFileDialog::ExistingFile);
    dialogo.setOption(QFileDialog::ReadOnly, false);
    dialogo.setOption(QFileDialog::DontUseNativeDialog, true);
    QStringList nomiFiltri;
    for (const auto& f : filtri)
        nomiFiltri << QStringLiteral("%1 (%2)").arg(f.first, f.second);
    dialogo.setNameFilters(nomiFiltri);
    if (!nomiFiltri.isEmpty()) dialogo.selectNameFilter(nomiFiltri.first());
    dialogo.setDefaultSuffix(estensionePredefinita);
    if (!nomeIniziale.isEmpty()) dialogo.selectFile(nomeIniziale);
    if (dialogo.exec() != QDialog::Accepted) return {};
    const QStringList scelti = dialogo.selectedFiles();
    if (scelti.isEmpty() || !QFileInfo(scelti.first()).isFile()) return {};
    return scelti.first();
}

std::optional<QColor> DialoghiQt::ScegliColore(QWidget* proprietario) {
    QColorDialog dialogo(proprietario);
    // Custom colours are not remembered from one call to the next.
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, Qt::white);
    dialogo.setOption(QColorDialog::DontUseNativeDialog, true);
    dialogo.setWindowTitle(QStringLiteral("Colore"));
    if (dialogo.exec() != QDialog::Accepted) return std::nullopt;
    QColor c = dialogo.selectedColor();
    if (!c.isValid()) return std::nullopt;
    c.setAlpha(255); // solid colours only
    return c;
}

std::optional<QFont> DialoghiQt::ScegliFont(QWidget* proprietario) {
    QFontDialog dialogo(proprietario);
    dialogo.setOption(QFontDialog::DontUseNativeDialog, true);
    dialogo.setOption(QFontDialog::ScalableFonts, true);
    dialogo.setOption(QFontDialog::NonScalableFonts, true);
    dialogo.setWindowTitle(QStringLiteral("Carattere"));
    // Not the font now set: a plain regular font to start from (Qt would offer the first
    // family of the list, often in bold italic at 6 points).
    const QFont iniziale(QStringLiteral("Arial"), 12);
    dialogo.setCurrentFont(QFont(QFontInfo(iniziale).family(), 12));
    if (dialogo.exec() != QDialog::Accepted) return std::nullopt;
    return dialogo.selectedFont();
}
