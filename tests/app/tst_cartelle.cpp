#include "app/Cartelle.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

class TestCartelle : public QObject {
    Q_OBJECT
private slots:
    void alberoPulito_noveCartelleInOrdineEAvvisoEsatto();
    void unaCartellaMancante_soloQuellaEAvvisoRiscritto();
    void tuttoPresente_avvisoCancellatoNonRiscritto();
    void esistenza();
    void cartellaImpossibile_erroreConPercorsoEMotivo();
};

void TestCartelle::alberoPulito_noveCartelleInOrdineEAvvisoEsatto() {
    Ambiente amb;
    const QStringList albero = Cartelle::AlberoCartelle();
    QCOMPARE(albero.size(), 9);
    QCOMPARE(albero[0], amb.dati.path() + "/ImpostazioniProgrammiOrsel/");
    QCOMPARE(albero[3], amb.dati.path() + "/ImpostazioniProgrammiOrsel/Lumetra/utenti/report/");
    QCOMPARE(albero[8], amb.dati.path() + "/ImpostazioniProgrammiOrsel/Lumetra/dati/esercizi/es3/");
    Cartelle::CreaCartelle();
    for (const QString& c : albero)
        QVERIFY2(QFileInfo(c).isDir(), qPrintable(c));

    const QByteArray atteso =
        "Questa cartella contiene i files di impostazione dei programmi presenti nel sito lumetra.it.\r\n"
        " \r\n"
        "Se qualche programma presenta problemi di funzionamento pu\xF2"
        " essere utile cancellare il file *.ini "
        "relativo al programma in quata cartella.\r\n"
        " \r\n"
        "Non cancellare questo file.\r\n";
    QCOMPARE(LeggiFile(Cartelle::FileAvviso()), atteso);
    // No profile is written by building the tree.
    QVERIFY(QDir(Cartelle::CartellaUtenti()).entryList(QDir::Files).isEmpty());
}

void TestCartelle::unaCartellaMancante_soloQuellaEAvvisoRiscritto() {
    Ambiente amb;
    Cartelle::CreaCartelle();
    QVERIFY(QDir(Cartelle::CartellaReport()).removeRecursively());
    ScriviFile(Cartelle::FileAvviso(), "vecchio");
    ScriviFile(Cartelle::CartellaUtenti() + "mario.ini", "x");
    Cartelle::CreaCartelle();
    QVERIFY(QFileInfo(Cartelle::CartellaReport()).isDir());
    QVERIFY(LeggiFile(Cartelle::FileAvviso()).startsWith("Questa cartella"));
    QCOMPARE(LeggiFile(Cartelle::CartellaUtenti() + "mario.ini"), QByteArray("x"));
}

void TestCartelle::tuttoPresente_avvisoCancellatoNonRiscritto() {
    Ambiente amb;
    Cartelle::CreaCartelle();
    QVERIFY(QFile::remove(Cartelle::FileAvviso()));
    Cartelle::CreaCartelle();
    QVERIFY(!QFileInfo::exists(Cartelle::FileAvviso()));
}

void TestCartelle::esistenza() {
    Ambiente amb;
    Cartelle::CreaCartelle();
    QVERIFY(!Cartelle::EsisteCartella(QString()));
    QVERIFY(Cartelle::EsisteCartella(Cartelle::CartellaReport()));
    QVERIFY(!Cartelle::EsisteCartella(Cartelle::CartellaReport() + "manca/"));
    QVERIFY(!Cartelle::EsisteFile(Cartelle::CartellaReport())); // a folder is no file
    QVERIFY(!Cartelle::EsisteFile(Cartelle::CartellaReport().chopped(1)));
    ScriviFile(Cartelle::CartellaUtenti() + ".nascosto.ini", "x");
    QVERIFY(!Cartelle::EsisteFile(Cartelle::CartellaUtenti() + ".nascosto.ini"));
    ScriviFile(Cartelle::CartellaUtenti() + "Anna.ini", "x");
    QVERIFY(Cartelle::EsisteFile(Cartelle::CartellaUtenti() + "ANNA.INI"));
}

void TestCartelle::cartellaImpossibile_erroreConPercorsoEMotivo() {
    Ambiente amb;
    // A file stands where the program's folder should be.
    QDir().mkpath(Cartelle::Radice());
    ScriviFile(Cartelle::Radice() + "Lumetra", "intralcio");
    try {
        Cartelle::CreaCartelle();
        QFAIL("expected an error");
    } catch (const Cartelle::ErroreCartella& e) {
        QVERIFY(e.percorso.endsWith("Lumetra/"));
        QVERIFY(e.Messaggio().contains("Lumetra"));
        QVERIFY(!e.motivo.isEmpty());
    }
    // The root was already there, so nothing was created and no notice written.
    QVERIFY(!QFileInfo::exists(Cartelle::FileAvviso()));
}

QTEST_GUILESS_MAIN(TestCartelle)
#include "tst_cartelle.moc"
