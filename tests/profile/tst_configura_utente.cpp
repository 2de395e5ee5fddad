// The settings screen as a whole and its "Utente" tab: choosing whose profile is edited,
// naming a new user, and when the profile is written.
#include "core/Cartelle.h"
#include "platform/lock/BloccoNome.h"
#include "profile/NomiUtente.h"
#include "settings/FormConfigura.h"
#include "support/SchermiDiProva.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest>

namespace {

QString Utenti() {
    return Cartelle::CartellaUtenti();
}

// The voice values, 200 and 300, are far from the defaults of 130 and 100, which lets a test see
// whose values the voice bars show.
ProfiloUtente ProfiloAnna() {
    ProfiloUtente p;
    p.SalvaUtente = true;
    p.Velocita = 10;
    p.VelocitaVoce = 200;
    p.TonoVoce = 300;
    p.Fumetto = false;
    p.NomeFont = QStringLiteral("Liberation Serif");
    return p;
}

// Users folder with mario.ini, Anna.ini and the default user's file.
void TreUtenti() {
    ProfiloUtente mario;
    mario.Velocita = 12;
    QVERIFY(PerIni::SalvaProfilo(mario, Utenti() + "mario.ini"));
    QVERIFY(PerIni::SalvaProfilo(ProfiloAnna(), Utenti() + "Anna.ini"));
    QVERIFY(PerIni::SalvaProfilo(ProfiloUtente{}, Utenti() + "_predefinito.ini"));
}

// The items are read in shown order, so comparing the result checks sorting too.
QStringList Voci(const QListWidget* lista) {
    QStringList out;
    for (int i = 0; i < lista->count(); ++i)
        out << lista->item(i)->text();
    return out;
}

// A real mouse click and not setCurrentItem(), so that the screen reacts as it does to the
// teacher. visualItemRect() gives viewport coordinates, which is why the click goes to the
// viewport.
void CliccaVoce(QListWidget* lista, const QString& testo) {
    const QList<QListWidgetItem*> trovate = lista->findItems(testo, Qt::MatchExactly);
    QVERIFY(!trovate.isEmpty());
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(trovate.first()).center());
}

// Every file below the settings root, relative to it.
QStringList FileSotto(const QString& radice) {
    QStringList out;
    // Hidden files are included so that leftovers of a save would be noticed. The iterator gives
    // no fixed order, hence the sort before returning.
    QDirIterator it(radice, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // The users folder's lock file, which saves of profiles keep.
        if (QFileInfo(file).fileName() != BloccoNome::NomeFile()) out << QDir(radice).relativeFilePath(file);
    }
    out.sort();
    return out;
}

} // namespace

// Three things have to stay in step here: the user's name, the path of the file and the text of
// Label4. The tests change the user through the option buttons, the list or the name box, then
// leave by mnuEsci, which writes the profile in memory to the current file, or by close(), which
// writes nothing. Each Ambiente has a data folder of its own, so the files found afterwards are
// the test's.
class TestConfiguraUtente : public QObject {
    Q_OBJECT
private slots:
    void apertura_statoDiProgetto();
    void modificaUtente_elencaSenzaPredefinitoNeRipetizioni();
    void sceltaUtente_leggeQuelProfiloLasciandoLeBarreVoce();
    void nuovoUtente_Label4SegueOgniTastoEMenuCreaIlFile();
    void utentePredefinito_scriveLeImpostazioniInMemoria();
    void nuovoUtente_stessoTestoNonCambiaNulla();
    void chiusuraSenzaMenu_nonScriveNulla();
    void nomeNonValido_nonLasciaLaCartellaUtenti_data();
    void nomeNonValido_nonLasciaLaCartellaUtenti();
    void nuovoUtenteConNomeEsistente_avvisaEChiede();
    void nomiUtente_accettatiERifiutati_data();
    void nomiUtente_accettatiERifiutati();
};

void TestConfiguraUtente::apertura_statoDiProgetto() {
    Ambiente amb;
    amb.CreaAlbero();
    amb.stato->NomeUtente = "mario";
    amb.stato->FileUtente = Utenti() + "mario.ini";
    auto f = ApriSchermo<FormConfigura>(*amb.stato);
    QVERIFY(f->windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(f->Label4->text(), QString("mario"));
    QCOMPARE(f->TabStrip1->count(), 4);
    QCOMPARE(f->TabStrip1->tabText(1), QString("Fonts e Colori"));
    QCOMPARE(f->TabStrip1->tabText(2), QString("Velocità"));
    QCOMPARE(f->TabStrip1->currentIndex(), 0);
    QVERIFY(f->OptionUtente[0]->isChecked());
    QVERIFY(f->ListModificaUtente->isHidden());
    QVERIFY(f->TextNuovoUtente->isHidden());
    QVERIFY(!f->CheckSalvaUtente->isHidden());
    QVERIFY(!f->FrameUtente->isHidden());
    QVERIFY(f->FrameFonts->isHidden() && f->FrameVelocita->isHidden() && f->FrameVoce->isHidden());
    // No option handler ran: the user is the one the menu left.
    QCOMPARE(amb.stato->FileUtente, Utenti() + "mario.ini");
    // The screen takes the whole display on activation.
    QCOMPARE(f->geometry(), QGuiApplication::primaryScreen()->geometry());

    // Tabs show their own page only.
    f->TabStrip1->setCurrentIndex(2);
    QVERIFY(f->FrameUtente->isHidden() && !f->FrameVelocita->isHidden());
    f->close();
}

// Anna.ini is listed as ANNA: the extension goes and the name is put in capitals. note.txt does
// not match the pattern, and the default user is left out.
void TestConfiguraUtente::modificaUtente_elencaSenzaPredefinitoNeRipetizioni() {
    Ambiente amb;
    amb.CreaAlbero();
    TreUtenti();
    QDir().mkpath(Utenti() + "cartella.ini"); // folders match the pattern too
    ScriviFile(Utenti() + "note.txt", "x");
    auto f = ApriSchermo<FormConfigura>(*amb.stato);
    f->OptionUtente[1]->click();
    const QStringList attesi = {"ANNA", "CARTELLA", "MARIO"};
    QCOMPARE(Voci(f->ListModificaUtente), attesi);
    QVERIFY(!f->ListModificaUtente->isHidden());
    QVERIFY(f->TextNuovoUtente->isHidden());
    f->OptionUtente[2]->click();
    QVERIFY(f->ListModificaUtente->isHidden());
    // Opening the list a second time has to refill it and not append, or each name would appear
    // twice.
    f->OptionUtente[1]->click();
    QCOMPARE(Voci(f->ListModificaUtente), attesi);
    f->close();
}

void TestConfiguraUtente::sceltaUtente_leggeQuelProfiloLasciandoLeBarreVoce() {
    Ambiente amb;
    amb.CreaAlbero();
    TreUtenti();
    amb.stato->FileUtente = Utenti() + "_predefinito.ini";
    auto f = ApriSchermo<FormConfigura>(*amb.stato);
    f->HScrollVelocita->setValue(14); // a change of the outgoing user, never written
    f->OptionUtente[1]->click();
    // Clears what was said at opening, so that the last check on speech sees just the sentence
    // caused by the choice.
    amb.agente->Azzera();
    CliccaVoce(f->ListModificaUtente, "ANNA");

    // The path takes the capitals from the list although the file is Anna.ini; the profile below
    // matches Anna's all the same, so the file is found without regard to case.
    QCOMPARE(amb.stato->FileUtente, Utenti() + "ANNA.ini");
    QCOMPARE(amb.stato->NomeUtente, QString("ANNA"));
    QCOMPARE(f->Label4->text(), QString("ANNA"));
    // The profile in memory already has Anna's voice values, 200 and 300, although the bars
    // further down still show 130 and 100.
    QCOMPARE(amb.stato->ProfiloUtente, ProfiloAnna());
    QCOMPARE(f->HScrollVelocita->value(), 10);
    QCOMPARE(f->LabelVelocita->text(), FormConfigura::TestoVelocita(10));
    QVERIFY(f->CheckSalvaUtente->isChecked());
    QVERIFY(!f->ChkFumetto->isChecked());
    QVERIFY(f->LabelFontSelezionato->text().contains("Liberation Serif"));
    // The voice bars, their labels and the speech prefix still hold the previous user's values.
    QCOMPARE(f->HScroll1->value(), 130);
    QCOMPARE(f->Label1->text(), QString("Velocità =  130"));
    QCOMPARE(f->Label2->text(), QString("tono =  100"));
    QCOMPARE(amb.agente->Parlato(), QStringList{"\\Spd=130\\\\Pit=100\\Il fumetto non sarà visualizzato."});

    f->close();
    // The speed of 14 was dropped with the change of user: the default file is still byte for byte
    // a new profile.
    QCOMPARE(LeggiFile(Utenti() + "_predefinito.ini"), PerIni::ComponiProfilo(ProfiloUtente{}));
}

void TestConfiguraUtente::nuovoUtente_Label4SegueOgniTastoEMenuCreaIlFile() {
    Ambiente amb;
    amb.CreaAlbero();
    int menu = 0;
    ContaSchermata(*amb.stato, Schermata::Menu, menu);
    // Tracking starts on, so the check after choosing a new user shows that it is switched off and
    // not just off by default.
    amb.stato->ProfiloUtente.SalvaUtente = true;
    amb.stato->ProfiloUtente.Velocita = 9;
    auto f = ApriSchermo<FormConfigura>(*amb.stato);
    QVERIFY(f->CheckSalvaUtente->isChecked());

    f->OptionUtente[2]->click();
    QVERIFY(!f->TextNuovoUtente->isHidden());
    QCOMPARE(f->TextNuovoUtente->text(), QString("Nuovo Utente"));
    // The text is selected so that the first key typed replaces it whole.
    QCOMPARE(f->TextNuovoUtente->selectedText(), QString("Nuovo Utente"));
    QCOMPARE(amb.stato->NomeUtente, QString("Nuovo Utente"));
    QVERIFY(!f->CheckSalvaUtente->isHidden());
    QVERIFY(!f->CheckSalvaUtente->isChecked());
    QVERIFY(!amb.stato->ProfiloUtente.SalvaUtente);

    const QString nome = "Luca";
    // Sent one key at a time, because the name in force must follow each: L, Lu, Luc, Luca.
    for (int i = 0; i < nome.size(); ++i) {
        QTest::keyClick(f->TextNuovoUtente, nome[i].toLatin1());
        QCOMPARE(f->Label4->text(), nome.left(i + 1));
        QCOMPARE(amb.stato->NomeUtente, nome.left(i + 1));
    }
    QCOMPARE(amb.stato->FileUtente, Utenti() + "Luca.ini");
    QVERIFY(f->LabelAvvisoNome->isHidden());

    f->mnuEsci->trigger();
    QCOMPARE(menu, 1);
    QVERIFY(!f || !f->isVisible());
    // The new pupil inherits the settings in memory, here speed 9, with tracking back to its
    // default of off.
    ProfiloUtente atteso;
    atteso.Velocita = 9;
    QCOMPARE(LeggiFile(Utenti() + "Luca.ini"), PerIni::ComponiProfilo(atteso));
    // No file may remain for the names passed on the way, such as L.ini or Nuovo Utente.ini: the
    // profile is written only on leaving.
    QCOMPARE(FileSotto(Utenti()), QStringList{"Luca.ini"});
}

// Choosing the default user changes the name and the path, but the profile is not read again. So
// Anna's settings, with the speed moved from 10 to 8, end up in the default user's file, while her
// own file stays as it was.
void TestConfiguraUtente::utentePredefinito_scriveLeImpostazioniInMemoria() {
    Ambiente amb;
    amb.CreaAlbero();
    TreUtenti();
    int menu = 0;
    ContaSchermata(*amb.stato, Schermata::Menu, menu);
    const QByteArray annaPrima = LeggiFile(Utenti() + "Anna.ini");
    auto f = ApriSchermo<FormConfigura>(*amb.stato);
    f->OptionUtente[1]->click();
    CliccaVoce(f->ListModificaUtente, "ANNA");
    f->HScrollVelocita->setValue(8);
    f->OptionUtente[0]->click();
    QCOMPARE(amb.stato->NomeUtente, QString("_predefinito"));
    QCOMPARE(f->Label4->text(), QString("_predefinito"));
    QCOMPARE(amb.stato->FileUtente, Utenti() + "_predefinito.ini");
    QVERIFY(f->ListModificaUtente->isHidden() && f->TextNuovoUtente->isHidden() &&
            f->CheckSalvaUtente->isHidden());

    f->mnuEsci->trigger();
    QCOMPARE(menu, 1);
    ProfiloUtente atteso = ProfiloAnna();
    atteso.Velocita = 8;
    QCOMPARE(LeggiFile(Utenti() + "_predefinito.ini"), PerIni::ComponiProfilo(atteso));
    QCOMPARE(LeggiFile(Utenti() + "Anna.ini"), annaPrima);
}

// The name follows the box's change signal. Setting a text that is already there gives no signal,
// so the user stays the one chosen from the list; after Bea the reset to Nuovo Utente is a real
// change and the name follows.
void TestConfiguraUtente::nuovoUtente_stessoTestoNonCambiaNulla() {
    Ambiente amb;
    amb.CreaAlbero();
    TreUtenti();
    auto f = ApriSchermo<FormConfigura>(*amb.stato);
    f->OptionUtente[2]->click();
    f->OptionUtente[1]->click();
    CliccaVoce(f->ListModificaUtente, "ANNA");
    QVERIFY(amb.stato->ProfiloUtente.SalvaUtente);
    // The box already holds "Nuovo Utente": the user stays ANNA, tracking is switched off.
    f->OptionUtente[2]->click();
    QCOMPARE(amb.stato->NomeUtente, QString("ANNA"));
    QCOMPARE(amb.stato->FileUtente, Utenti() + "ANNA.ini");
    QVERIFY(!amb.stato->ProfiloUtente.SalvaUtente);
    // After another name was typed, choosing "Nuovo utente" again names "Nuovo Utente" at once.
    QTest::keyClicks(f->TextNuovoUtente, "Bea");
    f->OptionUtente[1]->click();
    f->OptionUtente[2]->click();
    QCOMPARE(amb.stato->NomeUtente, QString("Nuovo Utente"));
    QCOMPARE(f->Label4->text(), QString("Nuovo Utente"));
    f->close();
}

// close() is the way out that does not save: a name was typed and the speed moved, and neither may
// reach the disk.
void TestConfiguraUtente::chiusuraSenzaMenu_nonScriveNulla() {
    Ambiente amb;
    amb.CreaAlbero();
    int menu = 0;
    ContaSchermata(*amb.stato, Schermata::Menu, menu);
    auto f = ApriSchermo<FormConfigura>(*amb.stato);
    f->OptionUtente[2]->click();
    QTest::keyClicks(f->TextNuovoUtente, "Zoe");
    f->HScrollVelocita->setValue(16);
    f->close();
    QCOMPARE(menu, 0);
    QCOMPARE(FileSotto(Utenti()), QStringList{});
    // The last two requests at closing: the agent is stopped first and then released.
    QCOMPARE(amb.agente->richieste.mid(amb.agente->richieste.size() - 2),
             QStringList({"StopAll", "Release"}));
}

// The second column follows from checking after each key. For x..y, x is accepted, x. is refused
// for its final dot, and x.. and x..y are refused too, so x stays. For con, co is still good, but
// con is a device name. Where even the first character is refused, the proposed name stays.
void TestConfiguraUtente::nomeNonValido_nonLasciaLaCartellaUtenti_data() {
    QTest::addColumn<QString>("digitato");
    QTest::addColumn<QString>("ultimoValido"); // the name in force after typing it key by key
    QTest::newRow("risalita") << "../x"
                              << "Nuovo Utente";
    QTest::newRow("separatore") << "a/b"
                                << "a";
    QTest::newRow("barra rovescia") << "a\\b"
                                    << "a";
    QTest::newRow("unità") << "C:x"
                           << "C";
    QTest::newRow("percorso assoluto") << "/tmp/x"
                                       << "Nuovo Utente";
    QTest::newRow("due punti") << "x..y"
                               << "x";
    QTest::newRow("asterisco") << "a*"
                               << "a";
    QTest::newRow("fuori da Windows-1252") << QString::fromUtf8("Anna\u4e00") << "Anna";
    QTest::newRow("dispositivo") << "con"
                                 << "co";
}

void TestConfiguraUtente::nomeNonValido_nonLasciaLaCartellaUtenti() {
    QFETCH(QString, digitato);
    QFETCH(QString, ultimoValido);
    Ambiente amb;
    amb.CreaAlbero();
    int menu = 0;
    ContaSchermata(*amb.stato, Schermata::Menu, menu);
    auto f = ApriSchermo<FormConfigura>(*amb.stato);
    f->OptionUtente[2]->click();
    for (QChar c : digitato) {
        if (c.unicode() < 128)
            QTest::keyClicks(f->TextNuovoUtente, QString(c));
        else // beyond what the test keyboard types
            f->TextNuovoUtente->insert(QString(c));
    }
    // The box keeps what was typed, refused or not; only the name, the label and the path stay
    // behind at the last good one.
    QCOMPARE(f->TextNuovoUtente->text(), digitato);
    QCOMPARE(amb.stato->NomeUtente, ultimoValido);
    QCOMPARE(f->Label4->text(), ultimoValido);
    QCOMPARE(amb.stato->FileUtente, Utenti() + ultimoValido + ".ini");
    QVERIFY(!f->LabelAvvisoNome->isHidden());
    QCOMPARE(f->LabelAvvisoNome->text(), NomiUtente::MotivoRifiuto(digitato));
    QCOMPARE(f->LabelAvvisoNome->palette().color(QPalette::WindowText), QColor(Qt::red));

    // Emptying the box is refused too, and a good name clears the hint.
    f->TextNuovoUtente->clear();
    QCOMPARE(amb.stato->NomeUtente, ultimoValido);
    QVERIFY(!f->LabelAvvisoNome->isHidden());
    QTest::keyClicks(f->TextNuovoUtente, "Eva");
    QVERIFY(f->LabelAvvisoNome->isHidden());

    // "&Menu" with a refused or empty name keeps the screen, saves nothing and says why, also
    // when the teacher has moved to another tab meanwhile.
    const QStringList soloAvviso = {"ImpostazioniProgrammiOrsel/leggimi.txt"};
    for (const QString& rifiutato : {digitato, QString()}) {
        f->TextNuovoUtente->setText(rifiutato);
        // Moved to another tab to see that a refused exit brings the first one back, where the
        // hint is.
        f->TabStrip1->setCurrentIndex(2);
        f->mnuEsci->trigger();
        QCoreApplication::processEvents();
        QVERIFY(f);
        QVERIFY(f->isVisible());
        QCOMPARE(menu, 0);
        // The whole data folder is listed and not just the users' one, since a name such as ../x
        // would put its file outside it.
        QCOMPARE(FileSotto(amb.dati.path()), soloAvviso);
        QCOMPARE(f->TabStrip1->currentIndex(), 0);
        QVERIFY(f->LabelAvvisoNome->isVisible());
        QCOMPARE(f->LabelAvvisoNome->text(), NomiUtente::MotivoRifiuto(rifiutato));
    }
    QVERIFY(amb.messaggi->mostrati.isEmpty());

    f->TextNuovoUtente->setText("Eva");
    f->mnuEsci->trigger();
    QCOMPARE(amb.messaggi->Testi(), QStringList());
    QCOMPARE(FileSotto(amb.dati.path()), QStringList({"ImpostazioniProgrammiOrsel/Lumetra/utenti/Eva.ini",
                                                      "ImpostazioniProgrammiOrsel/leggimi.txt"}));
    QCOMPARE(menu, 1);
}

// A new name is compared without regard to case: MARIO meets mario.ini. While typing, this only
// brings up a hint; the question comes on leaving, and its answer decides.
void TestConfiguraUtente::nuovoUtenteConNomeEsistente_avvisaEChiede() {
    Ambiente amb;
    amb.CreaAlbero();
    TreUtenti();
    const QByteArray mario = LeggiFile(Utenti() + "mario.ini");
    int menu = 0;
    ContaSchermata(*amb.stato, Schermata::Menu, menu);
    auto f = ApriSchermo<FormConfigura>(*amb.stato);
    f->OptionUtente[2]->click();
    f->TextNuovoUtente->selectAll();
    QTest::keyClicks(f->TextNuovoUtente, "MARIO");
    QVERIFY(f->LabelAvvisoNome->isVisible());
    QCOMPARE(f->LabelAvvisoNome->text(), QString::fromUtf8("Esiste già un alunno con questo nome"));
    QTest::keyClicks(f->TextNuovoUtente, "x");
    QVERIFY(f->LabelAvvisoNome->isHidden());
    // MARIOx goes back to MARIO, so the hint has to be worked out anew at each change, in both
    // directions.
    QTest::keyClick(f->TextNuovoUtente, Qt::Key_Backspace);
    QVERIFY(f->LabelAvvisoNome->isVisible());

    // Answered No: nothing is replaced and the screen stays.
    amb.messaggi->risposte = {RispostaMessaggio::No};
    f->mnuEsci->trigger();
    QCoreApplication::processEvents();
    QCOMPARE(amb.messaggi->mostrati.size(), 1);
    const MessaggioMostrato domanda = amb.messaggi->mostrati.first();
    QVERIFY(domanda.testo.startsWith(QString::fromUtf8("Esiste già un alunno con questo nome")));
    QCOMPARE(domanda.pulsanti, PulsantiMessaggio::SiNo);
    QCOMPARE(domanda.icona, IconaMessaggio::Domanda);
    QVERIFY(f && f->isVisible());
    QCOMPARE(menu, 0);
    QCOMPARE(LeggiFile(Utenti() + "mario.ini"), mario);
    QCOMPARE(QDir(Utenti()).entryList({"*.ini"}, QDir::Files).size(), 3);

    // Answered Yes: the pupil's own file takes the new settings (tracking off), no second file.
    amb.messaggi->risposte = {RispostaMessaggio::Si};
    f->mnuEsci->trigger();
    QCOMPARE(menu, 1);
    // The old spelling mario.ini is kept. The names are sorted by character code: capital A, then
    // the underscore, then small m.
    QCOMPARE(QDir(Utenti()).entryList({"*.ini"}, QDir::Files, QDir::Name),
             (QStringList{"Anna.ini", "_predefinito.ini", "mario.ini"}));
    ProfiloUtente letto;
    PerIni::CaricaProfilo(letto, Utenti() + "mario.ini");
    QCOMPARE(letto, amb.stato->ProfiloUtente);
    QVERIFY(LeggiFile(Utenti() + "mario.ini") != mario);
}

// Some rows sit at the edge of a rule: the euro sign is accepted because Windows-1252 has it,
// LPT1.x is refused because a device name stays reserved with an extension, COM0 is not such a
// name, and 300 letters are too many for a file name.
void TestConfiguraUtente::nomiUtente_accettatiERifiutati_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("accettato");
    QTest::newRow("semplice") << "Luca" << true;
    QTest::newRow("con spazio e accento") << QString::fromUtf8("Niccolò Rossi") << true;
    QTest::newRow("euro") << QString::fromUtf8("Classe €") << true;
    QTest::newRow("vuoto") << "" << false;
    QTest::newRow("solo spazi") << "   " << false;
    QTest::newRow("punto") << "." << false;
    QTest::newRow("punto iniziale") << ".nascosto" << false;
    QTest::newRow("punto finale") << "anna." << false;
    QTest::newRow("spazio finale") << "anna " << false;
    QTest::newRow("minore") << "a<b" << false;
    QTest::newRow("controllo") << "a\tb" << false;
    QTest::newRow("riservato con estensione") << "LPT1.x" << false;
    QTest::newRow("COM0 non è riservato") << "COM0" << true;
    QTest::newRow("troppo lungo") << QString(300, 'a') << false;
}

void TestConfiguraUtente::nomiUtente_accettatiERifiutati() {
    QFETCH(QString, nome);
    QFETCH(bool, accettato);
    // An accepted name gives an empty reason; the same function supplies the hint's text, so box
    // and test share one rule.
    QCOMPARE(NomiUtente::MotivoRifiuto(nome).isEmpty(), accettato);
}

QTEST_MAIN(TestConfiguraUtente)
#include "tst_configura_utente.moc"
