// What the assistant is asked to say, as the pupil hears it: silent with "Attiva parlato" off
// (the words still reach the balloon), a group target said as a syllable, not spelled.

#include "../exercises/AiutoSchermo.h"
#include "exercises/groups/Form2.h"
#include "exercises/letters/Form1.h"
#include "feedback/Merlino.h"
#include "platform/speech/SintesiVoce.h"
#include "platform/speech/TagVoce.h"
#include "platform/speech/Voce.h"

#include <QSignalSpy>

class TestParlato : public QObject {
    Q_OBJECT
private slots:
    void parlatoSpento_vociMuteParoleNelFumetto();
    void gruppoMaiuscolo_dettoComeSillaba();
};

void TestParlato::parlatoSpento_vociMuteParoleNelFumetto() {
    Ambiente amb;
    amb.stato->ProfiloUtente.Parlato = false;
    Form1 f(*amb.stato);
    Apri(f);
    amb.agente->Azzera();
    Genera(f, QStringLiteral("b"), QStringLiteral("d"), 1);
    const QStringList detti = amb.agente->Parlato();
    QCOMPARE(detti.size(), 1);
    const TestoVoce t = AnalizzaTag(detti[0]);
    QCOMPARE(t.volume.value_or(-1), 0);
    QCOMPARE(t.velocita.value_or(-1), 130);
    QCOMPARE(t.testo,
             QStringLiteral("Premi spazio tutte le volte che vedi apparire l'iniziale della parola bambola"));

    // The real voice says nothing yet brings every word, in time, to the balloon.
    Voce v;
    QSignalSpy avanzato(&v, &Voce::Avanzato), finito(&v, &Voce::Finito);
    v.Parla(QStringLiteral("\\Spd=250\\\\Vol=0\\Uno due tre quattro"));
    QVERIFY(v.Audio().DurataMs() > 500);
    QVERIFY(std::all_of(v.Audio().pcm.begin(), v.Audio().pcm.end(), [](char b) { return b == 0; }));
    QVERIFY(finito.wait(10000));
    QVERIFY(avanzato.size() >= 2);
    QCOMPARE(avanzato.last().at(0).value<qsizetype>(), v.Testo().size());

    // Switched on again, the next activation speaks aloud.
    amb.stato->ProfiloUtente.Parlato = true;
    f.Assistente().ImpostaMerlino();
    amb.agente->Azzera();
    Genera(f, QStringLiteral("b"), QStringLiteral("d"), 1);
    QVERIFY(!AnalizzaTag(amb.agente->Parlato().value(0)).volume);
}

void TestParlato::gruppoMaiuscolo_dettoComeSillaba() {
    // The target is said in lower case however it was typed, so PRA is a syllable like pra.
    QMap<QString, QString> detto;
    for (const QString& gruppo : {QStringLiteral("PRA"), QStringLiteral("pra")}) {
        Ambiente amb;
        amb.stato->ProfiloUtente.TipoCarattere = 2; // shown as typed
        Form2 f(*amb.stato);
        Apri(f);
        amb.agente->Azzera();
        Genera(f, gruppo, QStringLiteral("par"), 1);
        QCOMPARE(f.Command1->text(),
                 QStringLiteral("Premi spazio tutte le volte che vedi apparire il gruppo '") + gruppo +
                     u'\'');
        detto[gruppo] = AnalizzaTag(amb.agente->Parlato().value(0)).testo;
    }
    QCOMPARE(detto["PRA"], QStringLiteral("Premi spazio tutte le volte che vedi apparire il gruppo pra"));
    QCOMPARE(detto["PRA"], detto["pra"]);
    // Spelled, the capitals would take longer than the syllable: the reason for the lower case.
    const auto sillaba = SintesiVoce::Sintetizza(QStringLiteral("il gruppo pra"), 130, 100);
    const auto lettere = SintesiVoce::Sintetizza(QStringLiteral("il gruppo PRA"), 130, 100);
    QVERIFY(sillaba && lettere);
    QVERIFY(lettere->DurataMs() > sillaba->DurataMs());
    qInfo() << "il gruppo pra:" << sillaba->DurataMs() << "ms; il gruppo PRA:" << lettere->DurataMs() << "ms";
}

QTEST_MAIN(TestParlato)
#include "tst_parlato.moc"
