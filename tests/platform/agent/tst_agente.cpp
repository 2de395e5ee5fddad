/*
 * Drives the Qt character through the same calls the program makes and checks what becomes of them
 * over time. Apart from the load and drawing tests, each test takes a character from a
 * ControlloAgenteQt, queues requests on it and lets the event loop run while it polls the list of
 * executed requests, the voice, the balloon and the window. Requests such as Show, Speak and
 * MoveTo return before they are carried out, so their outcome has to be waited for, while Stop,
 * StopAll and the balloon settings are checked straight after the call. The drawing test needs
 * neither queue nor windows: it renders poses into images and counts pixels.
 */
#include "platform/agent/AgenteQt.h"
#include "platform/agent/DisegnoMago.h"
#include "platform/agent/FinestraMago.h"
#include "platform/agent/FumettoMago.h"
#include "platform/agent/PersonaggioMago.h"
#include "platform/speech/Voce.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

// Our character behind the assistant: loading, the queue of requests, Stop, the balloon,
// its windows and drawing.
class TestAgente : public QObject {
    Q_OBJECT
private slots:
    void load_data();
    void load();
    void coda_inOrdineSenzaBloccare();
    void stop_svuotaLaCodaETaglia();
    void stopAll_fermaTutto();
    void fumetto_data();
    void fumetto();
    void fumetto_personaggioNascosto_soloVoce();
    void fumetto_font();
    void finestra_nonRubaIlFuoco();
    void parcheggiato_nessunaFinestraMaLaVoce();
    void dentroLoSchermo_alSuoPostoSenzaTastieraNeMouse();
    void disegno_gestiDistinti();

private:
    // The result of Load is dropped: a refused load shows up as a null pointer from Item. The cast
    // is unchecked and relies on Item handing out a PersonaggioMago. Callers do not delete the
    // pointer, and they keep c alive for as long as they use it.
    static PersonaggioMago* Carica(ControlloAgenteQt& c) {
        c.Load(QStringLiteral("Merlin"), QStringLiteral("Merlin.acs"));
        return static_cast<PersonaggioMago*>(c.Item(QStringLiteral("Merlin")));
    }
};

// Case does not matter in the id or the file name, but a right id does not make up for a wrong
// file: Merlin with Genie.acs is refused.
void TestAgente::load_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("caricato");
    QTest::newRow("Merlin") << "Merlin"
                            << "Merlin.acs" << true;
    QTest::newRow("maiuscole") << "MERLIN"
                               << "merlin.ACS" << true;
    // The folder is written with backslashes, which are not separators outside Windows, so the
    // file name has to be cut out without relying on the platform's own path rules.
    QTest::newRow("con cartella") << "Merlin"
                                  << R"(C:\WINDOWS\msagent\chars\merlin.acs)" << true;
    QTest::newRow("altro personaggio") << "Genie"
                                       << "Genie.acs" << false;
    QTest::newRow("altro file") << "Merlin"
                                << "Genie.acs" << false;
    QTest::newRow("vuoto") << ""
                           << "" << false;
}

void TestAgente::load() {
    QFETCH(QString, id);
    QFETCH(QString, file);
    QFETCH(bool, caricato);
    FabbricaAgenteQt fabbrica;
    auto c = fabbrica.Crea();
    QCOMPARE(c->Load(id, file), caricato);
    // The lookup uses the spelling Merlin in every row, including the one loaded as MERLIN, so the
    // spelling given to Load must not decide how the character is found afterwards.
    QCOMPARE(c->Item(QStringLiteral("Merlin")) != nullptr, caricato);
    QVERIFY(!c->Item(QStringLiteral("Genie")));
}

// Queues eight requests without giving the event loop a chance to run, checks that nothing has
// happened yet, then waits for the whole series and compares the order.
void TestAgente::coda_inOrdineSenzaBloccare() {
    ControlloAgenteQt c;
    PersonaggioMago* m = Carica(c);
    QVERIFY(m);
    m->Show();
    m->MoveTo(300, 200);
    m->Play(QStringLiteral("Congratulate_2"));
    // An unknown animation is accepted and takes a place in the queue, but it leaves no entry when
    // its turn comes: eight requests are queued and seven are listed as executed.
    m->Play(QStringLiteral("Inesistente"));
    m->Speak(QStringLiteral(R"(\Spd=250\\Pit=100\Bravo)"));
    m->Play(QStringLiteral("Congratulate"));
    m->Hide();
    m->MoveTo(-2000, -2000);
    // Every call returned before anything was carried out.
    QCOMPARE(m->Eseguite(), QStringList());
    QCOMPARE(m->InCoda(), 8);
    // Visibile follows the requests carried out, not those queued, so the pending Show does not
    // count yet.
    QVERIFY(!m->Visibile());

    const QStringList attese = {"Show",
                                "MoveTo 300 200",
                                "Play Congratulate_2",
                                R"(Speak \Spd=250\\Pit=100\Bravo)",
                                "Play Congratulate",
                                "Hide",
                                "MoveTo -2000 -2000"};
    // Gestures and speech take real time, hence the long limit. The idle check polls too, so it
    // holds whether a request is listed when it starts or when it ends.
    QTRY_COMPARE_WITH_TIMEOUT(m->Eseguite(), attese, 30000);
    QTRY_VERIFY(!m->Occupato());
    QVERIFY(!m->Visibile());
    QVERIFY(!m->Finestra().isVisible());
    // A move made while hidden still changes the position, although no window is on the display.
    QCOMPARE(m->Posizione(), QPoint(-2000, -2000));
}

// Stop comes in the middle of a sentence. The slow speed tag and the long phrase keep the voice
// busy well past the moment the test notices that it has started.
void TestAgente::stop_svuotaLaCodaETaglia() {
    ControlloAgenteQt c;
    PersonaggioMago* m = Carica(c);
    m->Show();
    m->Speak(
        QStringLiteral(R"(\Spd=50\\Pit=100\Una frase molto lunga che dura parecchi secondi anche a voce)"));
    m->Play(QStringLiteral("Congratulate"));
    m->Hide();
    // Once the voice is active, Show has been carried out, Speak is under way, and Play and Hide
    // are still waiting. That is the state in which Stop has something to cut and something to
    // discard.
    QTRY_VERIFY_WITH_TIMEOUT(m->voce().Attiva(), 10000);
    QVERIFY(m->Finestra().isVisible());
    m->Stop();
    // At once: nothing queued, nothing being said.
    QCOMPARE(m->InCoda(), 0);
    QVERIFY(!m->Occupato());
    QVERIFY(!m->voce().Attiva());
    m->Hide(); // as FermaMerlino does
    QTRY_VERIFY_WITH_TIMEOUT(!m->Finestra().isVisible(), 5000);
    QTRY_VERIFY(!m->Occupato());
    QCOMPARE(m->Eseguite().last(), QStringLiteral("Hide"));
    QVERIFY(!m->Eseguite().contains(QStringLiteral("Play Congratulate")));
    // Two Hide calls were made, one before Stop and one after. A count of one shows that the first
    // was discarded with the queue and that the character still takes requests after a Stop.
    QCOMPARE(m->Eseguite().count(QStringLiteral("Hide")), 1);
}

// Same situation as with Stop, but with the balloon open: it has to be closed by the time StopAll
// returns, with no turn of the event loop in between.
void TestAgente::stopAll_fermaTutto() {
    ControlloAgenteQt c;
    PersonaggioMago* m = Carica(c);
    m->setBalloonStyle(PersonaggioMago::FumettoAcceso);
    m->Show();
    m->Speak(QStringLiteral("Ciao ciao ciao ciao ciao"));
    m->Hide();
    QTRY_VERIFY_WITH_TIMEOUT(m->Fumetto().isVisible(), 10000);
    m->StopAll();
    QCOMPARE(m->InCoda(), 0);
    QVERIFY(!m->voce().Attiva());
    QVERIFY(!m->Fumetto().isVisible());
    // The list is copied and compared again after 300 ms of running event loop, time enough for a
    // request left in the queue to start.
    const QStringList eseguite = m->Eseguite();
    QTest::qWait(300);
    QCOMPARE(m->Eseguite(), eseguite); // the queued Hide never ran
}

// The style is a set of bits: 1 turns the balloon on and 2 asks for the whole text, so 3 is both.
// Bit 2 alone shows nothing. In the two rows without a balloon the test ends before it uses the
// intero column.
void TestAgente::fumetto_data() {
    QTest::addColumn<int>("stile");
    QTest::addColumn<bool>("mostrato");
    QTest::addColumn<bool>("intero");
    QTest::newRow("acceso, intero testo") << 3 << true << true;
    QTest::newRow("acceso, piccolo") << 1 << true << false;
    QTest::newRow("spento (bit 2 lasciato)") << 2 << false << true;
    QTest::newRow("spento") << 0 << false << false;
}

void TestAgente::fumetto() {
    QFETCH(int, stile);
    QFETCH(bool, mostrato);
    QFETCH(bool, intero);
    ControlloAgenteQt c;
    PersonaggioMago* m = Carica(c);
    m->setBalloonStyle(stile);
    QCOMPARE(m->BalloonStyle(), stile);
    m->Show();
    const QString testo =
        QStringLiteral("Premi spazio tutte le volte che vedi apparire una lettera b sullo schermo, "
                       "poi aspetta la prossima lettera senza fretta, perché la prova non è una "
                       "gara e conta solo fare attenzione");
    // The speed and pitch tags go to Speak alone; testo stays without them, so it can be compared
    // directly with what the balloon holds.
    m->Speak(QStringLiteral(R"(\Spd=450\\Pit=100\)") + testo);
    QTRY_VERIFY_WITH_TIMEOUT(m->voce().Attiva(), 10000);
    // Checked as soon as the voice is active, with no further wait: the balloon must already be up
    // when the speech begins.
    QCOMPARE(m->Fumetto().isVisible(), mostrato);
    if (!mostrato) {
        QTRY_VERIFY_WITH_TIMEOUT(!m->Occupato(), 20000);
        return;
    }
    QCOMPARE(m->Fumetto().Testo(), testo); // no tags in the balloon
    QCOMPARE(m->Fumetto().InteroTesto(), intero);
    // Words appear as they are spoken: first a part, at the end all of it.
    QTRY_VERIFY_WITH_TIMEOUT(!m->Fumetto().Visibile().isEmpty(), 10000);
    QVERIFY(m->Fumetto().Visibile().size() < testo.size());
    // Taken while part of the words is showing and compared again after the last one, so a balloon
    // that grew with its text would fail.
    const QSize dimensione = m->Fumetto().size();
    QTRY_VERIFY_WITH_TIMEOUT(!m->voce().Attiva(), 20000);
    QCOMPARE(m->Fumetto().size(), dimensione); // the balloon does not jump while words come
    if (intero) {
        QCOMPARE(m->Fumetto().Visibile(), testo);
    } else {
        // The small balloon keeps the latest words only.
        QVERIFY(m->Fumetto().Visibile().size() < testo.size());
        QVERIFY(testo.endsWith(m->Fumetto().Visibile()));
    }
    // The whole-text balloon holds the many lines of this text, the small one two.
    const QFontMetrics fm(m->FontFumetto());
    // One limit serves both styles: the whole-text balloon must be taller than three lines plus 30
    // pixels, the small one must not. With a line spacing of 20 pixels the limit is 90.
    QCOMPARE(dimensione.height() > 3 * fm.lineSpacing() + 30, intero);
}

// Show is never called here, so the balloon style asks for a balloon but the hidden character must
// not open one.
void TestAgente::fumetto_personaggioNascosto_soloVoce() {
    ControlloAgenteQt c;
    PersonaggioMago* m = Carica(c);
    m->setBalloonStyle(3);
    m->Speak(QStringLiteral("Io sarò visibile"));
    QTRY_VERIFY_WITH_TIMEOUT(m->voce().Attiva(), 10000);
    QVERIFY(!m->Fumetto().isVisible());
    QVERIFY(!m->Finestra().isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!m->Occupato(), 10000);
    QCOMPARE(m->voce().Detto(), m->voce().Testo().size()); // spoken in full all the same
}

void TestAgente::fumetto_font() {
    ControlloAgenteQt c;
    PersonaggioMago* m = Carica(c);
    m->setBalloonFontName(QStringLiteral("Liberation Serif"));
    m->setBalloonFontSize(22);
    QCOMPARE(m->FontFumetto().family(), QStringLiteral("Liberation Serif"));
    QCOMPARE(m->FontFumetto().pointSize(), 22);
    // Measured at 22 points and compared at 10 with no Speak or event loop in between: a font
    // change has to resize the balloon at once.
    const int alto = m->Fumetto().height();
    m->setBalloonFontSize(10);
    QVERIFY(m->Fumetto().height() < alto);
}

void TestAgente::finestra_nonRubaIlFuoco() {
    QWidget schermo;
    QLineEdit campo(&schermo);
    schermo.show();
    schermo.activateWindow();
    // The focus checks below mean something only if this window is really the active one first.
    QVERIFY(QTest::qWaitForWindowActive(&schermo));
    campo.setFocus();
    QTRY_VERIFY(campo.hasFocus());

    ControlloAgenteQt c;
    // Set before the character is loaded. The transient parent checked at the end of the test is
    // the window of this owner.
    c.setProprietario(&schermo);
    PersonaggioMago* m = Carica(c);
    for (QWidget* w : {static_cast<QWidget*>(&m->Finestra()), static_cast<QWidget*>(&m->Fumetto())}) {
        const Qt::WindowFlags f = w->windowFlags();
        QVERIFY(f.testFlag(Qt::Tool) && f.testFlag(Qt::FramelessWindowHint) &&
                f.testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(f.testFlag(Qt::WindowDoesNotAcceptFocus));
        QVERIFY(w->testAttribute(Qt::WA_TranslucentBackground));
        QVERIFY(w->testAttribute(Qt::WA_ShowWithoutActivating));
    }
    m->Show();
    m->Speak(QStringLiteral("Ciao"));
    QTRY_VERIFY_WITH_TIMEOUT(m->Fumetto().isVisible(), 10000);
    // Gives a late activation by the window system time to arrive before the focus is checked.
    QTest::qWait(100);
    QTRY_VERIFY(campo.hasFocus());
    QCOMPARE(QApplication::activeWindow(), &schermo);
    // Both stay above the screen they belong to, as its transient windows.
    for (QWidget* w : {static_cast<QWidget*>(&m->Finestra()), static_cast<QWidget*>(&m->Fumetto())})
        QCOMPARE(w->windowHandle()->transientParent(), schermo.windowHandle());
}

void TestAgente::parcheggiato_nessunaFinestraMaLaVoce() {
    // Parked off every display (animations off) the character maps no window at all, while
    // it still speaks in full; brought back on the display it shows again.
    ControlloAgenteQt c;
    PersonaggioMago* m = Carica(c);
    m->setBalloonStyle(PersonaggioMago::FumettoAcceso);
    // Queued ahead of Show, so the character is already off the display when it becomes visible
    // and no window appears even for a moment.
    m->MoveTo(-2000, -2000);
    m->Show();
    m->Speak(QStringLiteral("Premi spazio tutte le volte che vedi la lettera"));
    QTRY_VERIFY_WITH_TIMEOUT(m->voce().Attiva(), 10000);
    // Visibile is true while the window is not: it tells the state of the character, not whether a
    // window is mapped.
    QVERIFY(m->Visibile());
    QVERIFY(!m->Finestra().isVisible());
    QVERIFY(!m->Fumetto().isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!m->Occupato(), 20000);
    QCOMPARE(m->voce().Detto(), m->voce().Testo().size());
    QVERIFY(!m->Finestra().isVisible());

    m->MoveTo(200, 150);
    QTRY_VERIFY_WITH_TIMEOUT(m->Finestra().isVisible(), 5000);
    QCOMPARE(m->Finestra().pos(), QPoint(200, 150));
    // Parked again while shown: the window goes at once, it does not glide off the display.
    m->MoveTo(-2000, -2000);
    QTRY_COMPARE_WITH_TIMEOUT(m->Eseguite().last(), QStringLiteral("MoveTo -2000 -2000"), 5000);
    QVERIFY(!m->Finestra().isVisible());
    QCOMPARE(m->Posizione(), QPoint(-2000, -2000));
}

void TestAgente::dentroLoSchermo_alSuoPostoSenzaTastieraNeMouse() {
    // Where the window system will not place the character's windows it is drawn inside its
    // screen: where the program puts it, above the controls, leaving them the keyboard and the
    // mouse, its balloon kept inside the screen.
    FinestraSagomata::ImpostaDentroLoSchermo(true);
    // The forced setting is static and would carry over to later tests. A failed QVERIFY returns
    // from the function, so the reset sits in a destructor; declared first, it runs after the
    // control and the widgets are gone.
    struct Ripristina {
        ~Ripristina() { FinestraSagomata::ImpostaDentroLoSchermo(std::nullopt); }
    } ripristina;
    QWidget schermo;
    schermo.resize(1000, 700);
    // A plain known colour, so that any other colour found in the grabbed picture counts as drawn
    // by the character.
    schermo.setStyleSheet(QStringLiteral("background: rgb(0, 128, 0)"));
    QLineEdit campo(&schermo);
    campo.setGeometry(20, 600, 200, 30);
    QPushButton sotto(QStringLiteral("Sotto il mago"), &schermo);
    // The button's centre, (300, 250), lies 100 pixels right of and below the corner where the
    // character will stand.
    sotto.setGeometry(250, 200, 100, 100);
    schermo.show();
    schermo.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&schermo));
    campo.setFocus();

    ControlloAgenteQt c;
    c.setProprietario(&schermo);
    PersonaggioMago* m = Carica(c);
    QCOMPARE(m->Finestra().parentWidget(), &schermo);
    QVERIFY(!m->Finestra().isWindow() && !m->Fumetto().isWindow());
    // MoveTo takes display coordinates, while pos() of a child widget is relative to its parent:
    // the same corner is checked below as (200, 150) and, through Angolo, as punto.
    const QPoint punto = schermo.mapToGlobal(QPoint(200, 150));
    m->MoveTo(punto.x(), punto.y());
    m->Show();
    m->Speak(QStringLiteral("Premi spazio quando vedi la lettera b"));
    QTRY_VERIFY_WITH_TIMEOUT(m->Fumetto().isVisible(), 10000);
    QCOMPARE(m->Finestra().pos(), QPoint(200, 150));
    QCOMPARE(m->Finestra().Angolo(), punto);
    QVERIFY(schermo.rect().contains(m->Fumetto().geometry()));
    QVERIFY(m->Fumetto().geometry().left() >= m->Finestra().geometry().right() - 20);
    // The keyboard stays where it was; the button under the character still takes the mouse.
    QVERIFY(campo.hasFocus());
    // childAt passes over widgets that are transparent to the mouse, so getting the button back
    // means that the character above it lets clicks through.
    QCOMPARE(schermo.childAt(sotto.geometry().center()), &sotto);
    // Drawn over the screen's own background, not as a hole in it.
    const QImage immagine = schermo.grab().toImage();
    // The margins of the window are trimmed to stay on the figure, and every fourth pixel in each
    // direction is enough for the count.
    const QRect figura = m->Finestra().geometry().adjusted(60, 80, -60, -20);
    int disegnati = 0, buchi = 0;
    for (int y = figura.top(); y <= figura.bottom(); y += 4)
        for (int x = figura.left(); x <= figura.right(); x += 4) {
            const QRgb px = immagine.pixel(x, y);
            disegnati += px != qRgb(0, 128, 0);
            buchi += qAlpha(px) < 255;
        }
    QVERIFY(disegnati > 100);
    QCOMPARE(buchi, 0);
    // Near the right edge the balloon goes to its left, still inside the screen.
    const QPoint destra = schermo.mapToGlobal(QPoint(1000 - 170, 300));
    m->MoveTo(destra.x(), destra.y());
    m->Speak(QStringLiteral("Bravo"));
    QTRY_COMPARE_WITH_TIMEOUT(m->Finestra().pos(), QPoint(1000 - 170, 300), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(m->Fumetto().isVisible(), 10000);
    QVERIFY(schermo.rect().contains(m->Fumetto().geometry()));
    QVERIFY(m->Fumetto().geometry().right() <= m->Finestra().geometry().left() + 20);
    QVERIFY(campo.hasFocus());
}

namespace {
// Renders one pose on a transparent image, so alpha alone tells what was drawn. Times are in
// seconds. The last two arguments of PosaDi are the same for every image, which leaves gesture,
// time and size as the only causes of a difference.
QImage Disegno(GestoMago g, double t, double durata, QSize dimensione = {200, 240}) {
    QImage img(dimensione, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    DisegnaMago(p, QRectF(QPointF(0, 0), QSizeF(dimensione)), PosaDi(g, t, durata, 1.0, 0.5));
    return img;
}
// Counts pixels more than half opaque, which leaves out the faint edge of smoothed outlines.
int Coperti(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += qAlpha(img.pixel(x, y)) > 128;
    return n;
}
} // namespace

void TestAgente::disegno_gestiDistinti() {
    // Appearing grows from small to the whole figure; vanishing the other way.
    const double comparsa = DurataGestoMs(GestoMago::Comparsa) / 1000.0;
    // Near its start the appearing figure must cover less than a third of the resting one; near
    // its end the vanishing one is held to the same limit.
    QVERIFY(Coperti(Disegno(GestoMago::Comparsa, 0.05, comparsa)) * 3 <
            Coperti(Disegno(GestoMago::Riposo, 0, 0)));
    const double scomparsa = DurataGestoMs(GestoMago::Scomparsa) / 1000.0;
    QVERIFY(Coperti(Disegno(GestoMago::Scomparsa, scomparsa * 0.95, scomparsa)) * 3 <
            Coperti(Disegno(GestoMago::Riposo, 0, 0)));
    // The two congratulations are different animations of a second or two.
    for (GestoMago g : {GestoMago::Congratula, GestoMago::Congratula2}) {
        QVERIFY(DurataGestoMs(g) >= 1000 && DurataGestoMs(g) <= 2000);
    }
    const double d1 = DurataGestoMs(GestoMago::Congratula) / 1000.0,
                 d2 = DurataGestoMs(GestoMago::Congratula2) / 1000.0;
    // Both are taken a quarter of the way through their own duration, so the comparison does not
    // depend on the two lasting equally long.
    QVERIFY(Disegno(GestoMago::Congratula, d1 * 0.25, d1) != Disegno(GestoMago::Congratula2, d2 * 0.25, d2));
    QVERIFY(Disegno(GestoMago::Congratula, d1 * 0.25, d1) != Disegno(GestoMago::Riposo, 0, 0));
    // Vector drawing: twice the size covers four times the pixels.
    const int piccolo = Coperti(Disegno(GestoMago::Riposo, 0, 0));
    const int grande = Coperti(Disegno(GestoMago::Riposo, 0, 0, {400, 480}));
    // The tolerance is a tenth of the small count: with 10000 pixels covered at 200 by 240, the
    // image at 400 by 480 must cover between 39000 and 41000.
    QVERIFY(std::abs(grande - 4 * piccolo) < piccolo / 10);
    // Speaking moves the mouth with the voice.
    PosaMago zitto = PosaDi(GestoMago::Parla, 0.1, 0, 1.0, 0.0),
             forte = PosaDi(GestoMago::Parla, 0.1, 0, 1.0, 0.8);
    // The two poses differ in the last argument alone, 0.0 against 0.8, so the wider mouth can
    // come from nothing else.
    QVERIFY(forte.bocca > zitto.bocca + 0.5);
}

// The widgets need an application object, which this macro creates before it runs the tests. The
// moc file is included because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestAgente)
#include "tst_agente.moc"
