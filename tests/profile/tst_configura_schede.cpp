// The display, speed and voice tabs of the settings screen: the fill from the profile, the
// previews, the spoken demonstrations and the colour and font pickers.
#include "core/Cartelle.h"
#include "core/Titolo.h"
#include "core/Unita.h"
#include "platform/agent/FinestraMago.h"
#include "settings/FormConfigura.h"
#include "settings/FormaRettangolo.h"
#include "support/SchermiDiProva.h"
#include "support/TestSupport.h"
#include "ui/Colori.h"
#include "ui/CommDlgs.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QLibraryInfo>
#include <QListView>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabBar>
#include <QTranslator>
#include <QtTest>

namespace {

// Spoken lines start with these speed and pitch tags, here with the values of a new profile. Each
// doubled backslash in the source is a single one in the text, so two in a row separate the tags.
const QString Prefisso = QStringLiteral("\\Spd=130\\\\Pit=100\\");

// The size goes through setPointSizeF because QFont's constructor takes whole points, and the
// rounding tests need sizes such as 10.5 or 0.2.
QFont Font(const QString& nome, double punti) {
    QFont f(nome);
    f.setPointSizeF(punti);
    return f;
}

// The requests made after the first 'dopo' ones.
QStringList Dopo(const AgenteRegistratore& a, qsizetype dopo) {
    // A test notes the list's size before an action and passes it here, which leaves out the
    // requests made while the screen opened. If nothing was asked since, the result is an empty
    // list.
    return a.richieste.mid(dopo);
}

} // namespace

// Each test builds an Ambiente of its own, changes the profile where needed and only then opens
// the screen, since the fill happens at opening. It then works the controls and compares the live
// profile, what the widgets show and the requests recorded by the agent. Dialog answers are queued
// in advance, and an empty queue counts as a cancelled dialog.
class TestConfiguraSchede : public QObject {
    Q_OBJECT
private slots:
    // Fixes the default locale, so that number formatting that follows it uses the decimal comma
    // on any machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); }
    void primoRiempimento_frasiDette_data();
    void primoRiempimento_frasiDette();
    void riempimento_mostraIlProfilo();
    void attivaParlato_abilitaSetteControlli();
    void velocita_secondiConVirgola_data();
    void velocita_secondiConVirgola();
    void barreVoce_etichetteEPrefisso();
    void anteprima_fontColoreERettangolo();
    void sceltaAnnullata_nonCambiaNulla_data();
    void sceltaAnnullata_nonCambiaNulla();
    void sceltaColori();
    void sceltaFont_puntiInteriMetaAlPari_data();
    void sceltaFont_puntiInteriMetaAlPari();
    void sceltaFont_fontNonValido_messaggio_data();
    void sceltaFont_fontNonValido_messaggio();
    void dialoghiVeri_coloreEFont();
    void animazioni_sullaSchedaVoce();
    void schedaVoce_ilPersonaggioNonCopreIComandi();
    void caselleFumettoESuoni();
    void valoriFuoriIntervallo_alValorePiuVicino();
};

// A box speaks only when the fill changes its state, so the sentences follow from how the boxes
// stand before it: animations unticked, balloon and full text ticked. The first row therefore
// announces just the animations, and the second also the missing balloon, in that order.
void TestConfiguraSchede::primoRiempimento_frasiDette_data() {
    QTest::addColumn<bool>("animazioni");
    QTest::addColumn<bool>("fumetto");
    QTest::addColumn<bool>("completo");
    QTest::addColumn<QStringList>("frasi");
    QTest::newRow("predefinito") << true << true << true << QStringList{"Io sarò visibile"};
    QTest::newRow("animazioni, senza fumetto")
        << true << false << true << QStringList{"Io sarò visibile", "Il fumetto non sarà visualizzato."};
    QTest::newRow("fumetto ridotto")
        << false << true << false
        << QStringList{"Il fumetto avrà dimensioni ridotte e rimmarà visibile solo una parte del testo."};
    QTest::newRow("nessuna differenza dal progetto") << false << true << true << QStringList{};
}

void TestConfiguraSchede::primoRiempimento_frasiDette() {
    QFETCH(bool, animazioni);
    QFETCH(bool, fumetto);
    QFETCH(bool, completo);
    QFETCH(QStringList, frasi);
    Ambiente amb;
    amb.CreaAlbero();
    ProfiloUtente& p = amb.stato->ProfiloUtente;
    p.Animazioni = animazioni;
    p.Fumetto = fumetto;
    p.FumettoCompleto = completo;
    p.SalvaUtente = true;
    // A copy, because p refers to the live profile that the handlers write during the fill.
    const ProfiloUtente prima = p;
    auto f = ApriSchermo<FormConfigura>(*amb.stato);
    QStringList attese;
    for (const QString& frase : frasi)
        attese << Prefisso + frase;
    QCOMPARE(amb.agente->Parlato(), attese);
    // The character is not brought into view: the voice page is hidden during the fill.
    QVERIFY(!amb.agente->richieste.contains("Show"));
    // The handlers wrote back the values they were given.
    QCOMPARE(p, prima);
    f->close();
}

// First the fill is checked, from profile to controls, then the opposite way: a control that is
// used writes its field at once, without leaving the screen.
void TestConfiguraSchede::riempimento_mostraIlProfilo() {
    Ambiente amb;
    ProfiloUtente& p = amb.stato->ProfiloUtente;
    p.SalvaUtente = true;
    p.TipoCarattere = 0;
    p.Velocita = 7;
    p.SpessoreRettangolo = 12;
    p.Parlato = false;
    p.Suoni = false;
    p.Fumetto = false;
    p.VelocitaVoce = 80;
    auto f = ApriSchermo<FormConfigura>(*amb.stato);
    QVERIFY(f->CheckSalvaUtente->isChecked());
    QVERIFY(f->Option1[0]->isChecked());
    QCOMPARE(f->HScrollVelocita->value(), 7);
    QCOMPARE(f->HScroll4->value(), 12);
    QCOMPARE(f->Shape1->BorderWidth(), 12);
    QVERIFY(!f->Check1->isChecked());
    // Switching speech off in the profile leaves this box ticked, as its tick comes from
    // Animazioni, which is still true.
    QVERIFY(f->Check2->isChecked());
    QVERIFY(!f->ChkFumetto->isChecked());
    QVERIFY(f->CheckContieneTesto->isChecked());
    QVERIFY(!f->CheckSuoni->isChecked());
    QCOMPARE(f->HScroll1->value(), 80);
    QCOMPARE(f->Label1->text(), QString("Velocità =  80"));

    // The option buttons, the bars and the boxes write the profile.
    f->Option1[1]->click();
    QCOMPARE(p.TipoCarattere, int16_t(1));
    f->HScroll4->setValue(3);
    QCOMPARE(p.SpessoreRettangolo, int16_t(3));
    QCOMPARE(f->Shape1->BorderWidth(), 3);
    f->CheckSuoni->click();
    QVERIFY(p.Suoni);
    f->CheckSalvaUtente->click();
    QVERIFY(!p.SalvaUtente);
    f->close();
}

void TestConfiguraSchede::attivaParlato_abilitaSetteControlli() {
    Ambiente amb;
    // An unticked balloon and a pitch of 150 are not the defaults, so a handler that reset the
    // controls while disabling them would show up below.
    amb.stato->ProfiloUtente.Fumetto = false;
    amb.stato->ProfiloUtente.TonoVoce = 150;
    auto f = ApriSchermo<FormConfigura>(*amb.stato);
    const QList<QWidget*> sette = {f->CommandProvaVoce,   f->HScroll1,           f->HScroll2, f->ChkFumetto,
                                   f->CheckContieneTesto, f->CommandFontFumetto, f->Check2};
    for (QWidget* w : sette)
        QVERIFY(w->isEnabled());
    const auto detti = amb.agente->Parlato().size();

    f->Check1->click();
    QVERIFY(!amb.stato->ProfiloUtente.Parlato);
    for (QWidget* w : sette)
        QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    // Sounds do not depend on speech, and the speech box has to stay usable or it could not be
    // switched on again.
    QVERIFY(f->CheckSuoni->isEnabled());
    QVERIFY(f->Check1->isEnabled());
    // Ticks and values stay as they were, and nothing is said.
    QVERIFY(f->Check2->isChecked() && !f->ChkFumetto->isChecked() && f->CheckContieneTesto->isChecked());
    QCOMPARE(f->HScroll2->value(), 150);
    QCOMPARE(amb.agente->Parlato().size(), detti);

    f->Check1->click();
    QVERIFY(amb.stato->ProfiloUtente.Parlato);
    for (QWidget* w : sette)
        QVERIFY(w->isEnabled());
    f->close();
}

// The unit is a quarter of a second, so 6 / 4 gives 1,50. The row of 6 is the one that is not a
// whole number of seconds, and 16 is the upper end of the bar.
void TestConfiguraSchede::velocita_secondiConVirgola_data() {
    QTest::addColumn<int>("velocita");
    QTest::addColumn<QString>("testo");
    QTest::newRow("4") << 4 << "Velocità  1,00 secondi";
    QTest::newRow("6") << 6 << "Velocità  1,50 secondi";
    QTest::newRow("16") << 16 << "Velocità  4,00 secondi";
}

void TestConfiguraSchede::velocita_secondiConVirgola() {
    QFETCH(int, velocita);
    QFETCH(QString, testo);
    Ambiente amb;
    amb.stato->ProfiloUtente.Velocita = static_cast<int16_t>(velocita);
    auto f = ApriSchermo<FormConfigura>(*amb.stato);
    QCOMPARE(f->HScrollVelocita->value(), velocita);
    QCOMPARE(f->LabelVelocita->text(), testo);
    // Moving the bar there from elsewhere gives the same.
    f->HScrollVelocita->setValue(velocita == 10 ? 11 : 10);
    // A scroll bar signals only real changes, so without the detour through 10 (or 11) this call
    // would run no handler.
    f->HScrollVelocita->setValue(velocita);
    QCOMPARE(amb.stato->ProfiloUtente.Velocita, int16_t(velocita));
    QCOMPARE(f->LabelVelocita->text(), testo);
    f->close();
}

void TestConfiguraSchede::barreVoce_etichetteEPrefisso() {
    Ambiente amb;
    auto f = ApriSchermo<FormConfigura>(*amb.stato);
    QCOMPARE(f->HScroll1->singleStep(), 5);
    QCOMPARE(f->HScroll2->minimum(), 50);
    QCOMPARE(f->HScroll2->maximum(), 400);
    QCOMPARE(f->Label1->text(), QString("Velocità =  130"));
    // The fill leaves a small t here, while moving the bar writes the caption with a capital one,
    // as checked below.
    QCOMPARE(f->Label2->text(), QString("tono =  100"));

    f->HScroll2->setValue(200);
    QCOMPARE(f->Label2->text(), QString("Tono =  200"));
    QCOMPARE(amb.stato->ProfiloUtente.TonoVoce, int16_t(200));
    // The trial sentence is built with the bars' values at the moment of the click, so the prefix
    // must show pitch 200 beside the untouched speed of 130.
    f->CommandProvaVoce->click();
    QCOMPARE(amb.agente->Parlato().last(), QString("\\Spd=130\\\\Pit=200\\Questa è la mia voce."));

    f->HScroll1->setValue(250);
    QCOMPARE(f->Label1->text(), QString("Velocità =  250"));
    f->CommandProvaVoce->click();
    QCOMPARE(amb.agente->Parlato().last(), QString("\\Spd=250\\\\Pit=200\\Questa è la mia voce."));
    f->close();
}

void TestConfiguraSchede::anteprima_fontColoreERettangolo() {
    Ambiente amb;
    auto f = ApriSchermo<FormConfigura>(*amb.stato);
    f->TabStrip1->setCurrentIndex(1);
    QLabel* l = f->LabelFontSelezionato;
    QCOMPARE(l->text(), QString("  arial 36  "));
    QCOMPARE(l->font().family(), QString("arial"));
    QCOMPARE(l->font().pointSize(), 36);
    QCOMPARE(l->palette().color(QPalette::WindowText), QColor(Qt::black));
    QCOMPARE(f->FrameFonts->palette().color(QPalette::Window), QColor(Qt::white));
    QCOMPARE(f->Option1[2]->palette().color(QPalette::Window), QColor(Qt::white));
    QVERIFY(f->Option1[2]->isChecked());
    QCOMPARE(l->size(), l->sizeHint());

    // The label is centred across the page but stands at a quarter of the free height, not at
    // half. This is run again after each change of border width or page size.
    const auto controlla = [&] {
        QCOMPARE(l->x(), (f->FrameFonts->width() - l->width()) / 2);
        QCOMPARE(l->y(), (f->FrameFonts->height() - l->height()) / 4);
        const int w = f->Shape1->BorderWidth();
        // 2w layout units outside the label on every side.
        const QRect r = f->Shape1->geometry();
        // Border widths are in layout units and geometry in whole pixels, so one pixel's worth of
        // units is allowed for rounding. With a border of 5 the rectangle starts 10 units outside
        // the label and is 20 units wider, 10 for each side.
        QVERIFY(std::abs(Unita::UnitaDaPxX(l->x() - r.x()) - 2 * w) <= Unita::UnitaDaPxX(1));
        QVERIFY(std::abs(Unita::UnitaDaPxY(l->y() - r.y()) - 2 * w) <= Unita::UnitaDaPxY(1));
        QVERIFY(std::abs(Unita::UnitaDaPxX(r.width() - l->width()) - 4 * w) <= Unita::UnitaDaPxX(1));
        QVERIFY(std::abs(Unita::UnitaDaPxY(r.height() - l->height()) - 4 * w) <= Unita::UnitaDaPxY(1));
    };
    QCOMPARE(f->Shape1->BorderWidth(), 5);
    QCOMPARE(f->Shape1->BorderColor(), QColor(Qt::red));
    controlla();
    f->HScroll4->setValue(20);
    QCOMPARE(f->Shape1->BorderWidth(), 20);
    controlla();
    // Still centred when the screen is scaled.
    f->resize(f->width() / 2, f->height() / 2);
    QCoreApplication::processEvents();
    controlla();

    // The rectangle is drawn in its colour on the page.
    f->resize(QGuiApplication::primaryScreen()->size());
    QCoreApplication::processEvents();
    const QImage img = f->FrameFonts->grab().toImage();
    const QRect r = f->Shape1->geometry();
    // Two pixels in from the left edge and, next, from the bottom edge: inside the border, which
    // is 20 units thick here.
    QCOMPARE(img.pixelColor(r.left() + 2, r.center().y()), QColor(Qt::red));
    QCOMPARE(img.pixelColor(r.center().x(), r.bottom() - 2), QColor(Qt::red));
    // The option buttons stand on the page's background colour.
    amb.dialoghi->colori = {QColor(0, 0, 255)};
    f->CommandColoreSfondo->click();
    QCoreApplication::processEvents();
    const QImage opzione = f->Option1[1]->grab().toImage();
    // The top right corner of the button lies away from the mark and the caption, so it shows the
    // plain background.
    QCOMPARE(opzione.pixelColor(opzione.width() - 2, 1), QColor(0, 0, 255));
    f->close();
}

void TestConfiguraSchede::sceltaAnnullata_nonCambiaNulla_data() {
    QTest::addColumn<QString>("bottone");
    QTest::newRow("colore sfondo") << "CommandColoreSfondo";
    QTest::newRow("colore rettangolo") << "Command1";
    QTest::newRow("colore font") << "CommandColoreFont";
    QTest::newRow("font") << "Command3";
    QTest::newRow("font fumetto") << "CommandFontFumetto";
}

// No answer is queued, so the dialog behaves as cancelled. The state is copied before the click
// and compared after it.
void TestConfiguraSchede::sceltaAnnullata_nonCambiaNulla() {
    QFETCH(QString, bottone);
    Ambiente amb;
    auto f = ApriSchermo<FormConfigura>(*amb.stato);
    const ProfiloUtente prima = amb.stato->ProfiloUtente;
    const QString anteprima = f->LabelFontSelezionato->text();
    const QFont fontAnteprima = f->LabelFontSelezionato->font();
    const QColor coloreAnteprima = f->LabelFontSelezionato->palette().color(QPalette::WindowText);
    const auto richieste = amb.agente->richieste.size();
    f->findChild<QPushButton*>(bottone)->click();
    // One dialog of either kind was opened: without this, a button that did nothing would pass the
    // test as well.
    QCOMPARE(amb.dialoghi->chiamateColore + amb.dialoghi->chiamateFont, 1);
    QCOMPARE(amb.stato->ProfiloUtente, prima);
    QCOMPARE(f->LabelFontSelezionato->text(), anteprima);
    QCOMPARE(f->LabelFontSelezionato->font(), fontAnteprima);
    QCOMPARE(f->LabelFontSelezionato->palette().color(QPalette::WindowText), coloreAnteprima);
    QVERIFY(amb.messaggi->mostrati.isEmpty());
    for (const QString& r : Dopo(*amb.agente, richieste))
        QVERIFY2(!r.startsWith("Font"), qPrintable(r));
    f->close();
}

void TestConfiguraSchede::sceltaColori() {
    Ambiente amb;
    auto f = ApriSchermo<FormConfigura>(*amb.stato);
    ProfiloUtente& p = amb.stato->ProfiloUtente;
    // The captions on the page stay readable whatever its colour.
    const auto leggibili = [&] {
        // Readable means that the grey values of caption and page are at least 100 apart. Pure
        // blue has a grey of 39, so black captions would fail on it while white ones, at 255,
        // would pass.
        const int sfondo = qGray(f->FrameFonts->palette().color(QPalette::Window).rgb());
        for (QWidget* w : {static_cast<QWidget*>(f->Option1[0]), static_cast<QWidget*>(f->Option1[2]),
                           static_cast<QWidget*>(f->LabelSpessore)})
            if (std::abs(qGray(w->palette().color(QPalette::WindowText).rgb()) - sfondo) < 100) return false;
        return true;
    };
    QVERIFY(leggibili());
    amb.dialoghi->colori = {QColor(0, 0, 255)};
    f->CommandColoreSfondo->click();
    // The profile keeps blue in the high byte: 255 * 65536 = 16711680. Red is the low byte, so the
    // red rectangle further down is 255.
    QCOMPARE(p.ColoreSfondo, 16711680.0);
    QCOMPARE(f->FrameFonts->palette().color(QPalette::Window), QColor(0, 0, 255));
    QCOMPARE(f->Option1[0]->palette().color(QPalette::Window), QColor(0, 0, 255));
    QVERIFY(leggibili());
    // The rectangle picker is then cancelled: its colour stays.
    f->Command1->click();
    QCOMPARE(p.ColoreRettangolo, 255.0);
    QCOMPARE(f->Shape1->BorderColor(), QColor(255, 0, 0));

    // The alpha of 40 must be dropped: what is kept is 128 * 256 = 32768, and the preview gets an
    // opaque green.
    amb.dialoghi->colori = {QColor(0, 128, 0, 40), QColor(1, 2, 3)};
    f->CommandColoreFont->click();
    QCOMPARE(p.ColoreFont, 32768.0);
    QCOMPARE(f->LabelFontSelezionato->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    f->Command1->click();
    QCOMPARE(p.ColoreRettangolo, 1.0 + 2 * 256 + 3 * 65536);
    QCOMPARE(f->Shape1->BorderColor(), QColor(1, 2, 3));
    QCOMPARE(p.ColoreSfondo, 16711680.0);
    QCOMPARE(amb.dialoghi->chiamateColore, 4);
    f->close();
}

// Halves go to the even neighbour: 10.5 becomes 10 and 11.5 becomes 12. The row of 0.6 shows that
// a size below one point is still accepted if it rounds to 1.
void TestConfiguraSchede::sceltaFont_puntiInteriMetaAlPari_data() {
    QTest::addColumn<double>("punti");
    QTest::addColumn<int>("interi");
    QTest::newRow("10.5") << 10.5 << 10;
    QTest::newRow("11.5") << 11.5 << 12;
    QTest::newRow("12.4") << 12.4 << 12;
    QTest::newRow("0.6") << 0.6 << 1;
}

void TestConfiguraSchede::sceltaFont_puntiInteriMetaAlPari() {
    QFETCH(double, punti);
    QFETCH(int, interi);
    Ambiente amb;
    auto f = ApriSchermo<FormConfigura>(*amb.stato);
    ProfiloUtente& p = amb.stato->ProfiloUtente;
    QFont scelto = Font("Liberation Serif", punti);
    scelto.setBold(true);
    scelto.setItalic(true);
    // Unlike bold and italic, this style must not reach the preview.
    scelto.setStrikeOut(true);
    // The first font answers the stimuli's button and the second the balloon's; different families
    // show that neither lands in the other's fields.
    amb.dialoghi->font = {scelto, Font("DejaVu Sans", punti)};
    f->Command3->click();
    QCOMPARE(p.NomeFont, QString("Liberation Serif"));
    QCOMPARE(p.DimensioneFont, int16_t(interi));
    QCOMPARE(f->LabelFontSelezionato->text(), QString("  Liberation Serif %1  ").arg(interi));
    const QFont anteprima = f->LabelFontSelezionato->font();
    QVERIFY(anteprima.bold() && anteprima.italic() && !anteprima.strikeOut());
    QCOMPARE(anteprima.pointSize(), interi);

    const auto richieste = amb.agente->richieste.size();
    f->CommandFontFumetto->click();
    QCOMPARE(p.NomeFontFumetto, QString("DejaVu Sans"));
    QCOMPARE(p.DimensioneFontFumetto, int16_t(interi));
    // The balloon's font goes to the agent at once, as two requests with the name first, and in
    // the rounded size.
    QCOMPARE(Dopo(*amb.agente, richieste),
             QStringList({"FontName DejaVu Sans", QString("FontSize %1").arg(interi)}));
    QVERIFY(amb.messaggi->mostrati.isEmpty());
    f->close();
}

// The size has to fit the profile's int16_t as a whole number of at least 1: 0.2 rounds to 0, and
// 40000 is over the limit of 32767.
void TestConfiguraSchede::sceltaFont_fontNonValido_messaggio_data() {
    QTest::addColumn<QFont>("scelto");
    QFont senzaNome = Font("Arial", 12);
    senzaNome.setFamily(QString());
    QTest::newRow("senza nome") << senzaNome;
    QTest::newRow("senza dimensione") << Font("Arial", 0.2);
    QTest::newRow("troppo grande") << Font("Arial", 40000);
    // Such a name would be cut at the comma when the profile is read back.
    QFont virgola = Font("Arial", 12);
    virgola.setFamilies({"Foo, Bar"});
    QTest::newRow("virgola nel nome") << virgola;
}

// Both buttons refuse the same font, but each has its own message: the stimuli's is general and
// has no title, while the balloon's asks for both font and size and carries the program's title.
void TestConfiguraSchede::sceltaFont_fontNonValido_messaggio() {
    QFETCH(QFont, scelto);
    Ambiente amb;
    auto f = ApriSchermo<FormConfigura>(*amb.stato);
    const ProfiloUtente prima = amb.stato->ProfiloUtente;
    const QFont anteprima = f->LabelFontSelezionato->font();
    amb.dialoghi->font = {scelto, scelto};
    f->Command3->click();
    QCOMPARE(amb.messaggi->mostrati.size(), 1);
    QCOMPARE(amb.messaggi->mostrati[0].testo, QString("Si è verificato un errore."));
    QCOMPARE(amb.messaggi->mostrati[0].titolo, QString());
    QCOMPARE(amb.messaggi->mostrati[0].icona, IconaMessaggio::Nessuna);
    QCOMPARE(amb.messaggi->mostrati[0].pulsanti, PulsantiMessaggio::Ok);
    QCOMPARE(f->LabelFontSelezionato->font(), anteprima);

    const auto richieste = amb.agente->richieste.size();
    f->CommandFontFumetto->click();
    QCOMPARE(amb.messaggi->mostrati.size(), 2);
    QCOMPARE(amb.messaggi->mostrati[1].testo, QString("selezionare sia il tipo di font che la dimensione"));
    QCOMPARE(amb.messaggi->mostrati[1].titolo, TitoloEsercizi());
    QCOMPARE(amb.messaggi->mostrati[1].icona, IconaMessaggio::Critica);
    QCOMPARE(Dopo(*amb.agente, richieste), QStringList{});
    QCOMPARE(amb.stato->ProfiloUtente, prima);
    f->close();
}

void TestConfiguraSchede::dialoghiVeri_coloreEFont() {
    // The program shows Qt's dialogs in Italian, and the translation must not change the
    // font offered first.
    QTranslator italiano;
    QVERIFY(italiano.load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QCoreApplication::installTranslator(&italiano);
    Ambiente amb;
    amb.stato->servizi.dialoghi = std::make_shared<DialoghiQt>();
    // Red, so that the check on the offered colour can tell the current one from the dialog's own
    // start.
    amb.stato->ProfiloUtente.ColoreFont = 255;
    auto f = ApriSchermo<FormConfigura>(*amb.stato);
    QColor offerto;
    // The click below blocks in the modal dialog's event loop. The timer is therefore set first:
    // it fires inside that loop, finds the dialog and closes it, and without it the test would
    // wait for a user.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        QVERIFY(d);
        offerto = d->currentColor();
        QVERIFY(!d->testOption(QColorDialog::ShowAlphaChannel));
        d->setCurrentColor(QColor(10, 20, 30));
        d->accept();
    });
    f->CommandColoreFont->click();
    QVERIFY(offerto.isValid() && offerto != QColor(Qt::red)); // never the colour now set
    QCOMPARE(amb.stato->ProfiloUtente.ColoreFont, 10.0 + 20 * 256 + 30 * 65536);

    // The font dialog opens on the stimuli's font and size, in its regular style; a face
    // picked from its list, the size untouched, keeps the size.
    QFont fontOfferto;
    // A font may be replaced by another on the machine, and QFontInfo gives the family really
    // used, which is the one to look for in the list.
    const QString serif = QFontInfo(QFont("DejaVu Serif")).family();
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
        QVERIFY(d);
        fontOfferto = d->currentFont();
        // The dialog's lists are told apart by content: the first one holding the exact family
        // name is used.
        for (QListView* lista : d->findChildren<QListView*>()) {
            const QModelIndexList trovati = lista->model()->match(
                lista->model()->index(0, 0), Qt::DisplayRole, serif, 1, Qt::MatchExactly);
            if (trovati.isEmpty()) continue;
            lista->setCurrentIndex(trovati.first());
            break;
        }
        d->accept();
    });
    f->Command3->click();
    QVERIFY(!fontOfferto.bold() && !fontOfferto.italic());
    QCOMPARE(fontOfferto.family(), QFontInfo(QFont("arial")).family());
    QCOMPARE(fontOfferto.pointSize(), 36);
    QCOMPARE(amb.stato->ProfiloUtente.NomeFont, serif);
    QCOMPARE(amb.stato->ProfiloUtente.DimensioneFont, int16_t(36));

    // Cancelling a real dialog changes nothing.
    QTimer::singleShot(0, [] {
        // The slot is called by name, since the active window is known here only as a QWidget.
        if (QWidget* d = QApplication::activeModalWidget()) QMetaObject::invokeMethod(d, "reject");
    });
    f->Command1->click();
    QCOMPARE(amb.stato->ProfiloUtente.ColoreRettangolo, 255.0);
    f->close();
}

// The agent only records requests, so the character's rectangle is built from the last recorded
// target and the size of a FinestraMago.
void TestConfiguraSchede::schedaVoce_ilPersonaggioNonCopreIComandi() {
    Ambiente amb;
    auto f = ApriSchermo<FormConfigura>(*amb.stato);
    f->TabStrip1->setCurrentIndex(3);
    // The character's window, at the spot it was last sent to.
    QStringList movimenti = amb.agente->richieste.filter(QRegularExpression("^MoveTo "));
    QVERIFY(!movimenti.isEmpty());
    const QStringList xy = movimenti.last().split(u' ');
    const QRect personaggio(QPoint(xy[1].toInt(), xy[2].toInt()), FinestraMago().size());
    // The character must really lie over the voice page; elsewhere the checks on the single
    // controls would pass without meaning. FrameVoce's geometry is relative to the area, hence the
    // shift to screen coordinates.
    QVERIFY(personaggio.intersects(f->FrameVoce->geometry().translated(f->Area()->mapToGlobal(QPoint()))));
    // The bars, their captions and the trial button are not under it (the check boxes' short
    // captions end before the drawing does).
    for (QWidget* w :
         std::initializer_list<QWidget*>{f->Label1, f->HScroll1, f->Label2, f->HScroll2, f->CommandProvaVoce})
        QVERIFY2(!QRect(w->mapToGlobal(QPoint()), w->size()).intersects(personaggio),
                 qPrintable(w->objectName()));
    f->close();
}

// Each list of requests is compared whole, so order, repeated moves and extra requests count as
// well as content.
void TestConfiguraSchede::animazioni_sullaSchedaVoce() {
    Ambiente amb;
    auto f = ApriSchermo<FormConfigura>(*amb.stato);
    auto da = amb.agente->richieste.size();
    f->TabStrip1->setCurrentIndex(3);
    QCOMPARE(Dopo(*amb.agente, da), QStringList{"Show"});

    da = amb.agente->richieste.size();
    f->Check2->click();
    QVERIFY(!amb.stato->ProfiloUtente.Animazioni);
    // The farewell is spoken while the character is still in view; then it is sent to -2000,
    // -2000, off the screen. No separate request to hide it is expected.
    QCOMPARE(Dopo(*amb.agente, da), QStringList({"Speak " + Prefisso + "Io diventerò invisibile",
                                                 "MoveTo -2000 -2000", "MoveTo -2000 -2000"}));

    da = amb.agente->richieste.size();
    f->Check2->click();
    QVERIFY(amb.stato->ProfiloUtente.Animazioni);
    // On the way back the sentence comes first again, and the move to 200, 150 precedes Show, so
    // the character does not appear at the far spot.
    QCOMPARE(Dopo(*amb.agente, da), QStringList({"Speak " + Prefisso + "Io sarò visibile", "MoveTo 200 150",
                                                 "Show", "MoveTo 200 150", "MoveTo 200 150"}));

    // Another tab leaves the character on screen.
    da = amb.agente->richieste.size();
    f->TabStrip1->setCurrentIndex(0);
    QCOMPARE(Dopo(*amb.agente, da), QStringList{});
    f->close();
}

// The style is a set of bits: 1 for the balloon and 2 for the full text, on top of the agent's
// initial 16, which must survive. From 16 + 2 + 1 = 19, unticking the balloon gives 18 and then
// the full text 16; ticking them again in that order gives 17 and 19.
void TestConfiguraSchede::caselleFumettoESuoni() {
    Ambiente amb;
    amb.agente->stileIniziale = 0x10;
    auto f = ApriSchermo<FormConfigura>(*amb.stato);
    ProfiloUtente& p = amb.stato->ProfiloUtente;
    auto da = amb.agente->richieste.size();
    f->ChkFumetto->click();
    QVERIFY(!p.Fumetto);
    QCOMPARE(Dopo(*amb.agente, da),
             QStringList({"Style 18", "Speak " + Prefisso + "Il fumetto non sarà visualizzato."}));
    da = amb.agente->richieste.size();
    f->CheckContieneTesto->click();
    QVERIFY(!p.FumettoCompleto);
    QCOMPARE(Dopo(*amb.agente, da),
             QStringList(
                 {"Style 16", "Speak " + Prefisso +
                                  "Il fumetto avrà dimensioni ridotte e rimmarà visibile solo una parte del "
                                  "testo."}));
    da = amb.agente->richieste.size();
    f->ChkFumetto->click();
    f->CheckContieneTesto->click();
    QVERIFY(p.Fumetto && p.FumettoCompleto);
    QCOMPARE(Dopo(*amb.agente, da),
             QStringList({"Style 17", "Speak " + Prefisso + "Il fumetto è visibile.", "Style 19",
                          "Speak " + Prefisso + "Il fumetto conterrà tutto il testo."}));
    f->close();
}

// The values set here are outside what their controls allow. The nearest allowed one is shown,
// used for speech and finally saved: for example speed 100 becomes 16, pitch 1000 becomes 400 and
// font size 0 becomes 1.
void TestConfiguraSchede::valoriFuoriIntervallo_alValorePiuVicino() {
    Ambiente amb;
    amb.CreaAlbero();
    int menu = 0;
    ContaSchermata(*amb.stato, Schermata::Menu, menu);
    amb.stato->FileUtente = Cartelle::CartellaUtenti() + "mano.ini";
    ProfiloUtente& p = amb.stato->ProfiloUtente;
    p.Velocita = 100;
    p.SpessoreRettangolo = 0;
    p.TipoCarattere = 7;
    p.VelocitaVoce = 10;
    p.TonoVoce = 1000;
    p.DimensioneFont = 0;
    auto f = ApriSchermo<FormConfigura>(*amb.stato);
    QCOMPARE(f->HScrollVelocita->value(), 16);
    QCOMPARE(f->LabelVelocita->text(), QString("Velocità  4,00 secondi"));
    QCOMPARE(f->HScroll4->value(), 1);
    QCOMPARE(f->Shape1->BorderWidth(), 1);
    QVERIFY(f->Option1[2]->isChecked());
    QCOMPARE(f->Label1->text(), QString("Velocità =  50"));
    QCOMPARE(f->Label2->text(), QString("tono =  400"));
    QCOMPARE(f->LabelFontSelezionato->text(), QString("  arial 1  "));
    // The character speaks with what the bars show.
    f->CommandProvaVoce->click();
    QCOMPARE(amb.agente->Parlato().last(), QString("\\Spd=50\\\\Pit=400\\Questa è la mia voce."));

    // The fill can be run again on the open screen; a negative index must go to the first option.
    p.TipoCarattere = -4;
    f->ImpostaConfigurazioni();
    QVERIFY(f->Option1[0]->isChecked());

    // What is saved is what was shown.
    f->mnuEsci->trigger();
    // Read from the file into a fresh profile, so that values still in memory cannot hide a
    // missing write.
    ProfiloUtente letto;
    PerIni::CaricaProfilo(letto, Cartelle::CartellaUtenti() + "mano.ini");
    QCOMPARE(letto.Velocita, int16_t(16));
    QCOMPARE(letto.SpessoreRettangolo, int16_t(1));
    // 0 and not 2, because the second fill replaced the earlier choice.
    QCOMPARE(letto.TipoCarattere, int16_t(0));
    QCOMPARE(letto.VelocitaVoce, int16_t(50));
    QCOMPARE(letto.TonoVoce, int16_t(400));
    QCOMPARE(letto.DimensioneFont, int16_t(1));
}

QTEST_MAIN(TestConfiguraSchede)
#include "tst_configura_schede.moc"
