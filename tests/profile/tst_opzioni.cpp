// The presentation options beside the profile: the profile's own file unchanged byte for byte,
// the options file found like the profile, every damage read as that setting's default, and
// the options file never taken for a user.
#include "app/FormMenu.h"
#include "core/Cartelle.h"
#include "profile/NomiUtente.h"
#include "profile/PerIni.h"
#include "settings/FormConfigura.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QListWidget>
#include <QRadioButton>
#include <QtTest>

namespace {
const QByteArray FilePredefinito =
    "False\r\narial\r\n 36 \r\n 6 \r\n 16777215 \r\n 0 \r\n 255 \r\n 5 \r\nTrue\r\n"
    " 2 \r\n 130 \r\n 100 \r\nTrue\r\nTrue\r\nTrue\r\nTrue\r\nArial\r\n 14 \r\n";
} // namespace

class TestOpzioni : public QObject {
    Q_OBJECT
private slots:
    void salvataggio_profiloIntattoOpzioniAccanto();
    void caricamento_ancheSeIlProfiloEDanneggiato();
    void unita_leOpzioniSalvateConQuelProfilo_data();
    void unita_leOpzioniSalvateConQuelProfilo();
    void lettura_danniDannoIlPredefinito_data();
    void lettura_danniDannoIlPredefinito();
    void nomeSenzaRiguardoAlleMaiuscole();
    void fileOpzioni_maiUnUtente();
    void spaziatura_cresceColCarattere();
};

void TestOpzioni::salvataggio_profiloIntattoOpzioniAccanto() {
    Ambiente amb;
    amb.CreaAlbero();
    ProfiloUtente p;
    p.Presentazione = {20, 100};
    const QString file = Cartelle::CartellaUtenti() + "Giulia.ini";
    QVERIFY(PerIni::SalvaProfilo(p, file));
    // The eighteen lines as every copy of the program reads them, whatever the options.
    QCOMPARE(LeggiFile(file), FilePredefinito);
    // Stamped with the profile it was saved with.
    const QByteArray timbro = Opzioni::Timbro(FilePredefinito).toLatin1();
    QCOMPARE(timbro.size(), 16);
    QCOMPARE(LeggiFile(Cartelle::CartellaUtenti() + "Giulia.opzioni.ini"),
             "[Presentazione]\r\nSpaziaturaLettere=20\r\nSpaziaturaParole=100\r\nProfilo=" + timbro + "\r\n");
    ProfiloUtente letto;
    PerIni::CaricaProfilo(letto, file);
    QCOMPARE(letto, p);
    // A user who keeps the defaults gets no file; one who goes back to them keeps the file,
    // now with the defaults.
    QVERIFY(PerIni::SalvaProfilo(ProfiloUtente{}, Cartelle::CartellaUtenti() + "Marco.ini"));
    QVERIFY(!QFile::exists(Cartelle::CartellaUtenti() + "Marco.opzioni.ini"));
    QVERIFY(PerIni::SalvaProfilo(ProfiloUtente{}, file));
    QCOMPARE(LeggiFile(Cartelle::CartellaUtenti() + "Giulia.opzioni.ini"),
             "[Presentazione]\r\nSpaziaturaLettere=0\r\nSpaziaturaParole=0\r\nProfilo=" + timbro + "\r\n");
    // Another user's options are their own; a user without the file gets the defaults.
    ProfiloUtente altro;
    altro.Presentazione = {5, 5};
    PerIni::CaricaProfilo(altro, Cartelle::CartellaUtenti() + "Marco.ini");
    QCOMPARE(altro.Presentazione, OpzioniPresentazione{});
}

void TestOpzioni::caricamento_ancheSeIlProfiloEDanneggiato() {
    // The two files stand alone: a damaged profile gives its defaults, the options still load.
    Ambiente amb;
    amb.CreaAlbero();
    const QString file = Cartelle::CartellaUtenti() + "Luca.ini";
    ScriviFile(file, "True\r\nrotto\r\n");
    ScriviFile(Cartelle::CartellaUtenti() + "Luca.opzioni.ini",
               "[Presentazione]\r\nSpaziaturaLettere=10\r\nSpaziaturaParole=30\r\n");
    ProfiloUtente p;
    p.NomeFont = "Comic Neue";
    PerIni::CaricaProfilo(p, file);
    QCOMPARE(p.NomeFont, QString("arial"));
    QCOMPARE(p.Presentazione, (OpzioniPresentazione{10, 30}));
}

void TestOpzioni::unita_leOpzioniSalvateConQuelProfilo_data() {
    // Which profile file the reader finds beside the options of the second save.
    QTest::addColumn<int>("profiloSuDisco");
    QTest::addColumn<int>("lettere");
    QTest::newRow("la seconda salvata per intero") << 2 << 20;
    QTest::newRow("interrotta tra i due file") << 1 << 10;
    QTest::newRow("profilo scritto da un altro programma") << 3 << 20;
}

void TestOpzioni::unita_leOpzioniSalvateConQuelProfilo() {
    QFETCH(int, profiloSuDisco);
    QFETCH(int, lettere);
    Ambiente amb;
    amb.CreaAlbero();
    const QString file = Cartelle::CartellaUtenti() + "Anna.ini";
    ProfiloUtente primo, secondo, altro;
    primo.Velocita = 5;
    primo.Presentazione = {10, 40};
    secondo.Velocita = 7;
    secondo.Presentazione = {20, 40};
    altro.Velocita = 9;
    QVERIFY(PerIni::SalvaProfilo(primo, file));
    QVERIFY(PerIni::SalvaProfilo(secondo, file));
    const ProfiloUtente* suDisco[] = {nullptr, &primo, &secondo, &altro};
    ScriviFile(file, PerIni::ComponiProfilo(*suDisco[profiloSuDisco]));
    ProfiloUtente letto;
    PerIni::CaricaProfilo(letto, file);
    QCOMPARE(letto.Velocita, suDisco[profiloSuDisco]->Velocita);
    QCOMPARE(int(letto.Presentazione.SpaziaturaLettere), lettere);
    // A third save keeps the second's options as the previous ones, not the first's.
    if (profiloSuDisco != 2) return;
    QVERIFY(PerIni::SalvaProfilo(altro, file));
    ScriviFile(file, PerIni::ComponiProfilo(secondo));
    PerIni::CaricaProfilo(letto, file);
    QCOMPARE(letto.Presentazione, secondo.Presentazione);
}

void TestOpzioni::lettura_danniDannoIlPredefinito_data() {
    QTest::addColumn<QByteArray>("contenuto");
    QTest::addColumn<int>("lettere");
    QTest::addColumn<int>("parole");
    QTest::newRow("vuoto") << QByteArray() << 0 << 0;
    QTest::newRow("a capo LF, maiuscole, spazi")
        << QByteArray("[presentazione]\n spaziaturalettere = 15 \n") << 15 << 0;
    QTest::newRow("lettere") << QByteArray(
                                    "[Presentazione]\r\nSpaziaturaLettere=dieci\r\nSpaziaturaParole=40\r\n")
                             << 0 << 40;
    QTest::newRow("fuori misura") << QByteArray(
                                         "[Presentazione]\r\nSpaziaturaLettere=51\r\nSpaziaturaParole=-1\r\n")
                                  << 0 << 0;
    QTest::newRow("oltre 16 bit") << QByteArray("[Presentazione]\r\nSpaziaturaLettere=70000\r\n") << 0 << 0;
    QTest::newRow("altra sezione") << QByteArray("[Altro]\r\nSpaziaturaLettere=20\r\n[Presentazione]\r\n"
                                                 "SpaziaturaParole=60\r\nChiaveNuova=1\r\n")
                                   << 0 << 60;
    QTest::newRow("senza sezione") << QByteArray("SpaziaturaLettere=20\r\n") << 0 << 0;
    QTest::newRow("byte a caso") << QByteArray("\xff\xfe\x00[Pres\x00entazione]=\r\n==\r\n", 24) << 0 << 0;
    QTest::newRow("massimi") << QByteArray(
                                    "[Presentazione]\r\nSpaziaturaLettere=50\r\nSpaziaturaParole=150\r\n")
                             << 50 << 150;
}

void TestOpzioni::lettura_danniDannoIlPredefinito() {
    QFETCH(QByteArray, contenuto);
    QFETCH(int, lettere);
    QFETCH(int, parole);
    const OpzioniPresentazione o = Opzioni::Leggi(contenuto);
    QCOMPARE(int(o.SpaziaturaLettere), lettere);
    QCOMPARE(int(o.SpaziaturaParole), parole);
}

void TestOpzioni::nomeSenzaRiguardoAlleMaiuscole() {
    // The profile "_predefinito.INI" (start-up) and the file "_PREDEFINITO.OPZIONI.INI" written
    // by another system are one user's: found, read, and replaced in place, never doubled.
    Ambiente amb;
    amb.CreaAlbero();
    const QString cartella = Cartelle::CartellaUtenti();
    ScriviFile(cartella + "_PREDEFINITO.OPZIONI.INI", "[Presentazione]\r\nSpaziaturaParole=50\r\n");
    ProfiloUtente p;
    PerIni::CaricaProfilo(p, cartella + "_predefinito.INI");
    QCOMPARE(p.Presentazione.SpaziaturaParole, int16_t(50));
    p.Presentazione.SpaziaturaParole = 80;
    QVERIFY(PerIni::SalvaProfilo(p, cartella + "_predefinito.ini"));
    const QStringList opzioni = QDir(cartella).entryList({"*.opzioni.ini"}, QDir::Files);
    QCOMPARE(opzioni, QStringList{"_PREDEFINITO.OPZIONI.INI"});
    QCOMPARE(Opzioni::Carica(cartella + "_predefinito.ini").SpaziaturaParole, int16_t(80));
}

void TestOpzioni::fileOpzioni_maiUnUtente() {
    // Neither the main menu's list nor the settings screen's list shows an options file, and
    // no new user may take a name whose profile would be one.
    Ambiente amb;
    amb.CreaAlbero();
    ProfiloUtente p;
    p.Presentazione.SpaziaturaLettere = 10;
    QVERIFY(PerIni::SalvaProfilo(p, Cartelle::CartellaUtenti() + "Anna.ini"));
    QVERIFY(PerIni::SalvaProfilo(p, Cartelle::CartellaUtenti() + "_predefinito.ini"));

    FormMenu menu(*amb.stato);
    menu.show();
    QCoreApplication::processEvents();
    menu.Timer1_Timer();
    QStringList voci;
    for (int i = 0; i < menu.Combo1->count(); ++i)
        voci << menu.Combo1->itemText(i);
    QCOMPARE(voci, QStringList({"_predefinito", "Anna"}));
    menu.close();

    FormConfigura conf(*amb.stato);
    conf.show();
    QCoreApplication::processEvents();
    conf.OptionUtente[1]->click();
    QCOMPARE(conf.ListModificaUtente->count(), 1);
    QCOMPARE(conf.ListModificaUtente->item(0)->text(), QString("ANNA"));
    conf.close();

    QVERIFY(!NomiUtente::MotivoRifiuto("Anna.opzioni").isEmpty());
    QVERIFY(!NomiUtente::MotivoRifiuto("ANNA.Opzioni").isEmpty());
    QVERIFY(NomiUtente::MotivoRifiuto("Anna.opz").isEmpty());
}

void TestOpzioni::spaziatura_cresceColCarattere() {
    // Spacings are shares of the font's size: the same setting spaces a larger font more, and
    // the text drawn grows by the letters' and blanks' extra space.
    QFont piccolo("Liberation Sans");
    piccolo.setPixelSize(20);
    QFont grande = piccolo;
    grande.setPixelSize(40);
    const OpzioniPresentazione o{20, 50};
    QCOMPARE(Opzioni::ConSpaziatura(piccolo, o).letterSpacing(), 4.0);
    QCOMPARE(Opzioni::ConSpaziatura(grande, o).letterSpacing(), 8.0);
    QCOMPARE(Opzioni::ConSpaziatura(grande, o).wordSpacing(), 20.0);
    const QString testo = "il gatto";
    const double senza = QFontMetricsF(Opzioni::ConSpaziatura(grande, {})).horizontalAdvance(testo);
    const double con = QFontMetricsF(Opzioni::ConSpaziatura(grande, o)).horizontalAdvance(testo);
    // Eight characters with 8 px each after them, one blank with 20 px more.
    QCOMPARE(qRound(con - senza), 8 * 8 + 20);
}

QTEST_MAIN(TestOpzioni)
#include "tst_opzioni.moc"
