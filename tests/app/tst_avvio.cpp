#include "app/Avvio.h"
#include "app/Cartelle.h"
#include "app/Navigatore.h"
#include "support/TestSupport.h"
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

class TestAvvio : public QObject {
    Q_OBJECT
private slots:
    void primoAvvio_alberoSenzaProfiloESplash();
    void avvio_leggeIlProfiloPredefinito();
    void secondaCopia_rifiutataSenzaToccareNulla();
    void copiaCaduta_nonBloccaIlProssimoAvvio();
    void confermaUscita_noRestaSiTermina();
    void pausa_consegnaGliEventiEAttendeIlTempo();
    void pausa_orologioCheAttraversaLaMezzanotte();
    void pulsantiStandardInItaliano();
};

void TestAvvio::primoAvvio_alberoSenzaProfiloESplash() {
    Ambiente amb;
    QTemporaryDir lock;
    IstanzaUnica istanza(lock.filePath("lumetra.lock"));
    QCOMPARE(AvviaProgramma(*amb.stato, istanza), 0);
    for (const QString& c : Cartelle::AlberoCartelle())
        QVERIFY(QFileInfo(c).isDir());
    QVERIFY(QFileInfo(Cartelle::FileAvviso()).isFile());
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
    QCOMPARE(amb.casuale->seme == 0, false); // seeded from the clock
    splash->close();
}

void TestAvvio::avvio_leggeIlProfiloPredefinito() {
    Ambiente amb;
    amb.CreaAlbero();
    ProfiloUtente p;
    p.ColoreSfondo = 255;
    p.ColoreFont = 16777215;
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
    QCOMPARE(splash->findChild<QWidget*>("Area")->palette().color(QPalette::Window), QColor(255, 0, 0));
    splash->close();
}

void TestAvvio::secondaCopia_rifiutataSenzaToccareNulla() {
    Ambiente amb;
    QTemporaryDir lock;
    IstanzaUnica prima(lock.filePath("lumetra.lock"));
    QVERIFY(prima.Acquisisci());
    IstanzaUnica seconda(lock.filePath("lumetra.lock"));
    QVERIFY(AvviaProgramma(*amb.stato, seconda) != 0);
    QCOMPARE(amb.messaggi->mostrati.size(), 1);
    const MessaggioMostrato& m = amb.messaggi->mostrati.first();
    QCOMPARE(m.testo, QString::fromUtf8("E' già stata avviata una copia di questo programma!"));
    QCOMPARE(m.titolo, QString("Error"));
    QCOMPARE(m.icona, IconaMessaggio::Critica);
    QCOMPARE(m.pulsanti, PulsantiMessaggio::Ok);
    QVERIFY(!QFileInfo::exists(Cartelle::Radice()));
    QVERIFY(!amb.stato->navigatore().Corrente());
}

void TestAvvio::copiaCaduta_nonBloccaIlProssimoAvvio() {
    QTemporaryDir lock;
    const QString percorso = lock.filePath("lumetra.lock");
    // The lock a crashed copy leaves behind: it names a process that no longer runs.
    QProcess finita;
    finita.start("true");
    QVERIFY(finita.waitForFinished());
    const qint64 pidMorto = finita.processId() ? finita.processId() : 999999;
    QFile f(percorso);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::number(pidMorto) + "\nlumetra\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    f.close();
    IstanzaUnica istanza(percorso);
    QVERIFY(istanza.Acquisisci());
}

void TestAvvio::confermaUscita_noRestaSiTermina() {
    Ambiente amb;
    clsResize layout;
    amb.stato->LayoutCorrente = &layout;
    amb.messaggi->risposte = {RispostaMessaggio::No, RispostaMessaggio::Si};
    ConfermaUscita(*amb.stato, nullptr);
    QCOMPARE(amb.terminato, -1);
    QCOMPARE(amb.stato->LayoutCorrente, &layout);
    const MessaggioMostrato m = amb.messaggi->mostrati.first();
    QCOMPARE(m.testo, QString("Vuoi uscire dal programma?"));
    QCOMPARE(m.titolo, QString("Esercizi per la lumetra"));
    QCOMPARE(m.icona, IconaMessaggio::Domanda);
    QCOMPARE(m.pulsanti, PulsantiMessaggio::SiNo);

    amb.CreaAlbero();
    ConfermaUscita(*amb.stato, nullptr);
    QCOMPARE(amb.terminato, 0);
    QCOMPARE(amb.stato->LayoutCorrente, nullptr);
    // Nothing is saved on the way out.
    QVERIFY(QDir(Cartelle::CartellaUtenti()).entryList(QDir::Files).isEmpty());
}

void TestAvvio::pausa_consegnaGliEventiEAttendeIlTempo() {
    OrologioFinto orologio;
    orologio.passoPerLettura = 0.01;
    QLineEdit casella;
    casella.show();
    QString ricevuto;
    // A key press queued during the pause reaches its handler while the pause runs.
    QTimer::singleShot(0, [&] {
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
    QVERIFY(orologio.secondi - inizio < 3.5);
}

void TestAvvio::pausa_orologioCheAttraversaLaMezzanotte() {
    OrologioFinto orologio;
    orologio.adesso = QDateTime(QDate(2026, 12, 22), QTime(23, 59, 59));
    orologio.secondi = orologio.origine =
        86399.0; // seconds since midnight would wrap here; elapsed time does not
    orologio.passoPerLettura = 0.25;
    Pausa(2.0, orologio);
    QVERIFY(orologio.secondi >= 86401.0);
    QVERIFY(orologio.Adesso().date() == QDate(2026, 12, 23));
}

void TestAvvio::pulsantiStandardInItaliano() {
    QVERIFY(InstallaTraduzioniQt());
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box.button(QMessageBox::Yes)->text().remove('&'), QString::fromUtf8("Sì"));
    QCOMPARE(box.button(QMessageBox::No)->text().remove('&'), QString("No"));
}

QTEST_MAIN(TestAvvio)
#include "tst_avvio.moc"
