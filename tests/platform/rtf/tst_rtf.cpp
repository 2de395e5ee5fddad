/*
 * Feeds RTF to the reader and checks the QTextDocument it fills: text, character and paragraph
 * formats, links and pictures. Two documents saved by real programs cover the common features
 * together, while short inline strings pin down one rule each, on character decoding and on
 * damaged input. The helpers read the result back by block number or by searching for a piece of
 * text, so the expected strings also locate the formats. The closing test goes through the file
 * loader and its three outcomes.
 */
#include "platform/rtf/LettoreRtf.h"

#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QtTest>

// The fixtures libreoffice.rtf and pandoc.rtf were written by LibreOffice Writer and pandoc from
// fonte.fodt and fonte.md (genera-fixture.sh).

namespace {

// A fixture that cannot be opened comes back as an empty array, not as a failure at this point, so
// the tests have to check what they read. LUMETRA_TEST_SOURCE_DIR must be a string literal,
// because it is joined to the slash at compile time.
QByteArray Fixture(const char* nome) {
    QFile f(QStringLiteral(LUMETRA_TEST_SOURCE_DIR "/") + QLatin1String(nome));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// Blocks count from 0. A number past the end gives an invalid block with empty text, so a missing
// paragraph fails the comparison instead of crashing.
QString Blocco(const QTextDocument& d, int n) {
    return d.findBlockByNumber(n).text();
}

// The character format in the middle of the first occurrence of testo.
QTextCharFormat FormatoDi(const QTextDocument& d, const QString& testo) {
    // The search ignores case and stops at the first match, so testo must first occur where the
    // format is wanted. Text that is not found gives a default format.
    QTextCursor c = d.find(testo);
    if (c.isNull()) return {};
    // A cursor cannot be built from the const document, so the one that find returned supplies it.
    // charFormat describes the character before the position, hence the offset of at least 1: for
    // "3" the position is after the digit, where 0 would read the character in front of it.
    QTextCursor dentro(c.document());
    dentro.setPosition(c.selectionStart() + std::max(1, static_cast<int>(testo.size() / 2)));
    return dentro.charFormat();
}

// Pictures are stored as characters with an image format, so going through the fragments of every
// block finds them in document order.
QList<QTextImageFormat> Immagini(const QTextDocument& d) {
    QList<QTextImageFormat> out;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) out << it.fragment().charFormat().toImageFormat();
    return out;
}

// The reader's result is ignored on purpose: the malformed rows compare whatever text was kept,
// whether or not the input was accepted.
QString Leggi(const QByteArray& rtf) {
    QTextDocument d;
    Rtf::LeggiRtf(rtf, d);
    // Raw text keeps no-break spaces and line separators; paragraphs become "\n".
    return d.toRawText().replace(QChar::ParagraphSeparator, u'\n');
}

} // namespace

class TestRtf : public QObject {
    Q_OBJECT
private slots:
    void libreoffice_testoEFormati();
    void libreoffice_paragrafi();
    void libreoffice_collegamentoEImmagine();
    void pandoc_testoFormatiEImmagine();
    void caratteri_data();
    void caratteri();
    void destinazioniSaltate();
    void malformato_data();
    void malformato();
    void malformato_numeriEnormi();
    void malformato_nidificazioneProfondaEByteCasuali();
    void file_mancanteOIlleggibile();
};

void TestRtf::libreoffice_testoEFormati() {
    QTextDocument d;
    QVERIFY(Rtf::LeggiRtf(Fixture("libreoffice.rtf"), d));
    // Seven paragraphs, numbered 0 to 6; the tests on this fixture address them by these numbers.
    QCOMPARE(d.blockCount(), 7);
    // Nothing of the style sheet, the font table or the document information shows.
    const QString tutto = d.toPlainText();
    for (const char* assente : {"Normal", "Times New Roman", "Heading", "LibreOffice", "Default Page Style"})
        QVERIFY2(!tutto.contains(assente), assente);

    QCOMPARE(Blocco(d, 0), QString("Titolo centrato"));
    const QTextCharFormat titolo = FormatoDi(d, "Titolo");
    QCOMPARE(titolo.fontWeight(), int(QFont::Bold));
    // RTF gives font sizes in half points, so 20 points is \fs40.
    QCOMPARE(titolo.fontPointSize(), 20.0);
    QCOMPARE(titolo.fontFamilies().toStringList(), QStringList{"Liberation Sans"});

    QCOMPARE(Blocco(d, 1), QString("Testo normale, grassetto, corsivo, sottolineato, rosso e grande."));
    const QTextCharFormat normale = FormatoDi(d, "Testo normale");
    QCOMPARE(normale.fontWeight(), int(QFont::Normal));
    QVERIFY(!normale.fontItalic());
    QVERIFY(!normale.fontUnderline());
    QCOMPARE(normale.fontPointSize(), 12.0);
    QCOMPARE(normale.fontFamilies().toStringList(), QStringList{"Liberation Serif"});
    // Text without a colour of its own must leave the property unset, not store black, so that it
    // is drawn in the default text colour.
    QVERIFY(!normale.hasProperty(QTextFormat::ForegroundBrush));
    QCOMPARE(FormatoDi(d, "grassetto").fontWeight(), int(QFont::Bold));
    // Each attribute is also checked for absence in the neighbouring run, which would catch one
    // that leaks out of its group.
    QVERIFY(!FormatoDi(d, "grassetto").fontItalic());
    QVERIFY(FormatoDi(d, "corsivo").fontItalic());
    QCOMPARE(FormatoDi(d, "corsivo").fontWeight(), int(QFont::Normal));
    QVERIFY(FormatoDi(d, "sottolineato").fontUnderline());
    QCOMPARE(FormatoDi(d, "rosso").foreground().color(), QColor(255, 0, 0));
    QCOMPARE(FormatoDi(d, "grande").fontPointSize(), 18.0);
    QCOMPARE(FormatoDi(d, ", sottolineato").fontPointSize(), 12.0); // the group ended the run

    const QTextCharFormat blu = FormatoDi(d, "blu grassetto corsivo");
    QCOMPARE(blu.foreground().color(), QColor(0, 0, 255));
    QCOMPARE(blu.fontWeight(), int(QFont::Bold));
    QVERIFY(blu.fontItalic());
}

void TestRtf::libreoffice_paragrafi() {
    QTextDocument d;
    QVERIFY(Rtf::LeggiRtf(Fixture("libreoffice.rtf"), d));
    // The mask keeps the horizontal part of the alignment, so vertical flags cannot upset the
    // comparison.
    QCOMPARE(d.findBlockByNumber(0).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(d.findBlockByNumber(1).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    QCOMPARE(Blocco(d, 2), QString("Allineato a destra"));
    QCOMPARE(d.findBlockByNumber(2).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);

    // Indents and spacing in twips (1 inch left, half inch right, quarter inch first line,
    // 0.1 and 0.2 inch around), at 15 twips a pixel.
    QCOMPARE(
        Blocco(d, 3),
        QString::fromUtf8("Giustificato con rientri: perché la città è già più bella, costa 5 € e Ω ł."));
    const QTextBlockFormat g = d.findBlockByNumber(3).blockFormat();
    QCOMPARE(g.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
    // An inch is 1440 twips, so 1440 / 15 = 96 on the left, 720 / 15 = 48 on the right, 360 / 15 =
    // 24 for the first line, and 144 / 15 = 9.6 and 288 / 15 = 19.2 above and below.
    QCOMPARE(g.leftMargin(), 96.0);
    QCOMPARE(g.rightMargin(), 48.0);
    QCOMPARE(g.textIndent(), 24.0);
    QCOMPARE(g.topMargin(), 9.6);
    QCOMPARE(g.bottomMargin(), 19.2);
    // The indents belong to their own paragraph: this earlier one keeps a margin of zero.
    QCOMPARE(d.findBlockByNumber(1).blockFormat().leftMargin(), 0.0);

    // A line break inside a paragraph becomes U+2028 and does not start a new block, otherwise the
    // numbers of the following paragraphs would shift.
    QCOMPARE(Blocco(d, 4),
             QString::fromUtf8("Prima\tdopo la tabulazione\u2028a capo nella riga, blu grassetto corsivo."));
    QCOMPARE(d.defaultTextOption().tabStopDistance(), 709 / 15.0); // \deftab709
}

void TestRtf::libreoffice_collegamentoEImmagine() {
    QTextDocument d;
    QVERIFY(Rtf::LeggiRtf(Fixture("libreoffice.rtf"), d));
    QCOMPARE(Blocco(d, 5), QString("Un collegamento nel testo."));
    const QTextCharFormat link = FormatoDi(d, "collegamento");
    QVERIFY(link.isAnchor());
    QCOMPARE(link.anchorHref(), QString("https://example.org/lumetra"));
    QVERIFY(link.fontUnderline());
    // The link ends with its field; the words right after it are plain text again.
    QVERIFY(!FormatoDi(d, "nel testo").isAnchor());

    // The PNG is shown once; its Windows metafile stand-in is skipped.
    QCOMPARE(Blocco(d, 6), QString("Immagine: ") + QChar(QChar::ObjectReplacementCharacter) + " fine.");
    const QList<QTextImageFormat> immagini = Immagini(d);
    QCOMPARE(immagini.size(), 1);
    // 600 twips are 40 pixels, and 40 scaled by 1.2 gives 48. The scaling affects the size in the
    // format alone: the stored image keeps its 40 by 20 pixels.
    QCOMPARE(immagini[0].width(), 48.0); // 600 twips at 120 %
    QCOMPARE(immagini[0].height(), 24.0);
    // The name in the image format is the key under which the picture was added to the document's
    // own resources.
    const QImage img = d.resource(QTextDocument::ImageResource, QUrl(immagini[0].name())).value<QImage>();
    QCOMPARE(img.size(), QSize(40, 20));
    QCOMPARE(img.pixelColor(30, 10), QColor(0xff, 0x88, 0x00));
}

void TestRtf::pandoc_testoFormatiEImmagine() {
    QTextDocument d;
    QVERIFY(Rtf::LeggiRtf(Fixture("pandoc.rtf"), d));
    QCOMPARE(Blocco(d, 0), QString("Titolo di primo livello"));
    QCOMPARE(FormatoDi(d, "Titolo").fontPointSize(), 18.0);
    QCOMPARE(FormatoDi(d, "Titolo").fontWeight(), int(QFont::Bold));
    QCOMPARE(FormatoDi(d, "Titolo").fontFamilies().toStringList(), QStringList{"Helvetica"});
    // 180 twips of space after the paragraph, at 15 to the pixel.
    QCOMPARE(d.findBlockByNumber(0).blockFormat().bottomMargin(), 12.0);
    QCOMPARE(Blocco(d, 1),
             QString::fromUtf8("Testo normale con grassetto, corsivo e tutti e due; perché la città è "
                               "già più bella: 5 €, Ω e ł."));
    QCOMPARE(FormatoDi(d, "Testo normale").fontWeight(), int(QFont::Normal));
    QCOMPARE(FormatoDi(d, "Testo normale").fontPointSize(), 12.0);
    QCOMPARE(FormatoDi(d, "grassetto").fontWeight(), int(QFont::Bold));
    QVERIFY(FormatoDi(d, "corsivo").fontItalic());
    QCOMPARE(FormatoDi(d, "tutti e due").fontWeight(), int(QFont::Bold));
    QVERIFY(FormatoDi(d, "tutti e due").fontItalic());
    QCOMPARE(Blocco(d, 2), QString("Un elenco"));
    QCOMPARE(FormatoDi(d, "elenco").fontPointSize(), 16.0);

    QCOMPARE(Blocco(d, 3), QString::fromUtf8("•\tprimo punto"));
    const QTextBlockFormat punto = d.findBlockByNumber(3).blockFormat();
    // A hanging indent: the margin is 24 and the first line starts at 24 - 24 = 0, where the
    // bullet stands. The tab must then bring the text to 24, in line with the wrapped lines below
    // it.
    QCOMPARE(punto.leftMargin(), 24.0);
    QCOMPARE(punto.textIndent(), -24.0);
    // The tab after the bullet stops at the hanging indent.
    QCOMPARE(punto.tabPositions().size(), 1);
    QCOMPARE(punto.tabPositions().first().position, 24.0);
    // 48 pixels are 720 twips, the tab width RTF assumes when a document sets none.
    QCOMPARE(d.defaultTextOption().tabStopDistance(), 48.0);
    QCOMPARE(Blocco(d, 4), QString::fromUtf8("•\tsecondo punto con un collegamento"));
    QCOMPARE(FormatoDi(d, "collegamento").anchorHref(), QString("https://example.org/lumetra"));
    QVERIFY(FormatoDi(d, "collegamento").fontUnderline());
    // The item numbers arrive as ordinary text followed by a tab, like the bullets, not as a Qt
    // list.
    QCOMPARE(Blocco(d, 5), QString("1.\tpasso uno"));
    QCOMPARE(Blocco(d, 6), QString("2.\tpasso due"));

    QCOMPARE(Blocco(d, 7),
             QString::fromUtf8("Un’immagine: ") + QChar(QChar::ObjectReplacementCharacter) + " fine.");
    const QList<QTextImageFormat> immagini = Immagini(d);
    QCOMPARE(immagini.size(), 1);
    // 800 / 15 is 53.33, so the width is rounded before it is compared.
    QCOMPARE(qRound(immagini[0].width()), 53); // 800 twips
    QCOMPARE(Blocco(d, 8), QString("codice    con spazi"));
    QCOMPARE(FormatoDi(d, "codice").fontFamilies().toStringList(), QStringList{"Courier"});
    QCOMPARE(d.blockCount(), 9);
}

void TestRtf::caratteri_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("testo");
    // With no code page declared, bytes are decoded as Windows-1252.
    QTest::newRow("1252 predefinita")
        << QByteArray("{\\rtf1 perch\\'e9 \\'80\\'96\\'93}") << QString::fromUtf8("perché €–“");
    QTest::newRow("ansicpg1250") << QByteArray("{\\rtf1\\ansi\\ansicpg1250 \\'e8\\'9a}")
                                 << QString::fromUtf8("čš");
    // The same byte, C0, gives a Latin letter in the first font and a Cyrillic one in the font
    // with charset 204: the current font decides the decoding, ahead of the document's code page.
    QTest::newRow("font cirillico")
        << QByteArray(
               "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset204 Arial Cyr;}}\\f0\\'c0{\\f1\\'c0}}")
        << QString::fromUtf8("ÀА");
    QTest::newRow("u con ripiego") << QByteArray("{\\rtf1 a\\u8364?b\\u-3913?c}")
                                   << QString::fromUtf8("a€b\uF0B7c");
    QTest::newRow("uc2 salta due") << QByteArray("{\\rtf1\\uc2 \\u937\\'3f\\'3fz \\u322 xyw}")
                                   << QString::fromUtf8("Ωz łw");
    QTest::newRow("uc0 niente") << QByteArray("{\\rtf1\\uc0 \\u937 z}") << QString::fromUtf8("Ωz");
    QTest::newRow("uc nel gruppo") << QByteArray("{\\rtf1 {\\uc0 \\u937 z}\\u937?z}")
                                   << QString::fromUtf8("ΩzΩz");
    // A skip still pending when the group closes is dropped; otherwise the three units would
    // swallow xyz.
    QTest::newRow("ripiego alla fine del gruppo")
        << QByteArray("{\\rtf1\\uc3 {\\u937}xyz}") << QString::fromUtf8("Ωxyz");
    // The two halves of one character: 65536 - 10179 is D83D and 65536 - 8704 is DE00, which
    // together make U+1F600.
    QTest::newRow("coppia surrogata") << QByteArray("{\\rtf1 \\u-10179?\\u-8704?}") << QString::fromUtf8("😀");
    // The space after a control word ends the word and is not text, so no blank appears between
    // the dash and the d.
    QTest::newRow("simboli") << QByteArray("{\\rtf1 \\{a\\}\\\\b\\~c\\emdash d\\lquote e\\rquote\\bullet}")
                             << QString::fromUtf8("{a}\\b\u00A0c—d‘e’•");
    QTest::newRow("a capo nel sorgente ignorato")
        << QByteArray("{\\rtf1 una\r\n riga}") << QString("una riga");
    // Hidden text ends either with its group or with \v0; both ways are tried.
    QTest::newRow("testo nascosto") << QByteArray("{\\rtf1 si{\\v no}si\\v no\\v0 si}") << QString("sisisi");
    QTest::newRow("parola sconosciuta") << QByteArray("{\\rtf1 a\\zzqq12 b\\zz c}") << QString("abc");
    // The last \par ends the paragraph without leaving an empty one behind it.
    QTest::newRow("par e line") << QByteArray("{\\rtf1 uno\\par due\\line tre\\par}")
                                << QString::fromUtf8("uno\ndue\u2028tre");
}

void TestRtf::caratteri() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, testo);
    QCOMPARE(Leggi(rtf), testo);
}

void TestRtf::destinazioniSaltate() {
    const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial{\\*\\falt Helv};}}"
                           "{\\colortbl;\\red1\\green2\\blue3;}{\\stylesheet{\\s1 Heading 1;}}"
                           "{\\info{\\title Titolo segreto}{\\author Qualcuno}}{\\*\\generator Prova;}"
                           "{\\header intestazione}{\\footer pie}{\\*\\nuovadestinazione {nascosto} anche}"
                           "{\\*\\bkmkstart b1}{\\pict\\wmetafile8 0100}"
                           "Visibile{\\field{\\*\\fldinst PAGE}{\\fldrslt 3}}.}";
    // Whole groups must vanish here: tables, document information, header and footer, and any
    // group marked \* whose keyword is unknown, with its nested groups. Of a field the result is
    // shown and the instruction is not.
    QTextDocument d;
    QVERIFY(Rtf::LeggiRtf(rtf, d));
    // The metafile that draws nothing stays as a box.
    QCOMPARE(d.toPlainText(), QChar(QChar::ObjectReplacementCharacter) + QString("Visibile3."));
    // The field holds a page number, not a hyperlink, so its result must not become a link.
    QVERIFY(!FormatoDi(d, "3").isAnchor());
    // The family name must come out without the alternative name nested in its entry and without
    // the closing semicolon.
    QCOMPARE(FormatoDi(d, "Visibile").fontFamilies().toStringList(), QStringList{"Arial"});
    QCOMPARE(Immagini(d).size(), 1);
}

void TestRtf::malformato_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("testo");
    QTest::newRow("graffe non chiuse") << QByteArray("{\\rtf1 a{\\b b{\\i c") << QString("abc");
    // The first closing brace ends the document, and everything after it is ignored.
    QTest::newRow("graffe in piu") << QByteArray("{\\rtf1 a}}}} dopo") << QString("a");
    QTest::newRow("chiusa subito") << QByteArray("{\\rtf1}") << QString();
    QTest::newRow("solo intestazione") << QByteArray("{\\rtf") << QString();
    QTest::newRow("troncato dopo barra") << QByteArray("{\\rtf1 ab\\") << QString("ab");
    // With one hex digit before the end of the input, that digit is taken as the value, giving the
    // character 04.
    QTest::newRow("troncato in esadecimale") << QByteArray("{\\rtf1 ab\\'4") << QString("ab\x04");
    // Without hex digits the escape alone is dropped and the two letters stay as text.
    QTest::newRow("esadecimale assente") << QByteArray("{\\rtf1 ab\\'zz") << QString("abzz");
    QTest::newRow("troncato in parola") << QByteArray("{\\rtf1 ab\\par") << QString("ab");
    // A picture cut off by the end of the input leaves nothing, while one that is closed but
    // cannot be decoded leaves a placeholder, as in the next row.
    QTest::newRow("troncato in immagine")
        << QByteArray("{\\rtf1 ab{\\pict\\pngblip 89504e47") << QString("ab");
    QTest::newRow("immagine guasta: un riquadro")
        << QByteArray("{\\rtf1 a{\\pict\\pngblip 0011zz}b}") << QString("a\uFFFCb");
    // The length is given because the array would otherwise end at the zero byte inside the
    // literal.
    QTest::newRow("byte nulli") << QByteArray("{\\rtf1 a\0b}", 11) << QString("ab");
    QTest::newRow("bin oltre la fine") << QByteArray("{\\rtf1 a\\bin999999999999 bcd}") << QString("a");
    // The four bytes after the delimiting space, }{}{, are binary data, so their braces must not
    // be counted. The next brace closes the picture and b is text again.
    QTest::newRow("bin con graffe") << QByteArray("{\\rtf1 a{\\pict\\bin4 }{}{}b}") << QString("a\uFFFCb");
    QTest::newRow("indice colore fuori tabella")
        << QByteArray("{\\rtf1{\\colortbl;}\\cf99 a\\cb-4 b}") << QString("ab");
    QTest::newRow("font inesistente") << QByteArray("{\\rtf1\\f77 a}") << QString("a");
}

void TestRtf::malformato() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, testo);
    QCOMPARE(Leggi(rtf), testo);
}

void TestRtf::malformato_numeriEnormi() {
    QTextDocument d;
    QVERIFY(Rtf::LeggiRtf("{\\rtf1\\uc99999999999 \\u99999999999 a{\\fs99999999999999999999 b}"
                          "{\\li-99999999999999\\sb99999999999 c\\par}{\\fs-5 d}}",
                          d));
    QCOMPARE(d.toPlainText(), QString("bc\nd"));
    // Sizes are held between 1 and 1638 points, so the negative one becomes 1.
    QCOMPARE(FormatoDi(d, "b").fontPointSize(), 1638.0);
    QCOMPARE(FormatoDi(d, "d").fontPointSize(), 1.0);
    // Lengths are limited on both sides and keep their sign: 2112 pixels are 31680 twips, or 22
    // inches.
    QCOMPARE(d.firstBlock().blockFormat().leftMargin(), -2112.0);
    QCOMPARE(d.firstBlock().blockFormat().topMargin(), 2112.0);
}

void TestRtf::malformato_nidificazioneProfondaEByteCasuali() {
    QByteArray profondo = "{\\rtf1 ";
    // Depth that would exhaust the stack of a reader calling itself for each group. It must also
    // be counted exactly: with one level lost or added, "fuori" would disappear or "oltre" would
    // show.
    profondo += QByteArray(200000, '{') + "fondo" + QByteArray(200000, '}') + " fuori} oltre";
    QCOMPARE(Leggi(profondo), QString("fondo fuori"));
    QByteArray aperto = "{\\rtf1 ";
    aperto += QByteArray(200000, '{') + "x";
    QCOMPARE(Leggi(aperto), QString("x"));

    // Random damage to a real document: the reader always returns.
    const QByteArray base = Fixture("libreoffice.rtf");
    QVERIFY(!base.isEmpty());
    // A fixed seed makes every run damage the document in the same way, so a failure can be
    // repeated.
    QRandomGenerator casuale(20041107);
    // Mostly characters that mean something in RTF, so insertions tend to form new groups, control
    // words and numbers instead of plain text.
    const char alfabeto[] = "{}\\'*0123456789-abcfilpqrsuvx ;\n";
    for (int prova = 0; prova < 300; ++prova) {
        // Each round also cuts the document at a random point, which covers input ending in any
        // state of the reader.
        QByteArray guasto = base.left(casuale.bounded(base.size()));
        for (int k = 0; k < 40; ++k) {
            // The extra 1 allows inserting at the very end and keeps the range from being empty
            // when the cut left nothing.
            const int pos = casuale.bounded(guasto.size() + 1);
            if (casuale.bounded(2))
                guasto.insert(pos, alfabeto[casuale.bounded(int(sizeof alfabeto - 1))]);
            else if (pos < guasto.size())
                guasto[pos] = char(casuale.bounded(256));
        }
        QTextDocument d;
        Rtf::LeggiRtf(guasto, d);
        // A QTextDocument has at least one block even when empty, so the real check is that the
        // call above came back.
        QVERIFY(d.blockCount() >= 1);
    }
    QByteArray rumore(65536, 0);
    for (char& c : rumore)
        c = char(casuale.bounded(256));
    QTextDocument d;
    // Noise after a valid opening is still accepted: the result depends on the RTF signature, not
    // on what follows it.
    QVERIFY(Rtf::LeggiRtf("{\\rtf1 " + rumore, d));
}

void TestRtf::file_mancanteOIlleggibile() {
    QTemporaryDir cartella;
    QTextDocument d;
    // Old content put in beforehand shows that a failed load empties the document instead of
    // leaving the previous text on view.
    d.setPlainText("vecchio");
    QCOMPARE(Rtf::CaricaFileRtf(cartella.filePath("nessuno.rtf"), d), Rtf::Esito::Mancante);
    QVERIFY(d.isEmpty());
    // A folder in place of the file counts as missing, not as unreadable.
    QCOMPARE(Rtf::CaricaFileRtf(cartella.path(), d), Rtf::Esito::Mancante);
    QFile testo(cartella.filePath("testo.rtf"));
    QVERIFY(testo.open(QIODevice::WriteOnly));
    testo.write("Solo testo, non RTF");
    testo.close();
    QCOMPARE(Rtf::CaricaFileRtf(testo.fileName(), d), Rtf::Esito::Illeggibile);
    QFile vuoto(cartella.filePath("vuoto.rtf"));
    QVERIFY(vuoto.open(QIODevice::WriteOnly));
    vuoto.close();
    // An empty file exists and can be opened, so it is reported as unreadable, like text without
    // the RTF signature.
    QCOMPARE(Rtf::CaricaFileRtf(vuoto.fileName(), d), Rtf::Esito::Illeggibile);
    QFile buono(cartella.filePath("buono.rtf"));
    QVERIFY(buono.open(QIODevice::WriteOnly));
    // A UTF-8 byte order mark and a space before the first brace must not hide the signature.
    buono.write("\xEF\xBB\xBF {\\rtf1 ciao}");
    buono.close();
    QCOMPARE(Rtf::CaricaFileRtf(buono.fileName(), d), Rtf::Esito::Caricato);
    QCOMPARE(d.toPlainText(), QString("ciao"));
}

// Fonts and images in a QTextDocument need a running GUI application, which this macro sets up.
QTEST_MAIN(TestRtf)
#include "tst_rtf.moc"
