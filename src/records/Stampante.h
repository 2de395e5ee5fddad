#pragma once
// The printer service: the system's default printer, or none when no printer is installed;
// and the choice of a PDF file for the report when there is no printer to print on.
// The program uses the real one (StampanteSistema); a test gives a printer that writes a PDF
// file of its own.

#include <QString>
#include <memory>

class QPrinter;
class QWidget;

class Stampante {
public:
    virtual ~Stampante() = default;
    // A printer ready to print on, at high resolution; nullptr when there is none.
    virtual std::unique_ptr<QPrinter> Predefinita() = 0;
    // Asks where to save the report as a PDF file, proposing nomeIniziale (a bare file name)
    // in the user's documents folder. Returns the full path, or an empty string on cancel.
    virtual QString SalvaPdf(QWidget* proprietario, const QString& nomeIniziale) = 0;
};

// The system's printers (CUPS on Linux) and Qt's save dialog.
class StampanteSistema : public Stampante {
public:
    std::unique_ptr<QPrinter> Predefinita() override;
    QString SalvaPdf(QWidget* proprietario, const QString& nomeIniziale) override;
};
