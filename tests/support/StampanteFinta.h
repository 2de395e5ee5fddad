#pragma once
// A printer for the tests: every "printer" it gives is a real QPrinter that writes a PDF file
// into a folder of the test, so what was printed can be read back (pdfinfo, pdftotext).
// It can also play a system with no printer installed, and answers the print and save
// dialogs from a script.

#include "platform/print/Stampante.h"

#include <QSizeF>
#include <QStringList>
#include <deque>
#include <utility>

class StampanteFinta : public Stampante {
public:
    explicit StampanteFinta(const QString& cartella) : cartella_(cartella) {}
    std::unique_ptr<QPrinter> Predefinita() override;
    bool Imposta(QWidget* proprietario, QPrinter& stampante, int pagine) override;
    QString SalvaFile(QWidget* proprietario, const QString& titolo, const QString& percorsoProposto,
                      const QString& filtro, const QString& estensione) override;

    // True: there is no printer (Predefinita gives nullptr).
    bool nessuna = false;
    // The PDF file of every printer given, in order.
    QStringList stampe;
    // Answers of the print dialog, one per dialog: {0, 0} cancels, {da, a} chooses that page
    // range; an empty script prints every page. The page counts it was given.
    std::deque<std::pair<int, int>> pagineScelte;
    QList<int> pagineOfferte;
    // Answers of the save dialog (an empty script cancels), the names it proposed and the
    // folders it proposed them in.
    std::deque<QString> salvataggi;
    QStringList nomiProposti;
    QStringList cartelleProposte;

private:
    QString cartella_;
};

// Reading a PDF back (its pages, words and pictures) takes poppler-utils, Linux tools: a test
// that does stops here elsewhere, once what came before has been checked.
#ifdef Q_OS_WIN
#define SERVONO_STRUMENTI_PDF() QSKIP("reading the PDF back needs poppler-utils (Linux)")
#else
#define SERVONO_STRUMENTI_PDF() static_cast<void>(0)
#endif

// Number of pages of a PDF file (pdfinfo); -1 when it cannot be read.
int PaginePdf(const QString& percorso);
// The text of the pages from..to (1-based, 0 = to the end) in reading layout (pdftotext -layout).
QString TestoPdf(const QString& percorso, int da = 1, int a = 0);
// Width and height of the first page in points.
QSizeF FormatoPdf(const QString& percorso);
