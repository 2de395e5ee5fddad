/*
 * Checks the assistant's wrapper through the ordered list of request strings that the test agent
 * records, so a missing, extra or swapped request fails a test. A test builds an Ambiente, sets
 * what it needs in the user profile, creates a Merlino on that state and compares the recorded
 * list or the speech prefix. CaricaMerlino comes before the operations that need a character, and
 * Azzera then empties the list so that the loading requests stay out of the comparison. The last
 * test covers a load that fails and a state with no agent.
 */
#include "feedback/Merlino.h"
#include "support/TestSupport.h"

#include <QWidget>
#include <QtTest>

// Every operation of the assistant's wrapper, as the requests it makes, in order.
class TestMerlino : public QObject {
    Q_OBJECT
private slots:
    void prefisso_data();
    void prefisso();
    void caricaMerlino_caricaLinguaEFont();
    void impostaMerlino_inOrdineDalProfilo();
    void operazioni_data();
    void operazioni();
    void fumetto_cambiaUnBitAllaVolta_data();
    void fumetto_cambiaUnBitAllaVolta();
    void animazioniSpente_parcheggiaEParlaComunque();
    void caricamentoFallito_ogniOperazioneRitorna();
};

void TestMerlino::prefisso_data() {
    QTest::addColumn<int>("velocita");
    QTest::addColumn<int>("tono");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("130/100") << 130 << 100 << QStringLiteral(R"(\Spd=130\\Pit=100\)");
    QTest::newRow("50/400") << 50 << 400 << QStringLiteral(R"(\Spd=50\\Pit=400\)");
    QTest::newRow("250/50") << 250 << 50 << QStringLiteral(R"(\Spd=250\\Pit=50\)");
}

void TestMerlino::prefisso() {
    QFETCH(int, velocita);
    QFETCH(int, tono);
    QFETCH(QString, atteso);
    Ambiente a;
    a.stato->ProfiloUtente.VelocitaVoce = int16_t(velocita);
    a.stato->ProfiloUtente.TonoVoce = int16_t(tono);
    // No screen widget is needed here, since nothing is loaded or positioned; the prefix depends
    // on the profile alone.
    Merlino m(*a.stato, nullptr);
    m.AggiornaPrefissoVoce();
    QCOMPARE(m.PrefissoVoce, atteso);
    QCOMPARE(a.agente->richieste, QStringList()); // no request: only the text is rebuilt
}

void TestMerlino::caricaMerlino_caricaLinguaEFont() {
    Ambiente a;
    a.stato->ProfiloUtente.NomeFontFumetto = QStringLiteral("Comic Sans MS");
    a.stato->ProfiloUtente.DimensioneFontFumetto = 18;
    Merlino m(*a.stato, nullptr);
    m.CaricaMerlino();
    QCOMPARE(a.agente->richieste, (QStringList{"Load Merlin Merlin.acs", "LanguageID 1040",
                                               "FontName Comic Sans MS", "FontSize 18"}));
    QVERIFY(m.PrefissoVoce.isEmpty()); // the prefix waits for ImpostaMerlino
}

void TestMerlino::impostaMerlino_inOrdineDalProfilo() {
    Ambiente a;
    // Starting from style 0 makes the expected writes easy to follow: setting bit 1 gives 1, then
    // setting bit 2 on top of it gives 3.
    a.agente->stileIniziale = 0;
    auto& p = a.stato->ProfiloUtente;
    p.VelocitaVoce = 90;
    p.TonoVoce = 120;
    p.Fumetto = true;
    p.FumettoCompleto = true;
    p.NomeFontFumetto = QStringLiteral("Arial");
    p.DimensioneFontFumetto = 14;
    p.Animazioni = true;
    QWidget schermo;
    schermo.move(0, 0);
    Merlino m(*a.stato, &schermo);
    m.CaricaMerlino();
    a.agente->Azzera();
    m.ImpostaMerlino();
    QCOMPARE(a.agente->richieste,
             (QStringList{"Style 1", "Style 3", "FontName Arial", "FontSize 14", "MoveTo 200 150"}));
    QCOMPARE(m.PrefissoVoce, QStringLiteral(R"(\Spd=90\\Pit=120\)"));
    // The prefix goes directly in front of the text, with no space between them.
    m.ParlaMerlino(QStringLiteral("Ciao"));
    QCOMPARE(a.agente->Parlato(), QStringList{QStringLiteral(R"(\Spd=90\\Pit=120\Ciao)")});
}

void TestMerlino::operazioni_data() {
    QTest::addColumn<QString>("operazione");
    QTest::addColumn<QStringList>("richieste");
    // The operazioni test leaves the profile untouched, so these rows rely on the values Ambiente
    // starts with: speed 130, pitch 100, font Arial, size 14. Changing those defaults breaks the
    // rows.
    const QString p = QStringLiteral(R"(\Spd=130\\Pit=100\)");
    QTest::newRow("ParlaMerlino") << "ParlaMerlino" << QStringList{"Speak " + p + "Premi spazio"};
    QTest::newRow("MostraMerlino") << "MostraMerlino" << QStringList{"Show"};
    QTest::newRow("NascondiMerlino") << "NascondiMerlino" << QStringList{"Hide"};
    QTest::newRow("DiciIstruzione") << "DiciIstruzione"
                                    << QStringList{"Show", "Speak " + p + "Premi spazio", "Hide"};
    QTest::newRow("FaiComplimenti") << "FaiComplimenti"
                                    << QStringList{"Show", "Play Congratulate_2", "Play Congratulate",
                                                   "Hide"};
    QTest::newRow("FermaMerlino") << "FermaMerlino" << QStringList{"Stop", "Hide"};
    QTest::newRow("ChiudiMerlino") << "ChiudiMerlino" << QStringList{"StopAll", "Release"};
    QTest::newRow("PosizionaMerlino") << "PosizionaMerlino" << QStringList{"MoveTo 200 150"};
    QTest::newRow("ImpostaFontFumetto")
        << "ImpostaFontFumetto" << QStringList{"FontName Arial", "FontSize 14"};
}

void TestMerlino::operazioni() {
    QFETCH(QString, operazione);
    QFETCH(QStringList, richieste);
    Ambiente a;
    QWidget schermo;
    Merlino m(*a.stato, &schermo);
    m.CaricaMerlino();
    // Loading leaves the prefix empty, so without this call the two rows that speak would record
    // the bare text.
    m.AggiornaPrefissoVoce();
    a.agente->Azzera();
    const QString testo = QStringLiteral("Premi spazio");
    // The keys must match the names in the data rows: for an unknown name, value() returns an
    // empty function, and calling it throws.
    const QHash<QString, std::function<void()>> op = {
        {"ParlaMerlino", [&] { m.ParlaMerlino(testo); }},
        {"MostraMerlino", [&] { m.MostraMerlino(); }},
        {"NascondiMerlino", [&] { m.NascondiMerlino(); }},
        {"DiciIstruzione", [&] { m.DiciIstruzione(testo); }},
        {"FaiComplimenti", [&] { m.FaiComplimenti(); }},
        {"FermaMerlino", [&] { m.FermaMerlino(); }},
        {"ChiudiMerlino", [&] { m.ChiudiMerlino(); }},
        {"PosizionaMerlino", [&] { m.PosizionaMerlino(); }},
        {"ImpostaFontFumetto", [&] { m.ImpostaFontFumetto(); }},
    };
    op.value(operazione)();
    QCOMPARE(a.agente->richieste, richieste);
    // After ChiudiMerlino nothing more reaches the released character.
    if (operazione == QLatin1String("ChiudiMerlino")) {
        // The list is not cleared first, so it must still hold just StopAll and Release: a second
        // close adds neither of them again.
        m.DiciIstruzione(testo);
        m.ChiudiMerlino();
        QCOMPARE(a.agente->richieste, richieste);
    }
}

// Bit 1 follows Fumetto and bit 2 follows FumettoCompleto. The first row starts at 11: clearing
// bit 1 writes 10, and setting bit 2, already on, writes 10 again. A write is expected even when
// the value does not change.
void TestMerlino::fumetto_cambiaUnBitAllaVolta_data() {
    QTest::addColumn<int>("iniziale");
    QTest::addColumn<bool>("fumetto");
    QTest::addColumn<bool>("completo");
    QTest::addColumn<QStringList>("scritture");
    // Higher bits (here 4, 8 and 0x100) are always written back as they were read.
    QTest::newRow("spento, completo resta")
        << (1 | 2 | 8) << false << true << QStringList{"Style 10", "Style 10"};
    // 4 + 256 = 260; setting bit 1 gives 261, and clearing bit 2, already off, leaves 261.
    QTest::newRow("acceso, non completo")
        << (4 | 0x100) << true << false << QStringList{"Style 261", "Style 261"};
    // The second write builds on the first: 3 becomes 2, then 0. Working from the initial 3 again
    // would give 1.
    QTest::newRow("tutto spento") << 3 << false << false << QStringList{"Style 2", "Style 0"};
    QTest::newRow("tutto acceso") << 0 << true << true << QStringList{"Style 1", "Style 3"};
}

void TestMerlino::fumetto_cambiaUnBitAllaVolta() {
    QFETCH(int, iniziale);
    QFETCH(bool, fumetto);
    QFETCH(bool, completo);
    QFETCH(QStringList, scritture);
    Ambiente a;
    a.agente->stileIniziale = iniziale;
    a.stato->ProfiloUtente.Fumetto = fumetto;
    a.stato->ProfiloUtente.FumettoCompleto = completo;
    Merlino m(*a.stato, nullptr);
    m.CaricaMerlino();
    a.agente->Azzera();
    m.ImpostaFumetto();
    m.ImpostaFumettoCompleto();
    QCOMPARE(a.agente->richieste, scritture);
}

void TestMerlino::animazioniSpente_parcheggiaEParlaComunque() {
    Ambiente a;
    a.stato->ProfiloUtente.Animazioni = false;
    QWidget schermo;
    Merlino m(*a.stato, &schermo);
    m.CaricaMerlino();
    // The second pass checks that setting up an already parked character parks it again. Clearing
    // the list on each pass keeps last() from finding the request of the pass before.
    for (int volta = 0; volta < 2; ++volta) {
        a.agente->Azzera();
        m.ImpostaMerlino();
        QCOMPARE(a.agente->richieste.last(), QStringLiteral("MoveTo -2000 -2000"));
    }
    a.agente->Azzera();
    m.DiciIstruzione(QStringLiteral("Ascolta bene"));
    QCOMPARE(a.agente->richieste, (QStringList{"Show", R"(Speak \Spd=130\\Pit=100\Ascolta bene)", "Hide"}));
}

void TestMerlino::caricamentoFallito_ogniOperazioneRitorna() {
    Ambiente a;
    // Must be set before CaricaMerlino, which is where the load is attempted.
    a.agente->caricamentoFallisce = true;
    {
        // The inner block destroys the wrapper before the final comparison, so the list also
        // covers destruction: Release must appear once in all, and StopAll not at all.
        QWidget schermo;
        Merlino m(*a.stato, &schermo);
        m.CaricaMerlino();
        m.ImpostaMerlino();
        m.DiciIstruzione(QStringLiteral("x"));
        m.FaiComplimenti();
        m.FermaMerlino();
        m.ParlaMerlino(QStringLiteral("x"));
        m.MostraMerlino();
        m.NascondiMerlino();
        // The prefix is built from the profile even though no character was loaded.
        QCOMPARE(m.PrefissoVoce, QStringLiteral(R"(\Spd=130\\Pit=100\)"));
        m.ChiudiMerlino();
    }
    QCOMPARE(a.agente->richieste, (QStringList{"Load Merlin Merlin.acs", "Release"}));
    // And with no assistant at all.
    a.stato->servizi.agente.reset();
    // Nothing is compared from here on: this part passes if each call returns.
    Merlino senza(*a.stato, nullptr);
    senza.CaricaMerlino();
    senza.DiciIstruzione(QStringLiteral("x"));
    senza.ChiudiMerlino();
}

QTEST_MAIN(TestMerlino)
#include "tst_merlino.moc"
