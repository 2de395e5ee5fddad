#include "ui/Dialoghi.h"

#include "platform/text/File.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QLineEdit>

namespace {

// The open-file dialog of the exercise files. Names in the settings tree are matched without
// regard to letter case, as on the system the files come from: a name typed in another case
// opens the file that exists.
class DialogoApriFile : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override {
        const QStringList scelti = selectedFiles();
        auto* casella = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (scelti.size() == 1 && casella && !QFileInfo::exists(scelti.first())) {
            // The name with the default extension, in any case; else the name as typed, for a
            // file without extension.
            QStringList candidati = {File::TrovaSenzaCaso(scelti.first())};
            const QString scritto = casella->text();
            if (!scritto.isEmpty()) candidati << File::TrovaSenzaCaso(directory().absoluteFilePath(scritto));
            for (const QString& c : candidati) {
                if (!QFileInfo(c).isFile()) continue;
                // The dialog would add the extension once more to a name without a dot.
                if (!QFileInfo(c).fileName().contains(u'.')) setDefaultSuffix(QString());
                casella->setText(c);
                break;
            }
        }
        QFileDialog::accept();
    }
};

// A pattern of the original platform in the form Qt's dialog matches: there "*.*" is every
// file, also one without a dot in its name.
QString Modello(const QString& modello) {
    return modello == u"*.*" ? QStringLiteral("*") : modello;
}

} // namespace

QString DialoghiQt::ApriFile(QWidget* proprietario, const QString& titolo, const QString& nomeIniziale,
                             const FiltriFile& filtri, const QString& cartellaIniziale,
                             const QString& estensionePredefinita) {
    DialogoApriFile dialogo(proprietario, titolo, cartellaIniziale);
    dialogo.setObjectName(QStringLiteral("DialogoApriFile"));
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    dialogo.setFileMode(QFileDialog::ExistingFile);
    dialogo.setOption(QFileDialog::DontUseNativeDialog, true);
    // The type box shows the filters' texts only, as the original dialog does.
    dialogo.setOption(QFileDialog::HideNameFilterDetails, true);
    QStringList nomiFiltri;
    for (const auto& f : filtri)
        nomiFiltri << QStringLiteral("%1 (%2)").arg(f.first, Modello(f.second));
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

std::optional<QFont> DialoghiQt::ScegliFont(QWidget* proprietario, const QFont& attuale) {
    QFontDialog dialogo(proprietario);
    dialogo.setOption(QFontDialog::DontUseNativeDialog, true);
    dialogo.setOption(QFontDialog::ScalableFonts, true);
    dialogo.setOption(QFontDialog::NonScalableFonts, true);
    dialogo.setWindowTitle(QStringLiteral("Carattere"));
    // The face as drawn (a name the system maps, like arial, becomes the family it maps to),
    // at the size now set: picking another face keeps that size.
    const QString famiglia = QFontInfo(attuale).family();
    QFont iniziale(famiglia);
    iniziale.setPointSizeF(attuale.pointSizeF() > 0 ? attuale.pointSizeF() : QFontInfo(attuale).pointSizeF());
    iniziale.setUnderline(attuale.underline());
    // The dialog finds the style by its name, and the name Qt gives a regular font is
    // translated ("Normale"), which no family lists: it would then start on the family's first
    // style, bold italic. The family's own name of the style now set is found every time.
    const QFont::Weight peso = attuale.bold() ? QFont::Bold : QFont::Normal;
    const QStringList stili = QFontDatabase::styles(famiglia);
    for (const QString& stile : stili)
        if (QFontDatabase::weight(famiglia, stile) == peso &&
            QFontDatabase::italic(famiglia, stile) == attuale.italic()) {
            iniziale.setStyleName(stile);
            break;
        }
    dialogo.setCurrentFont(iniziale);
    if (dialogo.exec() != QDialog::Accepted) return std::nullopt;
    return dialogo.selectedFont();
}
