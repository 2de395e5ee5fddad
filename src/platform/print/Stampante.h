#pragma once
// The printer service: the system's default printer, or none when no printer is installed;
// the print dialog, where the user may choose a range of pages; and the save dialog for a
// report exported to a file. The program uses the real one (StampanteSistema); a test gives
// a printer that writes a PDF file of its own and answers the dialogs from a script.

#include <QString>
#include <memory>

class QPrinter;
class QWidget;

class Stampante {
public:
    virtual ~Stampante() = default;
    // A printer ready to print on, at high resolution; nullptr when there is none.
    virtual std::unique_ptr<QPrinter> Predefinita() = 0;
    // The print dialog for a document of pagine pages: the user may choose the printer, the
    // copies and a page range, which are set on stampante. False when cancelled.
    virtual bool Imposta(QWidget* proprietario, QPrinter& stampante, int pagine) = 0;
    // Asks where to save a file, proposing percorsoProposto (folder and name); filtro is the
    // file type shown ("Documenti PDF (*.pdf)"), estensione the one added to a name typed
    // without it. Returns the full path, or an empty string on cancel.
    virtual QString SalvaFile(QWidget* proprietario, const QString& titolo, const QString& percorsoProposto,
                              const QString& filtro, const QString& estensione) = 0;
};

// The system's printers (CUPS on Linux) and Qt's print and save dialogs.
class StampanteSistema : public Stampante {
public:
    std::unique_ptr<QPrinter> Predefinita() override;
    bool Imposta(QWidget* proprietario, QPrinter& stampante, int pagine) override;
    QString SalvaFile(QWidget* proprietario, const QString& titolo, const QString& percorsoProposto,
                      const QString& filtro, const QString& estensione) override;
};
