// Tables, lists, notes, pictures and character sets as word processors write them, one small
// document for each (casi/).
#include "platform/rtf/LettoreRtf.h"

#include <QFile>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QtTest>
#include <memory>

namespace {

// Loads one case file into a fresh document. A file that can't be opened leaves the document
// empty, so the failure shows up in the content checks of the calling test. The blocks, lists and
// tables the tests use belong to this document, so the returned pointer must outlive them.
std::unique_ptr<QTextDocument> Apri(const char* nome) {
    QFile f(QStringLiteral(LUMETRA_TEST_SOURCE_DIR "/casi/") + QLatin1String(nome));
    auto d = std::make_unique<QTextDocument>();
    if (f.open(QIODevice::ReadOnly)) Rtf::LeggiRtf(f.readAll(), *d);
    return d;
}

QString Testo(const QTextDocument& d) {
    return d.toPlainText();
}

// Returns the first block in document order that contains the text, table cells included. The
// match is case-sensitive, which is how "Dettaglio" misses "Altro dettaglio". With no match the
// block is invalid: its text is empty and its textList() is null.
QTextBlock BloccoCon(const QTextDocument& d, const QString& testo) {
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
        if (b.text().contains(testo)) return b;
    return {};
}

// Walks the frame tree depth first and adds a table before those nested in it, so index 0 is the
// outer table and index 1 the inner one. Frames that are not tables are searched too.
QList<QTextTable*> Tabelle(QTextFrame* cornice) {
    QList<QTextTable*> out;
    for (QTextFrame* f : cornice->childFrames()) {
        if (auto* t = qobject_cast<QTextTable*>(f)) out << t;
        out << Tabelle(f);
    }
    return out;
}

// Selects from the cell's first to its last cursor position. For a merged cell, any row and column
// it covers gives the same text. If the cell holds a nested table, that table's text is part of
// the result.
QString Cella(QTextTable* t, int r, int c) {
    const QTextTableCell cella = t->cellAt(r, c);
    QTextCursor cur = cella.firstCursorPosition();
    cur.setPosition(cella.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    // selectedText() separates paragraphs with U+2029, so it is turned into a newline to compare
    // with plain strings.
    return cur.selectedText().replace(QChar::ParagraphSeparator, u'\n');
}

// Collects the image formats in document order; the picture tests use the position in this list as
// the picture's number.
QList<QTextImageFormat> Immagini(const QTextDocument& d) {
    QList<QTextImageFormat> out;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) out << it.fragment().charFormat().toImageFormat();
    return out;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. Each test reads its own document, so none depends on what another left
// behind.
class TestStrutture : public QObject {
    Q_OBJECT
private slots:
    void tabella_colonneUniteESfondi();
    void tabella_annidataUnaVolta();
    void tabella_guasta_data();
    void tabella_guasta();
    void elenchi_definitiENidificati();
    void elenchi_vecchioStilePn();
    void note_segniNumeratiInFondo();
    void immagini_formeRiquadriEBitmap();
    void immagini_metafileDisegnati();
    void codifiche_data();
    void codifiche();
};

void TestStrutture::tabella_colonneUniteESfondi() {
    auto d = Apri("tabella.rtf");
    const QList<QTextTable*> tabelle = Tabelle(d->rootFrame());
    QCOMPARE(tabelle.size(), 1);
    QTextTable* t = tabelle.first();
    // The edges of all rows (0, 2000, 3000, 4000, 6000 twips) make four columns that line up.
    QCOMPARE(t->rows(), 3);
    QCOMPARE(t->columns(), 4);
    const QList<QTextLength> larghezze = t->format().columnWidthConstraints();
    QCOMPARE(larghezze.size(), 4);
    // Widths are in pixels at 96 per inch, with 1440 twips to the inch: 2000 twips give 133.3,
    // hence 133, and the next 1000 give 66.7, hence 67.
    QCOMPARE(qRound(larghezze[0].rawValue()), 133);
    QCOMPARE(qRound(larghezze[1].rawValue()), 67);
    QCOMPARE(t->format().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    QCOMPARE(Cella(t, 0, 0), QString("Nome"));
    // This cell runs from 2000 to 4000 twips and so crosses the edge at 3000 that other rows need.
    // It takes columns 1 and 2, which is why the next cell of the row is at column 3.
    QCOMPARE(t->cellAt(0, 1).columnSpan(), 2);
    QCOMPARE(Cella(t, 0, 1), QString("Classe"));
    QCOMPARE(Cella(t, 0, 3), QString("Punti"));
    QCOMPARE(t->cellAt(1, 0).columnSpan(), 3); // \clmgf + \clmrg over two cells of the row
    QCOMPARE(Cella(t, 1, 0), QString("Unite sopra"));
    QCOMPARE(t->cellAt(1, 3).rowSpan(), 2); // \clvmgf, then \clvmrg in the row below
    // Row 2 has no cell of its own here: cellAt() returns the cell that spans down from row 1,
    // with its text.
    QCOMPARE(Cella(t, 2, 3), QString("Alta"));
    QCOMPARE(Cella(t, 2, 0), QString("Larga"));
    QCOMPARE(t->cellAt(2, 0).columnSpan(), 2);
    QCOMPARE(Cella(t, 2, 2), QString("Stretta"));

    const QTextTableCellFormat primo = t->cellAt(0, 0).format().toTableCellFormat();
    QCOMPARE(primo.background().color(), QColor(255, 255, 0));
    // Borders are kept for each cell, not for the table: the three cells of the first row have a
    // top border of 1, of 2 and none.
    QCOMPARE(primo.topBorder(), 1.0);
    QCOMPARE(primo.leftBorderStyle(), QTextFrameFormat::BorderStyle_Solid);
    QCOMPARE(t->cellAt(0, 1).format().toTableCellFormat().topBorder(), 2.0);
    QCOMPARE(t->cellAt(0, 3).format().toTableCellFormat().topBorderStyle(),
             QTextFrameFormat::BorderStyle_None);

    QCOMPARE(d->firstBlock().text(), QString("Prima della tabella."));
    QCOMPARE(d->lastBlock().text(), QString("Dopo la tabella."));
    // Cell boundaries must become table structure and leave no tab characters in the text.
    QVERIFY(!Testo(*d).contains(u'\t'));
}

void TestStrutture::tabella_annidataUnaVolta() {
    auto d = Apri("annidata.rtf");
    const QList<QTextTable*> tabelle = Tabelle(d->rootFrame());
    QCOMPARE(tabelle.size(), 2);
    QTextTable* esterna = tabelle[0];
    QTextTable* interna = tabelle[1];
    QCOMPARE(esterna->rows(), 1);
    QCOMPARE(esterna->columns(), 2);
    QCOMPARE(interna->rows(), 1);
    QCOMPARE(interna->columns(), 2);
    QCOMPARE(Cella(interna, 0, 0), QString("Interna 1"));
    QCOMPARE(Cella(interna, 0, 1), QString("Interna 2"));
    // The inner table is inside the outer one's first cell, between its paragraphs.
    QVERIFY(interna->firstPosition() > esterna->cellAt(0, 0).firstPosition());
    QVERIFY(interna->lastPosition() < esterna->cellAt(0, 0).lastPosition());
    // The outer cell's text also takes in the inner table, so just its beginning and end are
    // compared.
    QVERIFY(Cella(esterna, 0, 0).startsWith("Esterna A"));
    QVERIFY(Cella(esterna, 0, 0).endsWith("dopo interna"));
    QCOMPARE(Cella(esterna, 0, 1), QString("Esterna B"));
    // The \nonesttables text for older readers is not shown: each inner cell once.
    QCOMPARE(Testo(*d).count("Interna 1"), 1);
    QCOMPARE(d->lastBlock().text(), QString("Fine."));
}

// Each row gives damaged RTF, the text that must survive and the number of tables expected at all
// depths together. The newlines in the expected text are there for reading, since the test removes
// them before comparing.
void TestStrutture::tabella_guasta_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<int>("tabelle");
    // The input ends without \row, yet the cells already read must still form a table.
    QTest::newRow("senza row") << QByteArray("{\\rtf1\\trowd\\cellx100\\intbl a\\cell b\\cell}")
                               << QString("a\nb") << 1;
    QTest::newRow("row senza celle") << QByteArray("{\\rtf1 x\\row y}") << QString("x\ny") << 1;
    QTest::newRow("cell fuori tabella") << QByteArray("{\\rtf1 a\\cell b}") << QString("a\nb") << 1;
    // Cell edges that go backwards and below zero must not cost any of the three cells its text.
    QTest::newRow("cellx decrescenti")
        << QByteArray("{\\rtf1\\trowd\\cellx900\\cellx100\\cellx-5\\intbl a\\cell b\\cell c\\cell\\row}")
        << QString("a\nb\nc") << 1;
    // \nestrow belongs to a nested table, so with no table open two are expected: the inner one
    // and the one around it.
    QTest::newRow("nestrow senza tabella") << QByteArray("{\\rtf1 a\\nestrow b}") << QString("a\nb") << 2;
    // The requested depth of 99999 is cut to 16 nested tables, and the text is still kept.
    QTest::newRow("itap enorme") << QByteArray("{\\rtf1\\intbl\\itap99999 a\\nestcell\\nestrow}")
                                 << QString("a") << 16;
    // 500 cells in one row exceed the 64 columns the test allows, but every x must still be in the
    // document.
    QTest::newRow("troppe celle") << QByteArray("{\\rtf1\\intbl " + QByteArray("x\\cell ").repeated(500) +
                                                "\\row}")
                                  << QString("x").repeated(500) << 1;
}

void TestStrutture::tabella_guasta() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, testo);
    QFETCH(int, tabelle);
    QTextDocument d;
    // Damaged input must still be reported as read.
    QVERIFY(Rtf::LeggiRtf(rtf, d));
    QString tutto = d.toPlainText();
    // How many empty paragraphs surround a table is left open. Without newlines on either side,
    // the comparison checks that no text is lost, repeated or moved: "a\nb" is compared as "ab".
    tutto.remove(u'\n');
    testo.remove(u'\n');
    QCOMPARE(tutto, testo);
    QCOMPARE(Tabelle(d.rootFrame()).size(), tabelle);
    for (QTextTable* t : Tabelle(d.rootFrame()))
        QVERIFY(t->columns() <= 64);
}

void TestStrutture::elenchi_definitiENidificati() {
    auto d = Apri("elenchi.rtf");
    const QTextBlock primo = BloccoCon(*d, "Primo punto");
    // Stops the test here if there is no list, before the lines below dereference it.
    QVERIFY(primo.textList());
    // The list draws its bullet: the \listtext label is not in the text.
    QCOMPARE(primo.text(), QString("Primo punto"));
    QCOMPARE(primo.textList()->format().style(), QTextListFormat::ListDisc);
    QCOMPARE(primo.textList()->format().indent(), 1);
    const QTextBlock sotto = BloccoCon(*d, "Sotto punto");
    QVERIFY(sotto.textList());
    QCOMPARE(sotto.textList()->format().style(), QTextListFormat::ListSquare); // Wingdings \'a7
    QCOMPARE(sotto.textList()->format().indent(), 2);
    const QTextBlock secondo = BloccoCon(*d, "Secondo punto");
    // The nested item in between must not split the outer list: both items share one list object.
    // itemNumber() counts from 0, so 1 is the second item, and the nested one is not counted.
    QCOMPARE(secondo.textList(), primo.textList());
    QCOMPARE(secondo.textList()->itemNumber(secondo), 1);

    const QTextBlock uno = BloccoCon(*d, "Passo uno");
    QVERIFY(uno.textList());
    QCOMPARE(uno.textList()->format().style(), QTextListFormat::ListDecimal);
    QCOMPARE(uno.textList()->format().numberSuffix(), QString("."));
    QCOMPARE(uno.textList()->itemText(uno), QString("1."));
    const QTextBlock dettaglio = BloccoCon(*d, "Dettaglio");
    QCOMPARE(dettaglio.textList()->format().style(), QTextListFormat::ListLowerAlpha);
    QCOMPARE(dettaglio.textList()->itemText(dettaglio), QString("a)"));
    const QTextBlock altro = BloccoCon(*d, "Altro dettaglio");
    QCOMPARE(altro.textList()->itemText(altro), QString("b)"));
    const QTextBlock due = BloccoCon(*d, "Passo due");
    QCOMPARE(due.textList(), uno.textList());
    QCOMPARE(due.textList()->itemText(due), QString("2."));
    // A deeper level starts again after an item of the level above.
    const QTextBlock nuovo = BloccoCon(*d, "Di nuovo da a");
    QCOMPARE(nuovo.textList()->itemText(nuovo), QString("a)"));
    // Numbering runs on within one QTextList, so starting again at "a)" takes a new list object.
    QVERIFY(nuovo.textList() != dettaglio.textList());
    // A list the document does not define keeps the label it wrote.
    const QTextBlock senza = BloccoCon(*d, "Senza definizione");
    QVERIFY(!senza.textList());
    // With no list to draw a label, the written one stays in the text, followed by its tab.
    QCOMPARE(senza.text(), QString("*\tSenza definizione"));
    QVERIFY(!BloccoCon(*d, "Introduzione").textList());
    // Symbol-font characters are the ones the font shows.
    QCOMPARE(BloccoCon(*d, "Un simbolo").text(), QString::fromUtf8("Un simbolo: • •"));
}

void TestStrutture::elenchi_vecchioStilePn() {
    auto d = Apri("pn.rtf");
    const QTextBlock uno = BloccoCon(*d, "Uno");
    QVERIFY(uno.textList());
    QCOMPARE(uno.text(), QString("Uno"));
    QCOMPARE(uno.textList()->format().style(), QTextListFormat::ListDisc);
    QCOMPARE(BloccoCon(*d, "Due").textList(), uno.textList());
    QVERIFY(!BloccoCon(*d, "Normale").textList());
    const QTextBlock beta = BloccoCon(*d, "Beta");
    QVERIFY(beta.textList());
    QCOMPARE(beta.text(), QString("Beta"));
    // "2)" shows that Alfa comes first in the same list, and that the older notation also sets the
    // suffix.
    QCOMPARE(beta.textList()->itemText(beta), QString("2)"));
    QCOMPARE(BloccoCon(*d, "Alfa").textList(), beta.textList());
}

void TestStrutture::note_segniNumeratiInFondo() {
    auto d = Apri("note.rtf");
    // \ftnnalc: footnotes a, b; endnotes in lower-case Roman numerals.
    QCOMPARE(d->firstBlock().text(), QString("Testo con notaa e altrab e finalei."));
    QTextCursor segno = d->find("notaa");
    // charFormat() describes the character before the cursor, so at the end of the match it gives
    // the format of the mark "a", not of the word.
    segno.setPosition(segno.selectionEnd());
    QCOMPARE(segno.charFormat().verticalAlignment(), QTextCharFormat::AlignSuperScript);
    QCOMPARE(d->findBlockByNumber(1).text(), QString("Segno proprio*"));

    QStringList note, segni;
    for (QTextBlock b = d->begin(); b.isValid(); b = b.next())
        if (b.blockFormat().hasProperty(Rtf::ProprietaNota)) {
            note << b.text();
            segni << b.blockFormat().property(Rtf::ProprietaNota).toString();
        }
    QCOMPARE(note, (QStringList{QString::fromUtf8("a Prima nota a piè di pagina."), "b Seconda nota.",
                                "* Nota con segno.", "i Nota di chiusura."}));
    QCOMPARE(segni, (QStringList{"a", "b", "", "i"}));
    // The notes come after the text, under a rule.
    QVERIFY(BloccoCon(*d, "Prima nota").blockNumber() > BloccoCon(*d, "Segno proprio").blockNumber());
}

void TestStrutture::immagini_formeRiquadriEBitmap() {
    auto d = Apri("immagini.rtf");
    const QList<QTextImageFormat> immagini = Immagini(*d);
    QCOMPARE(immagini.size(), 6);
    // Image formats hold a name, and the pixels are a document resource under that name. The index
    // is valid because the size of the list was checked first.
    const auto immagine = [&](int i) {
        return d->resource(QTextDocument::ImageResource, QUrl(immagini[i].name())).value<QImage>();
    };
    // The picture of a shape (\sp pib), at the size the file gives.
    QCOMPARE(immagini[0].width(), 100.0);
    QCOMPARE(immagini[0].height(), 50.0);
    // The tooltip tells the two cases apart: empty for a picture that was drawn, filled in for a
    // box standing in for one.
    QVERIFY(immagini[0].toolTip().isEmpty());
    QCOMPARE(immagine(0).pixelColor(30, 10), QColor(0xff, 0x88, 0x00));
    QCOMPARE(BloccoCon(*d, "Forma").text(),
             QString("Forma: ") + QChar(QChar::ObjectReplacementCharacter) + " fine.");
    // Metafiles this reader cannot draw: a box of their size (\picwgoal, or \picw in 0.01 mm).
    QCOMPARE(immagini[1].width(), 96.0);
    QCOMPARE(immagini[1].height(), 48.0);
    QVERIFY(!immagini[1].toolTip().isEmpty());
    QCOMPARE(immagine(1).size(), QSize(96, 48));
    // Sizes in 0.01 mm rarely fall on whole pixels, hence the rounding. For example, 5080 units
    // are 50.8 mm, or 2 inches, which is 192 pixels.
    QCOMPARE(qRound(immagini[2].width()), 192);
    QCOMPARE(qRound(immagini[2].height()), 96);
    // The text of a text box, and a device-independent bitmap.
    QVERIFY(BloccoCon(*d, "Testo nella casella").isValid());
    QCOMPARE(immagini[3].width(), 20.0);
    // The bitmap keeps its own 2 by 2 pixels; the width of 20 is just the size at which it is
    // shown.
    QCOMPARE(immagine(3).size(), QSize(2, 2));
    QCOMPARE(immagine(3).pixelColor(0, 0), QColor(0, 0, 255));
    // A Windows metafile that draws one bitmap (META_DIBSTRETCHBLT) shows that bitmap.
    QVERIFY(immagini[4].toolTip().isEmpty());
    QCOMPARE(immagini[4].width(), 30.0);
    QCOMPARE(immagine(4).pixelColor(immagine(4).width() / 2, immagine(4).height() / 2), QColor(0, 0, 255));
    // \piccropl cuts the blue left half off: the orange half remains, half as wide.
    QCOMPARE(immagini[5].width(), 20.0);
    QCOMPARE(immagini[5].height(), 20.0);
    QCOMPARE(immagine(5).size(), QSize(20, 20));
    // A point near the left edge would still be blue if cropping changed the shown size but not
    // the pixels.
    QCOMPARE(immagine(5).pixelColor(1, 10), QColor(0xff, 0x88, 0x00));
}

void TestStrutture::immagini_metafileDisegnati() {
    // casi/metafile.rtf comes from casi/genera-metafile.py.
    auto d = Apri("metafile.rtf");
    const QList<QTextImageFormat> immagini = Immagini(*d);
    QCOMPARE(immagini.size(), 2);
    for (const QTextImageFormat& f : immagini) {
        QVERIFY(f.toolTip().isEmpty());
        QCOMPARE(qRound(f.width()), 100);
        QCOMPARE(qRound(f.height()), 50);
    }
    // Takes the point as fractions of the image, from 0 up to but not including 1, so the checks
    // hold at whatever resolution the metafile was drawn.
    const auto punto = [&](int i, double x, double y) {
        const QImage img =
            d->resource(QTextDocument::ImageResource, QUrl(immagini[i].name())).value<QImage>();
        return img.pixelColor(int(x * img.width()), int(y * img.height()));
    };
    // EMF: a red rectangle over the left half, a blue circle on the right, nothing between.
    QCOMPARE(punto(0, 0.25, 0.5), QColor(255, 0, 0));
    QCOMPARE(punto(0, 0.75, 0.5), QColor(0, 0, 255));
    QCOMPARE(punto(0, 0.55, 0.5).alpha(), 0);
    // This point is above the circle but within its columns, so a filled box in its place would
    // fail here.
    QCOMPARE(punto(0, 0.75, 0.05).alpha(), 0);
    // WMF: a green triangle in the top-left corner, black text on the right.
    QCOMPARE(punto(1, 0.1, 0.1), QColor(0, 255, 0));
    QCOMPARE(punto(1, 0.4, 0.9).alpha(), 0);
    const QImage wmf = d->resource(QTextDocument::ImageResource, QUrl(immagini[1].name())).value<QImage>();
    int scuri = 0;
    // Glyph shapes differ between fonts, so dark pixels are counted in the right two fifths,
    // leaving out the top and bottom fifth, instead of comparing single points. The alpha test
    // matters because a fully transparent pixel can also read as black.
    for (int y = wmf.height() / 5; y < wmf.height() * 4 / 5; ++y)
        for (int x = wmf.width() * 3 / 5; x < wmf.width(); ++x)
            scuri += wmf.pixelColor(x, y).alpha() > 128 && wmf.pixelColor(x, y).lightness() < 80;
    QVERIFY2(scuri > 20, qPrintable(QString::number(scuri)));
}

void TestStrutture::codifiche_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("testo");
    // The font's character set wins over the document's code page. Byte 93 is an opening quote in
    // the Western font, while in the Japanese one it is the first half of the two-byte character
    // 93 FA.
    QTest::newRow("font latino in un documento giapponese")
        << QByteArray("{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fnil\\fcharset128 MS "
                      "Mincho;}{\\f1\\froman\\fcharset0 "
                      "Times;}}\\f1 says \\'93This\\'94 and caf\\'e9 {\\f0 \\'93\\'fa}}")
        << QString::fromUtf8("says “This” and café 日");
    QTest::newRow("mac") << QByteArray("{\\rtf1\\mac caf\\'8e}") << QString::fromUtf8("café");
    QTest::newRow("ansicpg10000") << QByteArray("{\\rtf1\\ansi\\ansicpg10000 caf\\'8e \\'d2x\\'d3}")
                                  << QString::fromUtf8("café “x”");
    QTest::newRow("fcharset77") << QByteArray(
                                       "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset77 Helvetica;}}\\f0 \\'87}")
                                << QString::fromUtf8("á");
    QTest::newRow("fcharset78: giapponese Mac")
        << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset78 Osaka;}}\\f0 \\'93\\'fa}")
        << QString::fromUtf8("日");
    // 61623 is hexadecimal F0B7, a private-use code whose low byte B7 is the same bullet as \'b7.
    // The "?" is the fallback for readers without Unicode and must be skipped.
    QTest::newRow("Symbol") << QByteArray(
                                   "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}}\\f1 \\'b7\\'61 "
                                   "\\u61623 ?}")
                            << QString::fromUtf8("•α •");
    QTest::newRow("Wingdings") << QByteArray("{\\rtf1{\\fonttbl{\\f2\\fcharset2 Wingdings;}}\\f2 \\'a7\\'fc}")
                               << QString::fromUtf8("▪✔");
}

void TestStrutture::codifiche() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, testo);
    QTextDocument d;
    QVERIFY(Rtf::LeggiRtf(rtf, d));
    // Here the comparison is exact, newlines included, so font names from the font table must not
    // reach the text either.
    QCOMPARE(d.toPlainText(), testo);
}

// The tests need the application object this macro creates, as drawing text uses fonts. The moc
// file is included below because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_MAIN(TestStrutture)
#include "tst_strutture.moc"
