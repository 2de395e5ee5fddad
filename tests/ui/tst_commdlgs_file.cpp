// The open-file choice on Qt's real dialog, driven as a person would: type a name, confirm or
// cancel.

#include "core/Cartelle.h"
#include "support/TestSupport.h"
#include "ui/CommDlgs.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace {

// Steps carried out, one after the other, on whatever modal window is open; a step returns
// true when it is done.
class Copione : public QObject {
public:
    using Passo = std::function<bool(QWidget*)>;
    // The script must exist before the call that opens the dialog: that call blocks, and the timer
    // goes on firing inside the dialog's own event loop.
    explicit Copione(QList<Passo> passi) : passi_(std::move(passi)) {
        connect(&timer_, &QTimer::timeout, this, [this] {
            // With no modal window open the tick does nothing, so a step simply waits for its
            // window to appear.
            QWidget* modale = QApplication::activeModalWidget();
            if (!modale) return;
            if (passi_.isEmpty()) {
                // The last step's answer may still be on its way (a queued accept, which
                // Windows may deliver after a due timer): only a window still open a tick
                // later was not expected.
                if (modale != ultimoVisto_) {
                    // For example, a window first seen at one tick is only remembered; if it is
                    // still the active one 20 ms later it counts as unexpected.
                    ultimoVisto_ = modale;
                    return;
                }
                // Nothing more was expected: note what stayed open and close it.
                inattesi << modale->metaObject()->className() + QStringLiteral(" ") +
                                (qobject_cast<QMessageBox*>(modale)
                                     ? qobject_cast<QMessageBox*>(modale)->text()
                                     : modale->windowTitle());
                // Closing the window lets the blocked call return, so the test fails with a
                // message instead of hanging.
                if (auto* dialogo = qobject_cast<QDialog*>(modale)) dialogo->reject();
                return;
            }
            // A step that returns false stays first and is tried again at the next tick, so steps
            // need no delays of their own.
            if (passi_.first()(modale)) passi_.removeFirst();
        });
        timer_.start(20);
    }
    // Checks both directions: a step left over means an expected window never came, an entry in
    // `inattesi` that one too many did.
    bool Finito() const { return passi_.isEmpty() && inattesi.isEmpty(); }
    QStringList inattesi;

private:
    QList<Passo> passi_;
    // A QPointer becomes null when its window is destroyed, so a new window at the same address is
    // not taken for the old one.
    QPointer<QWidget> ultimoVisto_;
    QTimer timer_;
};

QFileDialog* Dialogo(QWidget* w) {
    // Null for another kind of window, which the steps turn into "not yet".
    return qobject_cast<QFileDialog*>(w);
}

// The name is captured by value because the step runs long after this function has returned.
Copione::Passo Scrivi(const QString& nome) {
    return [nome](QWidget* w) {
        QFileDialog* d = Dialogo(w);
        if (!d) return false;
        // The object name that Qt's own dialog gives to its name box.
        auto* casella = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!casella) return false;
        casella->setText(nome);
        // Queued so that the step ends first. Accepting a missing file opens a warning with its
        // own event loop; called directly, this step would still be first in the list while the
        // warning waited for the next one.
        QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
        return true;
    };
}

Copione::Passo Annulla() {
    return [](QWidget* w) {
        QFileDialog* d = Dialogo(w);
        if (!d) return false;
        d->reject();
        return true;
    };
}

// The dialog's own warning about a missing file, closed.
Copione::Passo ChiudiAvviso(QString* testo) {
    // `testo` is written when the step runs, so the caller's string must outlive the script.
    return [testo](QWidget* w) {
        auto* m = qobject_cast<QMessageBox*>(w);
        if (!m) return false;
        *testo = m->text();
        // Control goes back to the file dialog, which is still open beneath the warning.
        m->accept();
        return true;
    };
}

} // namespace

class TestScegliFile : public QObject {
    Q_OBJECT
private slots:
    void init();
    void dialogoComeChiesto();
    void scelte_data();
    void scelte();
    void fileInesistenteRifiutato();

private:
    std::unique_ptr<Ambiente> amb;
    QString cartella;
};

// QtTest calls this before each test function and each data row, so no choice sees the state left
// by another.
void TestScegliFile::init() {
    amb = std::make_unique<Ambiente>();
    amb->CreaAlbero();
    // Puts the real Qt dialogs in the state's services, so that ScegliFile opens a window the
    // script can drive.
    amb->stato->servizi.dialoghi = std::make_shared<DialoghiQt>();
    // The path ends with a slash; file names are appended to it directly here and in the checks.
    cartella = Cartelle::CartellaEsercizi(1);
    ScriviFile(cartella + QStringLiteral("prova.es1"), "[b]bd\r\n");
    ScriviFile(cartella + QStringLiteral("Nota"), "x");
}

void TestScegliFile::dialogoComeChiesto() {
    QStringList tipi;
    QString filtro, suffisso, titolo, cartellaMostrata;
    // Starts at a value other than the expected one, so that a step that never ran cannot pass the
    // check.
    QFileDialog::FileMode modo = QFileDialog::AnyFile;
    QStringList filtri;
    // The values are copied out and compared after the dialog has closed, because a failed QtTest
    // check inside the step would leave just the step, not the test.
    Copione c({[&](QWidget* w) {
                   QFileDialog* d = Dialogo(w);
                   if (!d) return false;
                   titolo = d->windowTitle();
                   auto* combo = d->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
                   for (int i = 0; combo && i < combo->count(); ++i)
                       tipi << combo->itemText(i);
                   filtro = combo ? combo->currentText() : QString();
                   filtri = d->nameFilters();
                   suffisso = d->defaultSuffix();
                   cartellaMostrata = d->directory().absolutePath();
                   modo = d->fileMode();
                   return true;
               },
               Annulla()});
    // A name left from an earlier choice: cancelling must empty it, not keep it.
    amb->stato->NomeFileScelto = QStringLiteral("vecchio.es1");
    QWidget proprietario;
    const QString scelto = ScegliFile(*amb->stato, &proprietario, QStringLiteral("Open"), QString(),
                                      FiltriEsercizio(1), cartella, QStringLiteral("es1"));
    QVERIFY(c.Finito());
    QCOMPARE(scelto, QString());
    QCOMPARE(amb->stato->NomeFileScelto, QString());
    QCOMPARE(titolo, QStringLiteral("Open"));
    // The list shows the descriptions without their patterns; the patterns are checked through
    // nameFilters below.
    QCOMPARE(tipi, (QStringList{"*.es1", "Files di testo"}));
    QCOMPARE(filtro, QStringLiteral("*.es1"));
    // "*.*" means every file, also one without a dot.
    QCOMPARE(filtri.value(1), QStringLiteral("Files di testo (*)"));
    QCOMPARE(suffisso, QStringLiteral("es1"));
    // absolutePath gives no final slash, so one is added before comparing.
    QCOMPARE(cartellaMostrata + u'/', cartella);
    QCOMPARE(modo, QFileDialog::ExistingFile);
}

void TestScegliFile::scelte_data() {
    QTest::addColumn<QString>("scritto");
    QTest::addColumn<QString>("file");
    QTest::newRow("nome intero") << "prova.es1"
                                 << "prova.es1";
    // The default suffix completes the name: "prova" becomes "prova.es1".
    QTest::newRow("senza estensione") << "prova"
                                      << "prova.es1";
    QTest::newRow("altre maiuscole") << "PROVA"
                                     << "prova.es1";
    // The folder is not known yet when the rows are built, so a marker stands for it and the test
    // replaces it.
    QTest::newRow("percorso completo") << "<cartella>prova.es1"
                                       << "prova.es1";
    // The file exists exactly as typed, so the suffix must not be added to it.
    QTest::newRow("file senza punto") << "Nota"
                                      << "Nota";
}

void TestScegliFile::scelte() {
    QFETCH(QString, scritto);
    QFETCH(QString, file);
    scritto.replace(QStringLiteral("<cartella>"), cartella);
    Copione c({Scrivi(scritto)});
    const QString scelto = ScegliFile(*amb->stato, nullptr, QStringLiteral("Open"), QString(),
                                      FiltriEsercizio(1), cartella, QStringLiteral("es1"));
    // Checked before Finito so that a failure names the window that was not expected.
    QVERIFY2(c.inattesi.isEmpty(), qPrintable(c.inattesi.join(QStringLiteral("; "))));
    QVERIFY(c.Finito());
#ifdef Q_OS_WIN
    // Windows opens the file by any spelling of its name and keeps the one typed.
    constexpr Qt::CaseSensitivity caso = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity caso = Qt::CaseSensitive;
#endif
    // Canonical paths on both sides, so that a temporary folder reached through a symbolic link
    // still compares equal.
    const QString percorso = QFileInfo(scelto).canonicalFilePath();
    QVERIFY2(percorso.compare(QFileInfo(cartella + file).canonicalFilePath(), caso) == 0,
             qPrintable(percorso));
    // The state holds the bare file name, also when a full path was typed.
    QVERIFY2(amb->stato->NomeFileScelto.compare(file, caso) == 0, qPrintable(amb->stato->NomeFileScelto));
}

// Four steps in order: type a name that does not exist, close the warning, see that the dialog is
// still open, cancel it.
void TestScegliFile::fileInesistenteRifiutato() {
    QString avviso;
    bool ancoraAperto = false;
    Copione c({Scrivi(QStringLiteral("manca")), ChiudiAvviso(&avviso),
               [&](QWidget* w) {
                   // This step is done whatever window it meets; the flag becomes true just when
                   // that window is the file dialog.
                   ancoraAperto = Dialogo(w) != nullptr;
                   return true;
               },
               Annulla()});
    const QString scelto = ScegliFile(*amb->stato, nullptr, QStringLiteral("Open"), QString(),
                                      FiltriEsercizio(1), cartella, QStringLiteral("es1"));
    QVERIFY(c.Finito());
    QVERIFY(!avviso.isEmpty());
    QVERIFY(ancoraAperto);
    QCOMPARE(scelto, QString());
    QCOMPARE(amb->stato->NomeFileScelto, QString());
}

QTEST_MAIN(TestScegliFile)
#include "tst_commdlgs_file.moc"
