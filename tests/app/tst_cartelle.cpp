/*
 * Checks where the settings tree is placed, how it is created and how the exercise library gets
 * into it, on real files in temporary folders. CreaCartelle is run on clean, incomplete, complete
 * and blocked trees, and the result is read back from disk. The tests hold it to creating just
 * what is missing, writing the notice only when it created something, and copying the library only
 * into folders it has just made. The root comes from an environment variable or from an option
 * read by LeggiArgomenti, and Cartelle::Radice() returns the outcome.
 */
#include "core/Cartelle.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_WIN
#include <windows.h>

namespace {
bool Segna(const QString& percorso, DWORD attributo) {
    const auto* nome = reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(percorso).utf16());
    // SetFileAttributesW replaces the whole set, so the new flag is added to the current ones. The
    // second read confirms that the flag was really set.
    return SetFileAttributesW(nome, GetFileAttributesW(nome) | attributo) &&
           (GetFileAttributesW(nome) & attributo);
}
} // namespace
#endif

class TestCartelle : public QObject {
    Q_OBJECT
private slots:
    void alberoPulito_noveCartelleInOrdineEAvvisoEsatto();
    void unaCartellaMancante_soloQuellaEAvvisoRiscritto();
    void tuttoPresente_avvisoCancellatoNonRiscritto();
    void esistenza();
    void cartellaImpossibile_erroreConPercorsoEMotivo();
    void radiceSpostata_opzioneOVariabile_data();
    void radiceSpostata_opzioneOVariabile();
    void radiceSpostata_opzioneSenzaCartella_messaggio();
    void libreria_copiataSoloNelleCartelleCreateMaiSovrascritta();
};

void TestCartelle::alberoPulito_noveCartelleInOrdineEAvvisoEsatto() {
    Ambiente amb;
    const QStringList albero = Cartelle::AlberoCartelle();
    // The count is checked first because the lines below index up to albero[8]. The root comes
    // first, and the paths end in a slash, so names can be appended directly.
    QCOMPARE(albero.size(), 9);
    QCOMPARE(albero[0], amb.RadiceDiProva());
    QCOMPARE(albero[3], amb.RadiceDiProva() + "Lumetra/utenti/report/");
    QCOMPARE(albero[8], amb.RadiceDiProva() + "Lumetra/dati/esercizi/es3/");
    Cartelle::CreaCartelle();
    for (const QString& c : albero)
        QVERIFY2(QFileInfo(c).isDir(), qPrintable(c));

    // The notice is compared byte for byte: lines end in CR LF, the blank lines hold one space,
    // and "ò" is the single byte F2, not the two bytes of UTF-8.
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
    // The old text makes a rewrite visible, and the file written next shows that a user's profile
    // in the same tree is left untouched.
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
    // The notice is deleted while all the folders stay, so the next run has nothing to create and
    // no reason to write it again.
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
    // Without its closing slash the path looks like a file's, but it still names a folder.
    QVERIFY(!Cartelle::EsisteFile(Cartelle::CartellaReport().chopped(1)));
    ScriviFile(Cartelle::CartellaUtenti() + ".nascosto.ini", "x");
#ifdef Q_OS_WIN
    // Windows hides by an attribute, not by the leading dot.
    QVERIFY(Segna(Cartelle::CartellaUtenti() + ".nascosto.ini", FILE_ATTRIBUTE_HIDDEN));
    ScriviFile(Cartelle::CartellaUtenti() + "sistema.ini", "x");
    // The file is found before it gets the system attribute and not afterwards, so the attribute
    // alone makes the difference.
    QVERIFY(Cartelle::EsisteFile(Cartelle::CartellaUtenti() + "sistema.ini"));
    QVERIFY(Segna(Cartelle::CartellaUtenti() + "sistema.ini", FILE_ATTRIBUTE_SYSTEM));
    // Asking in another letter case also checks that the search which ignores case leaves out
    // system files.
    QVERIFY(!Cartelle::EsisteFile(Cartelle::CartellaUtenti() + "SISTEMA.ini"));
    QVERIFY(Cartelle::EsisteCartella(Cartelle::CartellaUtenti())); // folders count all entries
#endif
    // A hidden file does not count as existing: by its leading dot on Unix, by the attribute set
    // above on Windows.
    QVERIFY(!Cartelle::EsisteFile(Cartelle::CartellaUtenti() + ".nascosto.ini"));
    ScriviFile(Cartelle::CartellaUtenti() + "Anna.ini", "x");
    // Names match in any letter case, even where the file system itself tells "Anna.ini" and
    // "ANNA.INI" apart.
    QVERIFY(Cartelle::EsisteFile(Cartelle::CartellaUtenti() + "ANNA.INI"));
}

void TestCartelle::cartellaImpossibile_erroreConPercorsoEMotivo() {
    Ambiente amb;
    // A file stands where the program's folder should be.
    QDir().mkpath(Cartelle::Radice());
    // A plain file already has the name "Lumetra", so the folder of that name cannot be created.
    ScriviFile(Cartelle::Radice() + "Lumetra", "intralcio");
    try {
        Cartelle::CreaCartelle();
        // Reached only if nothing was thrown; it fails the test and returns from it.
        QFAIL("expected an error");
    } catch (const Cartelle::ErroreCartella& e) {
        QVERIFY(e.percorso.endsWith("Lumetra/"));
        QVERIFY(e.Messaggio().contains("Lumetra"));
        QVERIFY(!e.motivo.isEmpty());
    }
    // The root was already there, so nothing was created and no notice written.
    QVERIFY(!QFileInfo::exists(Cartelle::FileAvviso()));
}

// The "@" in the arguments stands for the test's temporary folder, which does not exist yet when
// the rows are built. The test puts the real path in its place.
void TestCartelle::radiceSpostata_opzioneOVariabile_data() {
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<QString>("variabile");
    QTest::addColumn<QString>("attesa"); // below the test's folder
    QTest::newRow("variabile") << QStringList{"lumetra"} << "rete/Impostazioni"
                               << "rete/Impostazioni/";
    QTest::newRow("opzione e cartella") << QStringList{"lumetra", "--impostazioni", "@/S/Orsel"} << ""
                                        << "S/Orsel/";
    QTest::newRow("opzione=cartella") << QStringList{"lumetra", "--impostazioni=@/S/Orsel/"} << ""
                                      << "S/Orsel/";
    // Both sources are given here: the variable says "b", the option says "a", and "a" is
    // expected. The unknown "-x" before the option must be passed over.
    QTest::newRow("l'opzione vince") << QStringList{"lumetra", "-x", "--impostazioni", "@/a"} << "b"
                                     << "a/";
#ifdef Q_OS_WIN
    QTest::newRow("separatori di Windows") << QStringList{"lumetra", "--impostazioni", "@\\S\\Orsel\\"} << ""
                                           << "S/Orsel/";
#endif
    // "S/./x/../Orsel" has to come out as "S/Orsel/": the dot is dropped and "x" is cancelled by
    // "..".
    QTest::newRow("percorso da ripulire")
        << QStringList{"lumetra", "--impostazioni", "@/S/./x/../Orsel"} << ""
        << "S/Orsel/";
}

void TestCartelle::radiceSpostata_opzioneOVariabile() {
    QFETCH(QStringList, argomenti);
    QFETCH(QString, variabile);
    QFETCH(QString, attesa);
    Ambiente amb;
    QTemporaryDir base;
    const QString cartella = QDir::fromNativeSeparators(base.path());
    // The loop goes by reference so that the replacement changes the list handed to
    // LeggiArgomenti.
    for (QString& a : argomenti)
        a.replace(u'@', QDir::toNativeSeparators(cartella));
    // A relative variable is taken from the current folder.
    const QString corrente = QDir::currentPath();
    QVERIFY(QDir::setCurrent(cartella));
    qputenv(Cartelle::VariabileRadice, variabile.toUtf8());
    QString errore;
    QVERIFY(Cartelle::LeggiArgomenti(argomenti, errore));
    const QString radice = Cartelle::Radice();
    Cartelle::CreaCartelle();
    // The old current folder comes back only after the root has been read and the tree created,
    // because a relative variable depends on the current folder at that time.
    QDir::setCurrent(corrente);
    QCOMPARE(radice, cartella + u'/' + attesa);
    QCOMPARE(Cartelle::CartellaEsercizi(3), radice + "Lumetra/dati/esercizi/es3/");
    QVERIFY(QFileInfo(Cartelle::CartellaEsercizi(3)).isDir());
    QVERIFY(QFileInfo(radice + "leggimi.txt").isFile());
    // Nothing may appear under the root that Ambiente provides, which shows that the whole tree
    // has moved.
    QVERIFY(!QFileInfo::exists(amb.RadiceDiProva()));
}

void TestCartelle::radiceSpostata_opzioneSenzaCartella_messaggio() {
    Ambiente amb;
    // The folder is missing in three ways: nothing follows the option, nothing follows the "=", or
    // the next argument is itself an option and must not be taken as a folder.
    for (const QStringList& argomenti :
         {QStringList{"lumetra", "--impostazioni"}, QStringList{"lumetra", "--impostazioni="},
          QStringList{"lumetra", "--impostazioni", "--altro"}}) {
        QString errore;
        QVERIFY(!Cartelle::LeggiArgomenti(argomenti, errore));
        QVERIFY2(errore.contains("--impostazioni") && errore.contains("cartella"), qPrintable(errore));
        // A refused command line leaves the root as it was.
        QCOMPARE(Cartelle::Radice(), amb.RadiceDiProva());
    }
}

void TestCartelle::libreria_copiataSoloNelleCartelleCreateMaiSovrascritta() {
    Ambiente amb;
    QTemporaryDir programma;
    const QString p = programma.path() + u'/';
    ScriviFile(p + "esercizi/es1/b_d.es1", "[b]bdbd\r\n");
    ScriviFile(p + "esercizi/es2/il_li.es2", "[il]\r\nli\r\n");
    ScriviFile(p + "esercizi/es3/sole.es3", "Il#sole\r\n");
    // Copying a file normally carries its permissions along. The read-only original therefore
    // shows, in the check for WriteOwner below, that the copy is made writable.
    QFile::setPermissions(p + "esercizi/es3/sole.es3", QFileDevice::ReadOwner);

    // A first start fills the three exercise folders, and the copies can be changed.
    Cartelle::CreaCartelle(p);
    QCOMPARE(LeggiFile(Cartelle::CartellaEsercizi(1) + "b_d.es1"), QByteArray("[b]bdbd\r\n"));
    QCOMPARE(LeggiFile(Cartelle::CartellaEsercizi(2) + "il_li.es2"), QByteArray("[il]\r\nli\r\n"));
    QVERIFY(QFileInfo(Cartelle::CartellaEsercizi(3) + "sole.es3").permissions() & QFileDevice::WriteOwner);

    // Folders already there are left alone: a deleted library file does not come back...
    QVERIFY(QFile::remove(Cartelle::CartellaEsercizi(1) + "b_d.es1"));
    // The changed text would be lost if the second run copied the library into a folder that
    // already exists.
    ScriviFile(Cartelle::CartellaEsercizi(2) + "il_li.es2", "mio");
    Cartelle::CreaCartelle(p);
    QVERIFY(!QFileInfo::exists(Cartelle::CartellaEsercizi(1) + "b_d.es1"));
    QCOMPARE(LeggiFile(Cartelle::CartellaEsercizi(2) + "il_li.es2"), QByteArray("mio"));

    // ...and a copy into a folder never replaces a file of the same name in any letter case.
    ScriviFile(Cartelle::CartellaEsercizi(1) + "B_D.ES1", "del maestro");
    // "b_d.es1" counts as the same name as "B_D.ES1", so nothing is copied and the result is 0. A
    // case-sensitive file system would accept both files, so the listing below also checks that
    // only one is there.
    QCOMPARE(Cartelle::CopiaLibreria(p + "esercizi/es1/", Cartelle::CartellaEsercizi(1)), 0);
    QCOMPARE(LeggiFile(Cartelle::CartellaEsercizi(1) + "B_D.ES1"), QByteArray("del maestro"));
    QCOMPARE(QDir(Cartelle::CartellaEsercizi(1)).entryList(QDir::Files), QStringList{"B_D.ES1"});

    // An exercise folder created again (deleted by hand) receives the library again.
    QVERIFY(QDir(Cartelle::CartellaEsercizi(3)).removeRecursively());
    Cartelle::CreaCartelle(p);
    QCOMPARE(LeggiFile(Cartelle::CartellaEsercizi(3) + "sole.es3"), QByteArray("Il#sole\r\n"));
    // A missing library is no error.
    QVERIFY(QDir(Cartelle::CartellaEsercizi(2)).removeRecursively());
    Cartelle::CreaCartelle(p + "manca/");
    QVERIFY(QDir(Cartelle::CartellaEsercizi(2)).isEmpty());
}

// No widgets are used here, so a main with just a QCoreApplication is enough and no display is
// needed.
QTEST_GUILESS_MAIN(TestCartelle)
#include "tst_cartelle.moc"
