// Dividing a text into words and syllables, with Debian's Italian hyphenation dictionary.

#include "platform/text/Sillabe.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
// Checks how the Lettura functions split Italian words and sentences, using one Sillabatore loaded
// before the tests. Single words go through Sillabe and their pieces are joined with '-'; whole
// texts go through DividiInParole and DividiInSillabe, whose results mark the divisions with '#'.
// The last test has a Sillabatore of its own, so neither its failed load nor its small dictionary
// reaches the shared one.
const QString Dizionario = QStringLiteral("/usr/share/hyphen/hyph_it_IT.dic");
}

class TestSillabe : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void parole_data();
    void parole();
    void testi_data();
    void testi();
    void dizionarioMancanteOInFormatoDiverso();

private:
    Lettura::Sillabatore italiano_;
};

// Qt Test runs this before the other slots and skips them if it fails, so no test works with an
// unloaded dictionary.
void TestSillabe::initTestCase() {
    QVERIFY2(italiano_.Carica(Dizionario), "hyphen-it is not installed");
}

void TestSillabe::parole_data() {
    QTest::addColumn<QString>("parola");
    QTest::addColumn<QString>("atteso");
    for (const char* diviso :
         {"ca-sa", "gat-to", "scuo-la", "ac-qua", "a-mi-co", "o-ca", "gno-mo", "psi-co-lo-go",
          // words libhyphen 2.8.8 leaves whole with this dictionary, and a few hard cases
          "ma-re", "a-ria", "lo-go", "a-e-re-o", "a-iuo-la", "fa-mi-glia", "sciar-pa", "u-sci-ta", "per-ché",
          "cit-tà", "zio", "a", "i-dea", "om-brel-lo", "CA-SA", "Mi-mì"}) {
        // Each entry gives both sides of the test: "gat-to" is the expected result and, without
        // its hyphen, the input "gatto". remove() changes the string it is called on, hence the
        // copy.
        const QString atteso = QString::fromUtf8(diviso);
        QTest::newRow(diviso) << QString(atteso).remove(u'-') << atteso;
    }
}

void TestSillabe::parole() {
    QFETCH(QString, parola);
    QFETCH(QString, atteso);
    QCOMPARE(italiano_.Sillabe(parola).join(u'-'), atteso);
}

void TestSillabe::testi_data() {
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("parole");
    QTest::addColumn<QString>("sillabe");
    QTest::newRow("frase") << "Il gatto dorme."
                           << "Il#gatto#dorme."
                           << "Il#gat#to#dor#me.";
    // Punctuation stays with its word; an elided article with the syllable after it.
    QTest::newRow("punteggiatura") << QString::fromUtf8("«Ciao, amico!» disse l'oca.")
                                   << QString::fromUtf8("«Ciao,#amico!»#disse#l'oca.")
                                   << QString::fromUtf8("«Ciao,#a#mi#co!»#dis#se#l'o#ca.");
    // Blanks of any kind, line breaks and dividers already there all separate words.
    QTest::newRow("spazi e #") << "  la#casa \n\n  bella\t "
                               << "la#casa#bella"
                               << "la#ca#sa#bel#la";
    // Blanks alone must give an empty string, with no lone '#'.
    QTest::newRow("vuoto") << "  \n "
                           << ""
                           << "";
}

void TestSillabe::testi() {
    QFETCH(QString, testo);
    QFETCH(QString, parole);
    QFETCH(QString, sillabe);
    QCOMPARE(Lettura::DividiInParole(testo), parole);
    QCOMPARE(Lettura::DividiInSillabe(testo, italiano_), sillabe);
}

void TestSillabe::dizionarioMancanteOInFormatoDiverso() {
    Lettura::Sillabatore s;
    QVERIFY(!s.Carica(QStringLiteral("/nessuna/cartella/hyph_it_IT.dic")));
    QVERIFY(!s.Pronto());
    // With no dictionary the word comes back whole, as a list of one.
    QCOMPARE(s.Sillabe(QStringLiteral("casa")), QStringList{QStringLiteral("casa")});
    // A Latin-1 dictionary with keyword lines, a comment and a non-standard break.
    QTemporaryDir cartella;
    const QString percorso = cartella.filePath("prova.dic");
    // The literal is split after \xE8 because a hex escape takes in every hex digit that follows,
    // and the pattern's own 1 would become part of it.
    ScriviFile(percorso, "ISO8859-1\nLEFTHYPHENMIN 2\n% commento\n1s\nc\xE8"
                         "1\nff/f=f,1,2\n");
    QVERIFY(s.Carica(percorso));
    // "1s" allows a break before s, which gives ca-sè; "cè1" does not match here, since this è
    // follows an s.
    QCOMPARE(s.Sillabe(QString::fromUtf8("casè")).join(u'-'), QString::fromUtf8("ca-sè"));
    QCOMPARE(s.Sillabe(QString::fromUtf8("cèsa")).join(u'-'), QString::fromUtf8("cè-sa"));
}

QTEST_GUILESS_MAIN(TestSillabe)
#include "tst_sillabe.moc"
