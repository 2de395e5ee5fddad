/*
 * Exercises program start-up, the single-copy lock, the exit question, the timed pause and the
 * Italian button texts, and checks what each leaves on disk, in the message list and in the
 * navigator. The start-up tests give AvviaProgramma the state of a fresh Ambiente and a lock file
 * in their own temporary directory, then read the outcome back from amb. The lock tests use
 * IstanzaUnica alone, set against a second object or another process. The pause tests run on an
 * OrologioFinto, so the length of a pause is measured in fake seconds.
 */
#include "Avvio.h"
#include "core/Cartelle.h"
#include "core/Pausa.h"
#include "core/Uscita.h"
#include "platform/text/Temporanei.h"
#include "support/TestSupport.h"
#include "ui/Navigatore.h"
#include "ui/clsResize.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// Qt Test runs these slots in the order of declaration. The class holds no fields and each test
// builds its own objects, so a test can also be run by name on its own.
class TestAvvio : public QObject {
    Q_OBJECT
private slots:
    void primoAvvio_alberoSenzaProfiloESplash();
    void avvio_leggeIlProfiloPredefinito();
    void secondaCopia_rifiutataSenzaToccareNulla();
    // Qt Test pairs this with the slot of the same name without "_data": it runs this one once,
    // then the other for each row added here.
    void avanziDiCopieMorte_nonBloccano_data();
    void avanziDiCopieMorte_nonBloccano();
    void copiaVivaInAltroProcesso_esclude();
    void temporaneiDelProfilo_rimossiAllAvvio();
    void confermaUscita_noRestaSiTermina();
    void pausa_consegnaGliEventiEAttendeIlTempo();
    void pausa_orologioCheAttraversaLaMezzanotte();
    void pulsantiStandardInItaliano();
};

void TestAvvio::primoAvvio_alberoSenzaProfiloESplash() {
    Ambiente amb;
    QTemporaryDir lock;
    // The lock file sits in a directory made for this test, so a copy of the program already
    // running on the machine cannot hold it.
    IstanzaUnica istanza(lock.filePath("lumetra.lock"));
    QCOMPARE(AvviaProgramma(*amb.stato, istanza), 0);
    for (const QString& c : Cartelle::AlberoCartelle())
        QVERIFY(QFileInfo(c).isDir());
    QVERIFY(QFileInfo(Cartelle::FileAvviso()).isFile());
    // FileUtente below names the default profile's file, yet no file may exist: a first start
    // works on default values without writing them.
    QVERIFY(QDir(Cartelle::CartellaUtenti()).entryList(QDir::Files).isEmpty());
    QCOMPARE(amb.stato->NomeUtente, QString("_predefinito"));
    QCOMPARE(amb.stato->FileUtente, Cartelle::CartellaUtenti() + "_predefinito.INI");
    QCOMPARE(amb.stato->MessaggioUscita, QString::fromUtf8("Vuoi tornare al menù?"));
    QCOMPARE(amb.stato->ProfiloUtente, ProfiloUtente{});
    QVERIFY(amb.messaggi->mostrati.isEmpty());
    QWidget* splash = amb.stato->navigatore().Corrente();
    QVERIFY(splash);
    QCOMPARE(splash->objectName(), QString("FormAvvio"));
    QVERIFY(splash->isVisible());
    // Comparing the boolean lets any seed but 0 pass, as the exact value cannot be known
    // beforehand.
    QCOMPARE(amb.casuale->seme == 0, false); // seeded from the clock
    splash->close();
}

void TestAvvio::avvio_leggeIlProfiloPredefinito() {
    Ambiente amb;
    // The tree has to exist before the profile is saved, since the file goes into the users
    // folder.
    amb.CreaAlbero();
    ProfiloUtente p;
    // Colour values keep red in the lowest byte: 255 is 0x0000FF and gives QColor(255, 0, 0)
    // below, while 16777215 is 0xFFFFFF, white.
    p.ColoreSfondo = 255;
    p.ColoreFont = 16777215;
    // The file is saved as ".ini", while a first start names it ".INI". On a file system that
    // tells letter cases apart, the profile is read only if the lookup ignores case.
    QVERIFY(PerIni::SalvaProfilo(p, Cartelle::CartellaUtenti() + "_predefinito.ini"));
    QTemporaryDir lock;
    IstanzaUnica istanza(lock.filePath("lumetra.lock"));
    QCOMPARE(AvviaProgramma(*amb.stato, istanza), 0);
    QCOMPARE(amb.stato->ProfiloUtente, p);
    // The splash shows the profile's colours.
    QWidget* splash = amb.stato->navigatore().Corrente();
    QVERIFY(splash);
    auto* titolo = splash->findChild<QLabel*>("Label2_0");
    QVERIFY(titolo);
    // The colours are taken on activation, once the start-up handler has returned.
    QTRY_COMPARE(titolo->palette().color(QPalette::WindowText), QColor(255, 255, 255));
    // The wait above has already seen the activation, so a plain comparison is enough for the
    // background.
    QCOMPARE(splash->findChild<QWidget*>("Area")->palette().color(QPalette::Window), QColor(255, 0, 0));
    splash->close();
}

void TestAvvio::secondaCopia_rifiutataSenzaToccareNulla() {
    Ambiente amb;
    QTemporaryDir lock;
    IstanzaUnica prima(lock.filePath("lumetra.lock"));
    // prima keeps the lock until the test returns. Both objects live in one process, so the lock
    // must also exclude a second holder inside the same process.
    QVERIFY(prima.Acquisisci());
    IstanzaUnica seconda(lock.filePath("lumetra.lock"));
    // Only a non-zero result is required; the exact exit code is left open.
    QVERIFY(AvviaProgramma(*amb.stato, seconda) != 0);
    QCOMPARE(amb.messaggi->mostrati.size(), 1);
    const MessaggioMostrato& m = amb.messaggi->mostrati.first();
    QCOMPARE(m.testo, QString::fromUtf8("E' già stata avviata una copia di questo programma!"));
    QCOMPARE(m.titolo, QString("Error"));
    QCOMPARE(m.icona, IconaMessaggio::Critica);
    QCOMPARE(m.pulsanti, PulsantiMessaggio::Ok);
    // The root folder must still be missing, which holds only if the lock is tried before any
    // folder is created.
    QVERIFY(!QFileInfo::exists(Cartelle::Radice()));
    QVERIFY(!amb.stato->navigatore().Corrente());
}

// Each row carries a keyword that the test turns into a leftover at the lock's path. A new keyword
// needs its own branch there, or the row would run with no leftover at all.
void TestAvvio::avanziDiCopieMorte_nonBloccano_data() {
    QTest::addColumn<QString>("avanzo");
    QTest::newRow("copia caduta") << "caduta";
    QTest::newRow("vuoto") << "vuoto"; // killed between creating and writing the lock
    QTest::newRow("illeggibile") << "binario";
    QTest::newRow("altro computer") << "host";
    QTest::newRow("cartella vuota") << "cartella";
    QTest::newRow("cartella piena") << "cartellaPiena";
    QTest::newRow("collegamento rotto") << "link";
}

void TestAvvio::avanziDiCopieMorte_nonBloccano() {
    QFETCH(QString, avanzo);
    QTemporaryDir lock;
    const QString percorso = lock.filePath("lumetra.lock");
    if (avanzo == "caduta") {
        // It names a process that no longer runs.
        QProcess finita;
        // The test program itself, started with -help, prints its options and ends, which gives a
        // finished process without needing another program.
        finita.start(QCoreApplication::applicationFilePath(), {"-help"});
        QVERIFY(finita.waitForFinished());
        // The file holds a process id, the program's name and the computer's name, one per line.
        // processId() is 0 when nothing is running, and then 999999 is written instead.
        ScriviFile(percorso, QByteArray::number(finita.processId() ? finita.processId() : 999999) +
                                 "\nlumetra\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    } else if (avanzo == "vuoto") {
        ScriviFile(percorso, {});
    } else if (avanzo == "binario") {
        // The explicit length keeps the bytes after the first zero; without it the array would end
        // after \xff.
        ScriviFile(percorso, QByteArray("\xff\x00\x13garbage\x00", 12));
    } else if (avanzo == "host") {
        // The id 4242 belongs to another computer, so looking it up among this computer's
        // processes would prove nothing.
        ScriviFile(percorso, "4242\nlumetra\naltro-computer-della-scuola\n");
    } else if (avanzo == "cartella") {
        QVERIFY(QDir().mkpath(percorso));
    } else if (avanzo == "cartellaPiena") {
        ScriviFile(percorso + "/dentro.txt", "x");
    } else if (avanzo == "link") {
        // QFileInfo::exists follows links and answers false for this one, although the name in the
        // folder is taken.
        QVERIFY(QFile::link(lock.filePath("non-esiste"), percorso));
    }
    {
        // Both objects of this block are destroyed at its closing brace, which must free the lock
        // before dopo asks for it.
        IstanzaUnica istanza(percorso);
        QVERIFY(istanza.Acquisisci());
        // Still one copy at a time, also on the alternate file.
        IstanzaUnica seconda(percorso);
        QVERIFY(!seconda.Acquisisci());
    }
    // Once the first copy has ended the next one starts.
    IstanzaUnica dopo(percorso);
    QVERIFY(dopo.Acquisisci());
    // Getting round a folder at the lock's path must not cost the user its contents.
    if (avanzo == "cartellaPiena") QVERIFY(QFileInfo::exists(percorso + "/dentro.txt"));
}

void TestAvvio::copiaVivaInAltroProcesso_esclude() {
#ifdef Q_OS_WIN
    QSKIP("the other process is util-linux's flock");
#endif
    QTemporaryDir lock;
    const QString percorso = lock.filePath("lumetra.lock");
    IstanzaUnica nostra(percorso);
    QVERIFY(nostra.Acquisisci());
    // Another process asks for the same lock on the same file, as a second copy would.
    QProcess altra;
    // Exit code 7 can only mean that the lock was refused: had it been granted, flock would have
    // run "true" and returned 0.
    altra.start("flock", {"--nonblock", "--conflict-exit-code", "7", percorso, "true"});
    QVERIFY(altra.waitForFinished());
    QCOMPARE(altra.exitCode(), 7);

    // And the other way round: a live holder in another process refuses this one until it ends.
    QTemporaryDir lock2;
    const QString percorso2 = lock2.filePath("lumetra.lock");
    QProcess tiene;
    tiene.start("flock", {"--close", percorso2, "sleep", "30"}); // the lock is flock's own, not sleep's
    QVERIFY(tiene.waitForStarted());
    QTRY_VERIFY(QFileInfo::exists(percorso2));
    // flock creates the file before it locks it, so the file's existence does not yet prove that
    // the lock is held. The short wait covers that gap.
    QTest::qWait(100);
    {
        IstanzaUnica seconda(percorso2);
        QVERIFY(!seconda.Acquisisci());
    }
    tiene.kill();
    // kill() only sends the signal; the lock is free once the process has really ended.
    QVERIFY(tiene.waitForFinished());
    IstanzaUnica terza(percorso2);
    QVERIFY(terza.Acquisisci());
}

void TestAvvio::temporaneiDelProfilo_rimossiAllAvvio() {
    Ambiente amb;
    amb.CreaAlbero();
    const QString utenti = Cartelle::CartellaUtenti();
    // This is the computer's part of a temporary name, which is built as target file, computer,
    // process id and ".tmp".
    const QString qui = Temporanei::Macchina();
    // A process of this computer that has ended.
    QProcess finito;
    finito.start(QCoreApplication::applicationFilePath(), {"-functions"});
    QVERIFY(finito.waitForFinished(30000));
    const QString morto = QString::number(finito.processId());
    const QString vivo = QString::number(QCoreApplication::applicationPid());
    // Sets the modification time back two days; setFileTime needs the file to be open. A QVERIFY
    // that fails in here leaves only the lambda, so the test is marked failed but runs on.
    auto vecchio = [](const QString& percorso) {
        QFile f(percorso);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime));
    };
    // What saves cut short leave: removed when provably abandoned.
    ScriviFile(utenti + "Anna.ini." + qui + "." + morto + ".tmp", "True\r\n");
    // A process on another computer cannot be looked up from here, so only age shows that this
    // file is abandoned. The fresh "Anna.ini.aula-2.4711.tmp" below has the same form and must
    // stay.
    ScriviFile(utenti + "Luca.ini.aula-2.4711.tmp", "");
    vecchio(utenti + "Luca.ini.aula-2.4711.tmp");
    // The exercise folders are swept as well, not just the users folder.
    const QString esercizio = Cartelle::CartellaEsercizi(1) + "b e d.es1." + qui + "." + morto + ".tmp";
    ScriviFile(esercizio, "b\r\n");
    ScriviFile(utenti + "Anna.ini.aB3dE9", "True\r\n"); // an older version's, two days old
    vecchio(utenti + "Anna.ini.aB3dE9");
    // Saves that may be going on right now: another computer's, this process's own, an older
    // version's anywhere; and files that only look alike.
    const QStringList restano = {"Anna.ini",
                                 "Anna.ini.1234567",
                                 "Anna.ini.aula-2.4711.tmp",
                                 "Anna.ini.bak",
                                 "Anna.opzioni.ini." + qui + "." + vivo + ".tmp",
                                 "_predefinito.INI.Zz0000"};
    // These files are written just now, so none is old. "Zz0000" has the six-character ending of
    // the removed "aB3dE9" but is fresh, while "1234567" has seven characters.
    for (const QString& nome : restano)
        ScriviFile(utenti + nome, "dati");
    QTemporaryDir lock;
    IstanzaUnica istanza(lock.filePath("lumetra.lock"));
    QCOMPARE(AvviaProgramma(*amb.stato, istanza), 0);
    QStringList attesi = restano;
    attesi.sort();
    // Comparing the whole sorted listing catches both a leftover that stayed and a file that was
    // wrongly deleted.
    QCOMPARE(QDir(utenti).entryList(QDir::Files, QDir::Name), attesi);
    QVERIFY(!QFileInfo::exists(esercizio));
    if (QWidget* w = amb.stato->navigatore().Corrente()) w->close();
}

void TestAvvio::confermaUscita_noRestaSiTermina() {
    Ambiente amb;
    clsResize layout;
    amb.stato->LayoutCorrente = &layout;
    // The answers are used up in order: the first question gets No, the second Si.
    amb.messaggi->risposte = {RispostaMessaggio::No, RispostaMessaggio::Si};
    ConfermaUscita(*amb.stato, nullptr);
    // terminato stays at -1 until the program is asked to end, then holds the exit code, 0 in the
    // second half.
    QCOMPARE(amb.terminato, -1);
    QCOMPARE(amb.stato->LayoutCorrente, &layout);
    const MessaggioMostrato m = amb.messaggi->mostrati.first();
    QCOMPARE(m.testo, QString("Vuoi uscire dal programma?"));
    QCOMPARE(m.titolo, QString("Esercizi per la lumetra"));
    QCOMPARE(m.icona, IconaMessaggio::Domanda);
    QCOMPARE(m.pulsanti, PulsantiMessaggio::SiNo);

    // With the users folder in place, the empty listing at the end shows that nothing was saved,
    // not just that the folder is missing.
    amb.CreaAlbero();
    ConfermaUscita(*amb.stato, nullptr);
    QCOMPARE(amb.terminato, 0);
    QCOMPARE(amb.stato->LayoutCorrente, nullptr);
    // Nothing is saved on the way out.
    QVERIFY(QDir(Cartelle::CartellaUtenti()).entryList(QDir::Files).isEmpty());
}

void TestAvvio::pausa_consegnaGliEventiEAttendeIlTempo() {
    OrologioFinto orologio;
    // Each reading moves the clock on by this step. At 0.01 a two-second pause takes about 200
    // readings, which leaves time for the key press to arrive.
    orologio.passoPerLettura = 0.01;
    QLineEdit casella;
    casella.show();
    QString ricevuto;
    // A key press queued during the pause reaches its handler while the pause runs.
    QTimer::singleShot(0, [&] {
        // The event is created with new because postEvent takes ownership and deletes it after
        // delivery.
        QKeyEvent* e = new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
        QCoreApplication::postEvent(&casella, e);
    });
    QObject::connect(&casella, &QLineEdit::textChanged, [&](const QString& t) {
        ricevuto = t;
        orologio.passoPerLettura = 0.5; // the pause must still wait out its two seconds
    });
    const double inizio = orologio.secondi;
    Pausa(2.0, orologio);
    QCOMPARE(ricevuto, QString(" "));
    QVERIFY(orologio.secondi - inizio >= 2.0);
    // Once the key has arrived the clock moves in half seconds, so the pause may end somewhat past
    // 2.0; the upper bound leaves room for that and for a few extra readings.
    QVERIFY(orologio.secondi - inizio < 3.5);
}

void TestAvvio::pausa_orologioCheAttraversaLaMezzanotte() {
    OrologioFinto orologio;
    orologio.adesso = QDateTime(QDate(2026, 12, 22), QTime(23, 59, 59));
    // 23:59:59 is 86399 seconds after midnight. With secondi equal to origine the elapsed time
    // starts at zero, and two seconds later the clock stands at 86401, on the next day.
    orologio.secondi = orologio.origine =
        86399.0; // seconds since midnight would wrap here; elapsed time does not
    orologio.passoPerLettura = 0.25;
    Pausa(2.0, orologio);
    QVERIFY(orologio.secondi >= 86401.0);
    QVERIFY(orologio.Adesso().date() == QDate(2026, 12, 23));
}

void TestAvvio::pulsantiStandardInItaliano() {
    // The translation is installed before the box exists, because the buttons get their texts when
    // they are created.
    QVERIFY(InstallaTraduzioniQt());
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    // The '&' that marks a shortcut letter is removed, since it may or may not be part of the
    // text.
    QCOMPARE(box.button(QMessageBox::Yes)->text().remove('&'), QString::fromUtf8("Sì"));
    QCOMPARE(box.button(QMessageBox::No)->text().remove('&'), QString("No"));
}

// The tests show widgets, so the generated main has to create a QApplication.
QTEST_MAIN(TestAvvio)
#include "tst_avvio.moc"
