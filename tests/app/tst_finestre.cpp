// How the screens meet the window system: a close it asks for takes each screen's own way out,
// with its question and its saving, and minimising or restoring a screen never runs its
// activation again.

#include "../exercises/AiutoSchermo.h"
#include "app/FormAvvio.h"
#include "app/FormInfo.h"
#include "app/FormMenu.h"
#include "core/Unita.h"
#include "exercises/groups/Form2.h"
#include "exercises/letters/Form1.h"
#include "exercises/reading/Form3.h"
#include "feedback/Merlino.h"
#include "records/Report.h"
#include "report/FormReport.h"
#include "settings/FormConfigura.h"
#include "support/SchermiDiProva.h"
#include "ui/Schermo.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QWindow>

namespace {

QWidget* Crea(Schermata s, StatoApplicazione& stato) {
    switch (s) {
    case Schermata::Avvio:
        return new FormAvvio(stato);
    case Schermata::Menu:
        return new FormMenu(stato);
    case Schermata::Form1:
        return new Form1(stato);
    case Schermata::Form2:
        return new Form2(stato);
    case Schermata::Form3:
        return new Form3(stato);
    case Schermata::Configura:
        return new FormConfigura(stato);
    case Schermata::Report:
        return new FormReport(stato);
    case Schermata::Info:
        return new FormInfo(stato);
    }
    return nullptr;
}

// The screen as the navigator opens it: shown, its activation run.
QPointer<QWidget> Apri(Schermata s, StatoApplicazione& stato) {
    QPointer<QWidget> w = Crea(s, stato);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    QCoreApplication::processEvents();
    return w;
}

// The ways a close asked by the window system reaches a screen: under X11 a close event from
// the window system to the screen's window (a title bar's button, Alt+F4, the task bar's
// "Close"); under Qt's Wayland plugin a call of the window's close(), an event no different
// from one the program sends itself; and any close of the widget that is not the screen's own.
enum class Via { EventoDelSistema, ChiusuraDellaFinestra, ChiusuraDelWidget };

void ChiudiDalSistema(QWidget& w, Via via = Via::EventoDelSistema) {
    switch (via) {
    case Via::EventoDelSistema: {
        QCloseEvent e;
        QApplication::sendEvent(w.windowHandle(), &e);
        break;
    }
    case Via::ChiusuraDellaFinestra:
        w.windowHandle()->close();
        break;
    case Via::ChiusuraDelWidget:
        w.close();
        break;
    }
    QCoreApplication::processEvents();
}

void MinimizzaERipristina(QWidget& w) {
    w.setWindowState(w.windowState() | Qt::WindowMinimized);
    QCoreApplication::processEvents();
    w.setWindowState(w.windowState() & ~Qt::WindowMinimized);
    QCoreApplication::processEvents();
}

void EliminaChiuse() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A report file with one record, so that the viewer stays open.
void ScriviReport(const QString& utente) {
    ScriviFile(Report::PercorsoReport(utente),
               "22/12/2026 10:01:00\r\nes1.es1\r\n3\r\nArial 24\r\n20\r\n1\r\n19\r\nno\r\n");
}

} // namespace

Q_DECLARE_METATYPE(Schermata)
Q_DECLARE_METATYPE(Via)

class TestFinestre : public QObject {
    Q_OBJECT
private slots:
    void chiusuraDalSistema_data();
    void chiusuraDalSistema();
    void chiusuraDalSistemaNascondeIlDocumento();
    void chiusuraDelProgrammaNonChiede();
    void senzaSchermiIlProgrammaFinisce();
    void minimizzaERipristinaNonRiattiva_data();
    void minimizzaERipristinaNonRiattiva();
    void minimizzaERipristinaDuranteLaCorsa();
    void schermoInteroChiestoAlGestore_data();
    void schermoInteroChiestoAlGestore();
    void personaggioNonCopreIControlli();
    void personaggioScostaDiPoco_data();
    void personaggioScostaDiPoco();
};

void TestFinestre::chiusuraDalSistema_data() {
    QTest::addColumn<Schermata>("schermata");
    QTest::addColumn<int>("risposta"); // -1: no question expected
    QTest::addColumn<QString>("domanda");
    QTest::addColumn<bool>("resta");
    QTest::addColumn<Via>("via");
    const int si = int(RispostaMessaggio::Si), no = int(RispostaMessaggio::No);
    const QString torna = QStringLiteral("Vuoi tornare al menù?");
    const QString esci = QStringLiteral("Vuoi uscire dal programma?");
    struct Caso {
        const char* nome;
        Schermata schermata;
        int risposta;
        QString domanda;
        bool resta;
    };
    const Caso casi[] = {
        {"avvio, come Avvio", Schermata::Avvio, -1, QString(), false},
        {"informazioni, come Chiudi", Schermata::Info, -1, QString(), false},
        {"configurazioni, come Menu", Schermata::Configura, -1, QString(), false},
        {"esercizi eseguiti, come Esci", Schermata::Report, -1, QString(), false},
        {"lettere, sì", Schermata::Form1, si, torna, false},
        {"lettere, no", Schermata::Form1, no, torna, true},
        {"gruppi, sì", Schermata::Form2, si, torna, false},
        {"gruppi, no", Schermata::Form2, no, torna, true},
        {"lettura, sì", Schermata::Form3, si, torna, false},
        {"lettura, no", Schermata::Form3, no, torna, true},
        {"menu, no", Schermata::Menu, no, esci, true},
    };
    const std::pair<Via, const char*> vie[] = {{Via::EventoDelSistema, "evento del sistema"},
                                               {Via::ChiusuraDellaFinestra, "close() della finestra"},
                                               {Via::ChiusuraDelWidget, "close() del widget"}};
    for (const auto& [via, nomeVia] : vie)
        for (const Caso& c : casi)
            QTest::addRow("%s, %s", c.nome, nomeVia)
                << c.schermata << c.risposta << c.domanda << c.resta << via;
}

void TestFinestre::chiusuraDalSistema() {
    QFETCH(Schermata, schermata);
    QFETCH(int, risposta);
    QFETCH(QString, domanda);
    QFETCH(bool, resta);
    QFETCH(Via, via);
    Ambiente amb;
    amb.CreaAlbero();
    StatoApplicazione& stato = *amb.stato;
    stato.ProfiloUtente.SalvaUtente = true;
    ScriviReport(stato.NomeUtente);
    const QString report = Report::PercorsoReport(stato.NomeUtente);
    const QByteArray reportPrima = LeggiFile(report);
    int menu = 0;
    if (schermata != Schermata::Menu) ContaSchermata(stato, Schermata::Menu, menu);
    QPointer<QWidget> w = Apri(schermata, stato);
    QVERIFY(w && w->isVisible());
    // A run of this visit, saved only when an exercise screen is left through its way out.
    stato.EserciziEseguiti.NuovaRiga(QStringLiteral("22/12/2026 11:00:00"), QStringLiteral("corsa.es1"),
                                     QStringLiteral("4"), QStringLiteral("Arial 24"), QStringLiteral("20"));
    if (risposta >= 0) amb.messaggi->risposte = {RispostaMessaggio(risposta)};

    ChiudiDalSistema(*w, via);
    EliminaChiuse();

    QStringList chieste;
    for (const MessaggioMostrato& m : amb.messaggi->mostrati)
        if (m.pulsanti == PulsantiMessaggio::SiNo) chieste << m.testo;
    QCOMPARE(chieste, domanda.isEmpty() ? QStringList() : QStringList{domanda});
    QCOMPARE(!w.isNull() && w->isVisible(), resta);
    QCOMPARE(menu, resta ? 0 : 1);
    QCOMPARE(amb.terminato, -1);
    const bool esercizio =
        schermata == Schermata::Form1 || schermata == Schermata::Form2 || schermata == Schermata::Form3;
    const QByteArray reportDopo = LeggiFile(report);
    QCOMPARE(reportDopo.contains("corsa.es1"), esercizio && !resta);
    QVERIFY(reportDopo.startsWith(reportPrima));
    if (schermata == Schermata::Configura) QVERIFY(QFile::exists(stato.FileUtente));
    delete w.data();
}

void TestFinestre::chiusuraDalSistemaNascondeIlDocumento() {
    Ambiente amb;
    QPointer<QWidget> w = Apri(Schermata::Menu, *amb.stato);
    auto* menu = qobject_cast<FormMenu*>(w.data());
    menu->mnuUso->trigger();
    QVERIFY(menu->RichTextBox1->isVisible());
    ChiudiDalSistema(*menu);
    QVERIFY(!menu->RichTextBox1->isVisible());
    QVERIFY(menu->isVisible());
    QVERIFY(amb.messaggi->mostrati.isEmpty());
    // With the document away, the next close is the way out of the program.
    amb.messaggi->risposte = {RispostaMessaggio::Si};
    ChiudiDalSistema(*menu);
    QCOMPARE(amb.messaggi->Testi(), QStringList{QStringLiteral("Vuoi uscire dal programma?")});
    QCOMPARE(amb.terminato, 0);
    delete w.data();
}

void TestFinestre::chiusuraDelProgrammaNonChiede() {
    // The program's own close (a screen leaving after it opened the next) asks nothing.
    Ambiente amb;
    QPointer<QWidget> w = Apri(Schermata::Form1, *amb.stato);
    qobject_cast<Schermo*>(w.data())->close();
    EliminaChiuse();
    QVERIFY(w.isNull());
    QVERIFY(amb.messaggi->mostrati.isEmpty());
}

void TestFinestre::senzaSchermiIlProgrammaFinisce() {
    // Going from screen to screen keeps the program; the last screen gone ends it, so that no
    // process stays behind without a window, holding the single-copy lock.
    Ambiente amb;
    StatoApplicazione& stato = *amb.stato;
    int finito = 0;
    stato.navigatore().Registra(Schermata::Info, [](StatoApplicazione& s) { return new FormInfo(s); });
    stato.navigatore().Registra(Schermata::Menu, [](StatoApplicazione& s) { return new FormInfo(s); });
    stato.navigatore().QuandoNessunoSchermo([&finito] { ++finito; });
    QPointer<QWidget> info = stato.navigatore().Mostra(Schermata::Info);
    QCoreApplication::processEvents();
    ChiudiDalSistema(*info); // the information screen goes back to the "menu"
    EliminaChiuse();
    QVERIFY(info.isNull());
    QCOMPARE(finito, 0);
    QPointer<QWidget> menu = stato.navigatore().Corrente();
    QVERIFY(menu && menu->isVisible());
    qobject_cast<Schermo*>(menu.data())->close();
    EliminaChiuse();
    QCOMPARE(finito, 1);
}

void TestFinestre::minimizzaERipristinaNonRiattiva_data() {
    QTest::addColumn<Schermata>("schermata");
    QTest::newRow("avvio") << Schermata::Avvio;
    QTest::newRow("menu") << Schermata::Menu;
    QTest::newRow("lettere") << Schermata::Form1;
    QTest::newRow("gruppi") << Schermata::Form2;
    QTest::newRow("lettura") << Schermata::Form3;
    QTest::newRow("configurazioni") << Schermata::Configura;
}

void TestFinestre::minimizzaERipristinaNonRiattiva() {
    // Every activation leaves a mark: the splash and the menu empty the activity table, the
    // screens with the assistant place it again.
    QFETCH(Schermata, schermata);
    Ambiente amb;
    StatoApplicazione& stato = *amb.stato;
    QPointer<QWidget> w = Apri(schermata, stato);
    QCoreApplication::processEvents();
    stato.EserciziEseguiti.NuovaRiga(QStringLiteral("22/12/2026 11:00:00"), QStringLiteral("corsa.es1"),
                                     QStringLiteral("4"), QStringLiteral("Arial 24"), QStringLiteral("20"));
    const QStringList richieste = amb.agente->richieste;
    for (int volta = 0; volta < 2; ++volta)
        MinimizzaERipristina(*w);
    w->hide();
    w->show();
    QCoreApplication::processEvents();
    QCOMPARE(stato.EserciziEseguiti.NumeroEsercizi, 1);
    QCOMPARE(amb.agente->richieste, richieste);
    delete w.data();
}

void TestFinestre::minimizzaERipristinaDuranteLaCorsa() {
    Ambiente amb;
    Form1 f(*amb.stato);
    ::Apri(f);
    Genera(f, QStringLiteral("b"), QStringLiteral("d"), 1);
    Avvia(f, amb);
    f.Timer1_Timer();
    Spazio(f);
    f.Timer1_Timer();
    const QString barra = f.Label1->text(), punti = f.EtichettaPunti->text();
    const QString stimolo = f.Label2->text();
    QVERIFY(f.Timer1->isActive());
    QVERIFY(f.mnuInterrompi->isVisible());

    MinimizzaERipristina(f);

    QVERIFY(f.Timer1->isActive());
    QVERIFY(f.mnuInterrompi->isVisible());
    QCOMPARE(f.Label1->text(), barra);
    QCOMPARE(f.EtichettaPunti->text(), punti);
    QCOMPARE(f.Label2->text(), stimolo);
    QCOMPARE(amb.stato->EserciziEseguiti.NumeroEsercizi, 1);
    // The run goes on from where it was: the next stimulus, and the run still ends.
    for (int i = 0; i < 60 && f.Timer1->isActive(); ++i)
        f.Timer1_Timer();
    QVERIFY(!f.Timer1->isActive());
    QCOMPARE(amb.stato->EserciziEseguiti.Cella(1, 7), QString::fromUtf8("sì"));
}

void TestFinestre::schermoInteroChiestoAlGestore_data() {
    minimizzaERipristinaNonRiattiva_data();
    QTest::newRow("informazioni") << Schermata::Info;
    QTest::newRow("esercizi eseguiti") << Schermata::Report;
}

void TestFinestre::schermoInteroChiestoAlGestore() {
    // Every borderless screen is full screen, so that no panel covers it; the viewer has a
    // title bar, which a window manager keeps on the display (here there is none: the viewer
    // takes the whole display).
    QFETCH(Schermata, schermata);
    Ambiente amb;
    amb.CreaAlbero();
    ScriviReport(amb.stato->NomeUtente);
    QPointer<QWidget> w = Apri(schermata, *amb.stato);
    const bool visore = schermata == Schermata::Report;
    QCOMPARE(w->windowState().testFlag(Qt::WindowFullScreen), !visore);
    QCOMPARE(w->frameGeometry(), Unita::Schermo());
    delete w.data();
}

void TestFinestre::personaggioNonCopreIControlli() {
    // The instruction on the start button and the assistant's own check boxes stay clear of
    // the character at its spot; nothing moved lands on another control.
    Ambiente amb;
    auto libero = [](QWidget* c) {
        const QRect r(c->mapTo(c->window(), QPoint()), c->size());
        return !r.intersects(Merlino::Ingombro()) && c->window()->rect().contains(r);
    };
    QPointer<QWidget> w1 = Apri(Schermata::Form1, *amb.stato);
    auto* f1 = qobject_cast<Form1*>(w1.data());
    QVERIFY(libero(f1->Command1));
    QVERIFY(f1->Command1->geometry().bottom() < f1->Label1->geometry().top());
    QPointer<QWidget> w3 = Apri(Schermata::Form3, *amb.stato);
    QVERIFY(libero(qobject_cast<Form3*>(w3.data())->Command1));
    QPointer<QWidget> wc = Apri(Schermata::Configura, *amb.stato);
    auto* c = qobject_cast<FormConfigura*>(wc.data());
    for (QWidget* casella :
         std::initializer_list<QWidget*>{c->Check1, c->Check2, c->ChkFumetto, c->CheckContieneTesto,
                                         c->CommandFontFumetto, c->CheckSuoni})
        QVERIFY2(libero(casella), qPrintable(casella->objectName()));
    QVERIFY(c->Check1->geometry().bottom() < c->Check2->geometry().top());
    QVERIFY(c->Check2->geometry().bottom() < c->Label1->geometry().top());
    // The balloon's column stays clear of the voice bars on its left and in its own order.
    QVERIFY(c->ChkFumetto->geometry().left() > c->HScroll1->geometry().right());
    QVERIFY(c->CommandFontFumetto->geometry().bottom() < c->CheckSuoni->geometry().top());
    delete w1.data();
    delete w3.data();
    delete wc.data();
}

namespace {

class SchermoDiProva : public Schermo {
public:
    explicit SchermoDiProva(StatoApplicazione& s) : Schermo(s, 15000, 12000) {}
    using Schermo::LiberaDalPersonaggio;
};

} // namespace

void TestFinestre::personaggioScostaDiPoco_data() {
    // The area the character and its balloon take: (200, 150) to (749, 354).
    QTest::addColumn<QRect>("controllo");
    QTest::addColumn<QPoint>("dopo");
    QTest::newRow("fuori dall'ingombro") << QRect(100, 400, 200, 30) << QPoint(100, 400);
    QTest::newRow("a destra di poco") << QRect(740, 200, 200, 30) << QPoint(758, 200);
    QTest::newRow("sotto, meno che a destra") << QRect(100, 200, 300, 30) << QPoint(100, 363);
    QTest::newRow("a destra uscirebbe dal riquadro") << QRect(740, 200, 250, 30) << QPoint(740, 363);
}

void TestFinestre::personaggioScostaDiPoco() {
    QFETCH(QRect, controllo);
    QFETCH(QPoint, dopo);
    Ambiente amb;
    SchermoDiProva schermo(*amb.stato);
    schermo.resize(1200, 900);
    auto* riquadro = new QWidget(schermo.Area());
    riquadro->setGeometry(0, 0, 1000, 800);
    auto* c = new QWidget(riquadro);
    c->setGeometry(controllo);
    auto* sotto = new QWidget(riquadro); // the next control of the group keeps its distance
    sotto->setGeometry(controllo.translated(0, 50));
    schermo.LiberaDalPersonaggio({c, sotto});
    QCOMPARE(c->pos(), dopo);
    QCOMPARE(sotto->pos(), dopo + QPoint(0, 50));
}

QTEST_MAIN(TestFinestre)
#include "tst_finestre.moc"
