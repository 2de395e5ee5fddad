// The next step in sight on the exercise screens: the choices of an empty screen do what the
// menu items do, "Ripeti" after a run sets the same exercise again; and the reading authoring
// frame's "Dividi" buttons.

#include "AiutoSchermo.h"
#include "exercises/groups/Form2.h"
#include "exercises/letters/Form1.h"
#include "exercises/reading/Form3.h"
#include "feedback/Merlino.h"
#include "ui/ProssimoPasso.h"

#include <QMenu>
#include <QPushButton>
#include <memory>

namespace {

std::unique_ptr<SchermoRiconoscimento> NuovoSchermo(int tipo, StatoApplicazione& stato) {
    if (tipo == 1) return std::make_unique<Form1>(stato);
    return std::make_unique<Form2>(stato);
}

// Large (at least a quarter of the screen's width), across its middle, inside it, and clear
// of the character standing at its spot with its balloon: in the very middle unless the
// character would cover that.
void VerificaAlCentro(QWidget* scelte) {
    const QWidget* area = scelte->parentWidget();
    QVERIFY(scelte->isVisible());
    QVERIFY(scelte->width() >= area->width() / 4);
    QVERIFY(area->rect().contains(scelte->geometry()));
    QVERIFY(std::abs(scelte->geometry().center().x() - area->width() / 2) <= 2);
    const QRect personaggio = Merlino::Ingombro().translated(area->mapFrom(area->window(), QPoint()));
    QRect alCentro = scelte->rect();
    alCentro.moveCenter(area->rect().center());
    if (!alCentro.intersects(personaggio))
        QVERIFY(std::abs(scelte->geometry().center().y() - area->height() / 2) <= 2);
    for (const QPushButton* b : scelte->findChildren<QPushButton*>())
        if (b->isVisible())
            QVERIFY2(!QRect(b->mapTo(area, QPoint()), b->size()).intersects(personaggio),
                     qPrintable(b->text()));
}

void ApriForm3(Form3& f) {
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QCoreApplication::processEvents();
}

} // namespace

class TestProssimoPasso : public QObject {
    Q_OBJECT
private slots:
    void riconoscimento_data();
    void riconoscimento();
    void lettura_scelteERipeti();
    void lettura_dividiInParoleESillabe();
    void lontaneDalPersonaggio_data();
    void lontaneDalPersonaggio();
};

void TestProssimoPasso::riconoscimento_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("lettere") << 1 << QByteArray("[b]bdb\r\n");
    QTest::newRow("gruppi") << 2 << QByteArray("[il]\r\nil\r\nli\r\nil\r\n");
}

void TestProssimoPasso::riconoscimento() {
    QFETCH(int, tipo);
    QFETCH(QByteArray, file);
    Ambiente amb;
    amb.CreaAlbero();
    const std::unique_ptr<SchermoRiconoscimento> s = NuovoSchermo(tipo, *amb.stato);
    Apri(*s);
    // Empty: the three ways to an exercise, no "Ripeti", the menus as they are.
    VerificaAlCentro(s->Scelte);
    QVERIFY(s->BottoneGenera->isVisible() && s->BottoneCarica->isVisible() && s->BottoneCrea->isVisible());
    QVERIFY(!s->BottoneRipeti->isVisible());
    QCOMPARE(s->mnuEsercizio->actions().size(), 3);

    s->BottoneGenera->click();
    QVERIFY(s->Frame1->isVisible());
    QCOMPARE(s->Frame1->geometry(), s->Area()->rect());
    QCOMPARE(s->Label5->text().right(5), QStringLiteral(" = 10"));
    s->Frame1->hide();
    s->BottoneCrea->click();
    QVERIFY(s->Frame2->isVisible());
    s->Command4->click();

    // Loading through the button: the choices give way to the instruction.
    const QString percorso = Cartelle::CartellaEsercizi(tipo) + "prova.es" + QString::number(tipo);
    ScriviFile(percorso, file);
    amb.dialoghi->file.push_back(percorso);
    s->BottoneCarica->click();
    QCOMPARE(s->Motore().NumeroStimoli, 3);
    QVERIFY(s->Command1->isVisible());
    QVERIFY(!s->Scelte->isVisible());

    Avvia(*s, amb);
    for (int i = 0; i < 10 && s->Timer1->isActive(); ++i)
        s->Timer1_Timer();
    QVERIFY(!s->Timer1->isActive());
    VerificaAlCentro(s->Scelte);
    QVERIFY(s->BottoneRipeti->isVisible());

    // A bad file loaded after the run leaves "Ripeti" with the exercise that ran.
    ScriviFile(percorso, "rotto");
    amb.dialoghi->file.push_back(percorso);
    s->mnuApri->trigger();
    QCOMPARE(s->Motore().NumeroStimoli, 0);
    amb.agente->Azzera();
    s->BottoneRipeti->click();
    QCOMPARE(s->Motore().fase(), MotoreRiconoscimento::Fase::Pronto);
    QCOMPARE(s->Motore().NumeroStimoli, 3);
    QCOMPARE(s->Motore().Stimoli[2], tipo == 1 ? QStringLiteral("d") : QStringLiteral("li"));
    QCOMPARE(s->Motore().NomeEsercizio, QFileInfo(percorso).fileName());
    QVERIFY(s->Command1->isVisible() && !s->Scelte->isVisible());
    QVERIFY(amb.agente->richieste.join(u' ').contains(QStringLiteral("Premi spazio")));
    // ...and the run goes again, in a row of its own.
    Avvia(*s, amb);
    QVERIFY(s->Timer1->isActive());
    QCOMPARE(amb.stato->EserciziEseguiti.NumeroEsercizi, 2);
}

void TestProssimoPasso::lettura_scelteERipeti() {
    Ambiente amb;
    amb.CreaAlbero();
    Form3 f(*amb.stato);
    ApriForm3(f);
    VerificaAlCentro(f.Scelte);
    QVERIFY(f.BottoneCarica->isVisible() && f.BottoneCrea->isVisible() && !f.BottoneRipeti->isVisible());
    f.BottoneCrea->click();
    QVERIFY(f.Frame2->isVisible());
    f.Command4->click();

    const QString percorso = Cartelle::CartellaEsercizi(3) + "prova.es3";
    ScriviFile(percorso, "il gatto#dorme\r\n");
    amb.dialoghi->file.push_back(percorso);
    f.BottoneCarica->click();
    QCOMPARE(f.Testo.UltimoGruppo, 1);
    QVERIFY(f.Command1->isVisible() && !f.Scelte->isVisible());

    for (int corsa = 1; corsa <= 2; ++corsa) {
        amb.orologio->passoPerLettura = 0.25;
        f.Command1->click();
        amb.orologio->passoPerLettura = 0;
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(&f, Qt::Key_Space);
        QVERIFY(!f.Timer1->isActive());
        QCOMPARE(amb.stato->EserciziEseguiti.Cella(corsa, 7), QStringLiteral("sì"));
        VerificaAlCentro(f.Scelte);
        QVERIFY(f.BottoneRipeti->isVisible());
        f.BottoneRipeti->click();
        QVERIFY(f.Command1->isVisible() && !f.Scelte->isVisible());
    }
    QCOMPARE(amb.stato->EserciziEseguiti.Cella(2, 1), QStringLiteral("prova.es3"));
}

void TestProssimoPasso::lettura_dividiInParoleESillabe() {
    Ambiente amb;
    amb.CreaAlbero();
    Form3 f(*amb.stato);
    ApriForm3(f);
    f.mnuCrea->trigger();
    QVERIFY(f.CommandDividiParole->isVisible() && f.CommandDividiSillabe->isVisible());
    const QString scritto = QStringLiteral("Il gatto\nmangia il topo.");
    f.Text4->setPlainText(scritto);
    f.CommandDividiParole->click();
    QCOMPARE(f.Text4->toPlainText(), QStringLiteral("Il#gatto#mangia#il#topo."));
    f.CommandDividiSillabe->click();
    QCOMPARE(f.Text4->toPlainText(), QStringLiteral("Il#gat#to#man#gia#il#to#po."));
    // The teacher's own text comes back with Ctrl+Z, one division at a time.
    f.Text4->undo();
    QCOMPARE(f.Text4->toPlainText(), QStringLiteral("Il#gatto#mangia#il#topo."));
    f.Text4->undo();
    QCOMPARE(f.Text4->toPlainText(), scritto);
    f.CommandDividiSillabe->click();
    // Saved and loaded, the division gives the groups the reading shows.
    f.Text5->setText(QStringLiteral("gatto"));
    f.Command3->click();
    QCOMPARE(amb.messaggi->mostrati.last().testo, QStringLiteral("File salvato correttamente."));
    QCOMPARE(LeggiFile(Cartelle::CartellaEsercizi(3) + "gatto.es3"),
             QByteArray("Il#gat#to#man#gia#il#to#po.\r\n"));
    amb.dialoghi->file.push_back(Cartelle::CartellaEsercizi(3) + "gatto.es3");
    f.Command4->click();
    f.mnuApri->trigger();
    QCOMPARE(f.Testo.UltimoGruppo, 7);
    QCOMPARE(f.Testo.Gruppi[2], QStringLiteral("to"));
}

void TestProssimoPasso::lontaneDalPersonaggio_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QSize>("display");
    for (const QSize d :
         {QSize(1024, 768), QSize(1280, 720), QSize(1366, 768), QSize(1600, 900), QSize(1920, 1080)})
        for (int tipo : {1, 3})
            QTest::addRow("es%d, %dx%d", tipo, d.width(), d.height()) << tipo << d;
}

void TestProssimoPasso::lontaneDalPersonaggio() {
    // After a run every choice, "Ripeti" too, stays clear of the character at every size.
    QFETCH(int, tipo);
    QFETCH(QSize, display);
    Ambiente amb;
    amb.CreaAlbero();
    std::unique_ptr<Schermo> s;
    ProssimoPasso* scelte = nullptr;
    QPushButton* ripeti = nullptr;
    if (tipo == 1) {
        auto f = std::make_unique<Form1>(*amb.stato);
        Apri(*f);
        scelte = f->Scelte;
        ripeti = f->BottoneRipeti;
        s = std::move(f);
    } else {
        auto f = std::make_unique<Form3>(*amb.stato);
        ApriForm3(*f);
        scelte = f->Scelte;
        ripeti = f->BottoneRipeti;
        s = std::move(f);
    }
    s->setWindowState(Qt::WindowNoState);
    s->setGeometry(QRect(QPoint(), display));
    QCoreApplication::processEvents();
    scelte->Mostra(ripeti, true);
    QVERIFY(ripeti->isVisible());
    VerificaAlCentro(scelte);
}

QTEST_MAIN(TestProssimoPasso)
#include "tst_prossimo_passo.moc"
