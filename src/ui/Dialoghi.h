#pragma once
// The standard open-file, colour and font dialogs, as a service: the program shows Qt's
// dialogs, a test answers from a script.

#include <QColor>
#include <QFont>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

class QWidget;

// Pairs (text shown in the type box, file pattern); the first pair is selected.
using FiltriFile = QList<QPair<QString, QString>>;

class Dialoghi {
public:
    virtual ~Dialoghi() = default;
    // Open-file dialog: only an existing file in an existing folder can be confirmed; a name
    // typed without extension gets estensionePredefinita. Returns the full path, or an empty
    // string on cancel.
    virtual QString ApriFile(QWidget* proprietario, const QString& titolo, const QString& nomeIniziale,
                             const FiltriFile& filtri, const QString& cartellaIniziale,
                             const QString& estensionePredefinita) = 0;
    // Colour dialog: solid colours only, no colour preselected, custom colours not remembered.
    virtual std::optional<QColor> ScegliColore(QWidget* proprietario) = 0;
    // Font dialog over the screen fonts, effects offered, opening on the font now set (its face,
    // style and size), so that choosing only a face keeps the size. The point size of the
    // result may have a fractional part.
    virtual std::optional<QFont> ScegliFont(QWidget* proprietario, const QFont& attuale) = 0;
};

// Qt's own dialogs.
class DialoghiQt : public Dialoghi {
public:
    QString ApriFile(QWidget* proprietario, const QString& titolo, const QString& nomeIniziale,
                     const FiltriFile& filtri, const QString& cartellaIniziale,
                     const QString& estensionePredefinita) override;
    std::optional<QColor> ScegliColore(QWidget* proprietario) override;
    std::optional<QFont> ScegliFont(QWidget* proprietario, const QFont& attuale) override;
};
