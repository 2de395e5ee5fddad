// The program's own printer service with Qt's real dialogs, answered as a user would.
#include "platform/print/Stampante.h"
#include "report/Esportazione.h"

#include <QAbstractPrintDialog>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace {

// Calls azione on the first visible dialog of type T once it is open.
template <typename T> void QuandoAperto(const std::function<void(T*)>& azione) {
    // The timer has no parent and fires inside the event loop the modal dialog runs, so a test
    // must arm it before the call that opens the dialog and blocks.
    auto* guarda = new QTimer;
    guarda->setInterval(20);
    QObject::connect(guarda, &QTimer::timeout, [guarda, azione] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<T*>(w); d && d->isVisible()) {
                // Stopping first keeps a later tick from answering the same dialog twice if azione
                // runs events of its own.
                guarda->stop();
                // Deletion is deferred because this code runs inside the timer's own timeout
                // signal, and the lambda belongs to that connection.
                guarda->deleteLater();
                azione(d);
                return;
            }
    });
    guarda->start();
}

} // namespace

class TestStampante : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void salvaFile_proponeNomeECartella();
    void salvaFile_annulla();
    void finestraDiStampa_offreLePagine();

private:
    // Removed with its contents when the test object is destroyed, so it outlives every slot that
    // uses its path.
    QTemporaryDir casa_;
};

namespace {

// The documents folder the save dialog should propose: the test's own home on Linux; on
// Windows the user's, which no variable moves.
QString CartellaDocumentiAttesa(const QTemporaryDir& casa) {
#ifdef Q_OS_WIN
    Q_UNUSED(casa);
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).canonicalPath();
#else
    return QDir(casa.filePath("Documents")).canonicalPath();
#endif
}

} // namespace

void TestStampante::initTestCase() {
    // A home of the test's own, with its documents folder.
    qputenv("HOME", casa_.path().toLocal8Bit());
    // With this variable set, Qt could read the user's folder settings from outside the temporary
    // home and find another documents folder.
    qunsetenv("XDG_CONFIG_HOME");
    // The folder must exist before the tests run, since canonicalPath() returns an empty string
    // for a missing one.
    QDir(casa_.path()).mkpath("Documents");
}

void TestStampante::salvaFile_proponeNomeECartella() {
    QCOMPARE(QDir(Esportazione::CartellaDocumenti()).canonicalPath(), CartellaDocumentiAttesa(casa_));
    const QString proposto =
        QDir(Esportazione::CartellaDocumenti()).filePath("Resoconto Mario 2026-12-22.csv");
    // Filled in while the dialog is open and compared after SalvaFile returns, when the captured
    // references are still valid.
    QString cartellaVista, nomeVisto;
    QuandoAperto<QFileDialog>([&](QFileDialog* d) {
        cartellaVista = d->directory().canonicalPath();
        // "fileNameEdit" is the object name inside Qt's own file dialog; a native one has no such
        // child, and findChild would return null.
        nomeVisto = d->findChild<QLineEdit*>("fileNameEdit")->text();
        d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->click();
    });
    StampanteSistema sistema;
    const QString scelto =
        sistema.SalvaFile(nullptr, "Esporta il resoconto in CSV", proposto, "File CSV (*.csv)", "csv");
    QCOMPARE(cartellaVista, CartellaDocumentiAttesa(casa_));
    QCOMPARE(nomeVisto, QString("Resoconto Mario 2026-12-22.csv"));
    // Both sides are made canonical so that a symbolic link in the temporary path doesn't make
    // equal folders differ.
    QCOMPARE(QDir(QFileInfo(scelto).absolutePath()).canonicalPath(), CartellaDocumentiAttesa(casa_));
    QCOMPARE(QFileInfo(scelto).fileName(), QString("Resoconto Mario 2026-12-22.csv"));
}

void TestStampante::salvaFile_annulla() {
    QuandoAperto<QFileDialog>(
        [](QFileDialog* d) { d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click(); });
    StampanteSistema sistema;
    // Cancelling must give an empty path, even though a name was proposed.
    QCOMPARE(sistema.SalvaFile(nullptr, "Esporta", casa_.filePath("Documents/a.pdf"), "Documenti PDF (*.pdf)",
                               "pdf"),
             QString());
}

void TestStampante::finestraDiStampa_offreLePagine() {
    QPrinter stampante(QPrinter::HighResolution);
#ifdef Q_OS_WIN
    // Windows's print dialog takes only a printer of the system's.
    if (QPrinterInfo::availablePrinters().isEmpty()) QSKIP("no printer on this system (Wine has none)");
#else
    // PDF output lets the dialog work without an installed printer, with the file kept in the
    // temporary home.
    stampante.setOutputFormat(QPrinter::PdfFormat);
    stampante.setOutputFileName(casa_.filePath("prova.pdf"));
#endif
    // These starting values differ from the expected ones, so the checks fail if the callback
    // never runs.
    bool intervallo = false;
    int minimo = 0, massimo = 0;
    QuandoAperto<QPrintDialog>([&](QPrintDialog* d) {
        intervallo = d->testOption(QAbstractPrintDialog::PrintPageRange);
        minimo = d->minPage();
        massimo = d->maxPage();
        d->accept();
    });
    StampanteSistema sistema;
    // The last argument is the page count: 12 must appear in the dialog as the range 1 to 12.
    QVERIFY(sistema.Imposta(nullptr, stampante, 12));
    QVERIFY(intervallo);
    QCOMPARE(minimo, 1);
    QCOMPARE(massimo, 12);
    // The first watcher stopped after one dialog, so the second call needs its own; rejecting must
    // make Imposta return false.
    QuandoAperto<QPrintDialog>([](QPrintDialog* d) { d->reject(); });
    QVERIFY(!sistema.Imposta(nullptr, stampante, 12));
}

QTEST_MAIN(TestStampante)
#include "tst_stampante.moc"
