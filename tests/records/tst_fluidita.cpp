// Reading fluency: syllables and words of the groups read, against texts counted by hand, the
// shipped texts in words and in syllables, and the figures of a run.
#include "platform/text/Sillabe.h"
#include "platform/text/Testo.h"
#include "records/Fluidita.h"
#include "records/Statistiche.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

const QString Dizionario = QStringLiteral("/usr/share/hyphen/hyph_it_IT.dic");

QStringList Gruppi(const char* testo) {
    return QString::fromUtf8(testo).split(u'#');
}

std::vector<Prova> Letti(const QStringList& gruppi, double msPerGruppo) {
    std::vector<Prova> prove;
    for (const QString& g : gruppi) {
        Prova p;
        p.stimolo = g;
        p.risposta = true;
        p.tempoMs = msPerGruppo;
        prove.push_back(p);
    }
    return prove;
}

} // namespace

class TestFluidita : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY2(italiano_.Carica(Dizionario), "hyphen-it is not installed"); }
    void contatiAMano_data();
    void contatiAMano();
    void testiDellaRaccolta_paroleESillabeDannoLeStesseSillabe();
    void corsa_sillabeAlSecondoEParoleAlMinuto();
    void senzaDizionario_nessunConteggio();

private:
    Lettura::Sillabatore italiano_;
    QStringList iati_;
};

void TestFluidita::contatiAMano_data() {
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QList<int>>("sillabe");
    QTest::addColumn<QList<int>>("parole"); // empty: a text divided into syllables
    // il | gat-to | dor-me.
    QTest::newRow("parole") << "Il#gatto#dorme." << QList<int>{1, 2, 2} << QList<int>{1, 1, 1};
    // il ca-ne | cor-re | for-te
    QTest::newRow("gruppi di parole") << "il cane#corre#forte" << QList<int>{3, 2, 2} << QList<int>{2, 1, 1};
    // «ciao, a-mi-co!» | dis-se | l'o-ca. | a dash alone, an empty last group: no syllable, no word
    QTest::newRow("punteggiatura ed elisione")
        << "«Ciao, amico!»#disse#l'oca.#—#" << QList<int>{4, 2, 2, 0, 0} << QList<int>{2, 1, 1, 0, 0};
    QTest::newRow("sillabe") << "Il#gat#to#dor#me." << QList<int>{1, 1, 1, 1, 1} << QList<int>{};
    // The dictionary breaks "ae" of "aereo"; a group of the syllable text stays one syllable.
    QTest::newRow("sillabe con vocali vicine")
        << "l'a#e#re#o#vo#la" << QList<int>{1, 1, 1, 1, 1, 1} << QList<int>{};
}

void TestFluidita::contatiAMano() {
    QFETCH(QString, testo);
    QFETCH(QList<int>, sillabe);
    QFETCH(QList<int>, parole);
    const std::vector<ConteggioGruppo> conti = Fluidita::Conta(testo.split(u'#'), italiano_);
    QCOMPARE(conti.size(), size_t(sillabe.size()));
    for (qsizetype i = 0; i < sillabe.size(); ++i) {
        QCOMPARE(conti[i].sillabe, sillabe[i]);
        QCOMPARE(conti[i].parole.has_value(), !parole.isEmpty());
        if (!parole.isEmpty()) QCOMPARE(*conti[i].parole, parole[i]);
    }
}

void TestFluidita::testiDellaRaccolta_paroleESillabeDannoLeStesseSillabe() {
    const QDir es3(QStringLiteral(LUMETRA_SOURCE_DIR "/data/esercizi/es3"));
    const QStringList sillabati = es3.entryList({QStringLiteral("*_sill.es3")});
    QVERIFY(sillabati.size() >= 8);
    int iatiPrima = 0;
    for (const QString& nome : sillabati) {
        auto leggi = [&](const QString& n) {
            QFile f(es3.filePath(n));
            if (!f.open(QIODevice::ReadOnly)) return QStringList();
            return Testo::DaWindows1252(f.readLine().trimmed()).split(u'#');
        };
        const QStringList sillabe = leggi(nome),
                          parole = leggi(QString(nome).remove(QStringLiteral("_sill")));
        QVERIFY2(!parole.isEmpty(), qPrintable(nome));
        QVERIFY2(Fluidita::DivisoInSillabe(sillabe, italiano_), qPrintable(nome));
        QVERIFY2(!Fluidita::DivisoInSillabe(parole, italiano_), qPrintable(nome));
        const StatisticheCorsa inSillabe = Statistiche::DiLettura([&] {
            auto p = Letti(sillabe, 1000);
            Fluidita::Completa(p, &italiano_);
            return p;
        }());
        const StatisticheCorsa inParole = Statistiche::DiLettura([&] {
            auto p = Letti(parole, 1000);
            Fluidita::Completa(p, &italiano_);
            return p;
        }());
        // The same text read either way has the same syllables, but where the dictionary keeps a
        // hiatus whole ("mae-stra" against "ma-e-stra"): word by word, the syllables of the text
        // divided by hand against the dictionary's.
        qsizetype k = 0;
        for (const QString& parola : parole) {
            QString unite;
            int aMano = 0;
            while (k < sillabe.size() && unite.size() < parola.size()) {
                unite += sillabe[k++];
                ++aMano;
            }
            QCOMPARE(unite, parola);
            const int dizionario = Fluidita::Conta({parola}, italiano_)[0].sillabe;
            if (dizionario != aMano) iati_ << parola;
        }
        QCOMPARE(*inSillabe.sillabe - *inParole.sillabe, int(iati_.size()) - iatiPrima);
        iatiPrima = int(iati_.size());
        QCOMPARE(*inSillabe.sillabe, int(sillabe.size()));
        QVERIFY(!inSillabe.parole);
        QCOMPARE(inParole.parole, std::optional<int>(int(parole.size())));
    }
    QCOMPARE(iati_, (QStringList{"maestra", "compleanno", "paese", "riaccese."}));
}

void TestFluidita::corsa_sillabeAlSecondoEParoleAlMinuto() {
    // 3 groups, 7 syllables, 4 words in 1.25 + 1.75 + 1.5 = 4.5 s.
    std::vector<Prova> p = Letti(Gruppi("il cane#corre#forte"), 0);
    p[0].tempoMs = 1250;
    p[1].tempoMs = 1750;
    p[2].tempoMs = 1500;
    Fluidita::Completa(p, &italiano_);
    const StatisticheCorsa s = Statistiche::DiLettura(p);
    QCOMPARE(s.gruppi, 3);
    QCOMPARE(s.sillabe, std::optional<int>(7));
    QCOMPARE(s.parole, std::optional<int>(4));
    QCOMPARE(*s.sillabeAlSecondo, 7 / 4.5);
    QCOMPARE(*s.paroleAlMinuto, 4 * 60 / 4.5);
    // Counts already in the log are kept as they are.
    p[0].sillabe = 10;
    Fluidita::Completa(p, &italiano_);
    QCOMPARE(Statistiche::DiLettura(p).sillabe, std::optional<int>(14));
    // A run read in no time at all has its counts but no rate.
    std::vector<Prova> lampo = Letti(Gruppi("il#re"), 0);
    Fluidita::Completa(lampo, &italiano_);
    QCOMPARE(Statistiche::DiLettura(lampo).sillabe, std::optional<int>(2));
    QVERIFY(!Statistiche::DiLettura(lampo).sillabeAlSecondo);
}

void TestFluidita::senzaDizionario_nessunConteggio() {
    const Lettura::Sillabatore vuoto;
    std::vector<Prova> p = Letti(Gruppi("il cane#corre"), 1000);
    Fluidita::Completa(p, &vuoto);
    Fluidita::Completa(p, nullptr);
    const StatisticheCorsa s = Statistiche::DiLettura(p);
    QCOMPARE(s.gruppi, 2);
    QVERIFY(!s.sillabe && !s.sillabeAlSecondo && !s.parole);
}

QTEST_GUILESS_MAIN(TestFluidita)
#include "tst_fluidita.moc"
