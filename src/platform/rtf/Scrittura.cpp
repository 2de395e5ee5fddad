/*
 * Turns the parsed blocks into document content with a cursor that moves forward. Documento works
 * out the note marks first, because the text refers to notes by index, then writes the body and
 * after it the notes. Blocchi hands a block to Scrivi or ScriviTabella, and ScriviTabella calls
 * Blocchi again for what its cells hold. The flag fresco travels with the cursor: true means it
 * stands in an empty paragraph that the next one must fill, false that a new paragraph has to be
 * inserted.
 */
#include "platform/rtf/Scrittura.h"

#include "platform/rtf/LettoreRtf.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <algorithm>

namespace Rtf {

namespace {

// A twip is 1/1440 inch, so at 96 pixels to the inch a pixel is 1440 / 96 = 15 twips.
constexpr double TwipPerPixel = 15.0;
// Cells written as a table in one document; a damaged file that asks for more has the rest
// of its cells written as paragraphs, so that it cannot make the layout crawl.
constexpr int CelleMassime = 60000;
// A table at this depth has its cells written as paragraphs; a table in the body counts as depth
// 0.
constexpr int AnnidamentoMassimo = 16;

// Takes the largest value that still fits, again and again. The subtractive pairs stand in the
// table as values of their own, so 14 gives x and then iv.
QString Romano(int n) {
    static const struct {
        int valore;
        const char* cifre;
    } Cifre[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
                 {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
    QString out;
    n = std::clamp(n, 1, 3999);
    for (const auto& c : Cifre)
        while (n >= c.valore) {
            out += QLatin1String(c.cifre);
            n -= c.valore;
        }
    return out;
}

// Counts in base 26 without a zero digit, hence the n - 1: 26 is "z", 27 is "aa", and 28 gives "b"
// first and then "a" in front of it, "ab".
QString Lettere(int n) {
    QString out;
    for (n = std::max(n, 1); n > 0; n = (n - 1) / 26)
        out.prepend(QChar(u'a' + (n - 1) % 26));
    return out;
}

} // namespace

QString NumeroNota(int n, Numerazione numerazione) {
    switch (numerazione) {
    case Numerazione::Araba:
        return QString::number(n);
    case Numerazione::LettereMinuscole:
        return Lettere(n);
    case Numerazione::LettereMaiuscole:
        return Lettere(n).toUpper();
    case Numerazione::RomaniMinuscoli:
        return Romano(n);
    case Numerazione::RomaniMaiuscoli:
        return Romano(n).toUpper();
    case Numerazione::Simboli: {
        static const char16_t Segni[] = {u'*', 0x2020, 0x2021, 0x00A7};
        // The four signs are used in turn and doubled at each new round: n = 6 gives sign 5 % 4 =
        // 1 written 5 / 4 + 1 = 2 times. The repetition stops at eight.
        const int volte = std::min((std::max(n, 1) - 1) / 4 + 1, 8);
        return QString(volte, QChar(Segni[(std::max(n, 1) - 1) % 4]));
    }
    }
    return QString::number(n);
}

Scrittura::Scrittura(QTextDocument& documento, const std::vector<Elenco>& elenchi)
    : documento_(documento), elenchi_(elenchi) {}

void Scrittura::Documento(std::vector<Blocco>& corpo, std::deque<Nota>& note, Numerazione numerazioneNote,
                          Numerazione finali, int inizioNote, int inizioFinali) {
    int prossima = inizioNote, prossimaFinale = inizioFinali;
    for (const Nota& n : note) {
        // An unnumbered note still takes an empty entry, so that segni_ keeps the same indexes as
        // note. Footnotes and endnotes advance separate counters.
        if (!n.numerata)
            segni_.emplace_back();
        else if (n.finale)
            segni_.push_back(NumeroNota(prossimaFinale++, finali));
        else
            segni_.push_back(NumeroNota(prossima++, numerazioneNote));
    }
    QTextCursor c(&documento_);
    bool fresco = true;
    Blocchi(c, corpo, fresco, 0);
    Note(c, note, fresco);
}

void Scrittura::Note(QTextCursor& c, std::deque<Nota>& note, bool& fresco) {
    bool separatore = false;
    // Footnotes come first, then endnotes, while k remains the index in the whole list, as segni_
    // and Pezzo::nota need.
    for (const bool finali : {false, true})
        for (std::size_t k = 0; k < note.size(); ++k) {
            Nota& n = note[k];
            if (n.finale != finali || n.blocchi.empty()) continue;
            if (!separatore) {
                // A rule between the text and its notes, as a printed page has.
                QTextBlockFormat riga;
                riga.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                                 QTextLength(QTextLength::PercentageLength, 30));
                riga.setTopMargin(12);
                if (!fresco) c.insertBlock();
                c.setBlockFormat(riga);
                fresco = false;
                separatore = true;
            }
            // A note whose text does not repeat its number gets it in front.
            Blocco& primo = n.blocchi.front();
            // A note that opens with a table, or has no mark, is left as it is.
            if (!primo.tabella && !segni_[k].isEmpty()) {
                auto& pezzi = primo.paragrafo.pezzi;
                const bool haSegno =
                    std::any_of(pezzi.begin(), pezzi.end(), [&](const Pezzo& p) { return p.nota == int(k); });
                if (!haSegno) {
                    // The mark takes the look of the note's first piece, raised. The space goes in
                    // first and the mark then in front of it; the mark's own text stays empty
                    // because Pezzi looks it up by index.
                    QTextCharFormat f = pezzi.empty() ? QTextCharFormat() : pezzi.front().formato;
                    f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
                    pezzi.insert(pezzi.begin(),
                                 Pezzo{QStringLiteral(" "), pezzi.empty() ? f : pezzi.front().formato, -1});
                    pezzi.insert(pezzi.begin(), Pezzo{QString(), f, int(k)});
                }
            }
            // Worked out before writing, as the cursor moves on: the note starts in the current
            // block if that is still empty, otherwise in the one about to be inserted.
            const int numeroPrimo = c.block().blockNumber() + (fresco ? 0 : 1);
            Blocchi(c, n.blocchi, fresco, 0);
            QTextBlock inizio = documento_.findBlockByNumber(numeroPrimo);
            if (inizio.isValid()) {
                QTextCursor segna(inizio);
                // Starts from the format the block already has, so that adding the property does
                // not drop its margins and indents.
                QTextBlockFormat f = inizio.blockFormat();
                f.setProperty(ProprietaNota, segni_[k]);
                segna.setBlockFormat(f);
            }
        }
}

// The table of open lists lives for one call, so the body, a note and a table cell each number
// their lists on their own. A table between two items does not interrupt a list.
void Scrittura::Blocchi(QTextCursor& c, const std::vector<Blocco>& blocchi, bool& fresco, int annidamento) {
    Liste liste;
    for (const Blocco& b : blocchi) {
        if (b.tabella)
            ScriviTabella(c, *b.tabella, fresco, annidamento);
        else
            Scrivi(c, b.paragrafo, fresco, liste);
    }
}

void Scrittura::Pezzi(QTextCursor& c, const std::vector<Pezzo>& pezzi) {
    for (const Pezzo& p : pezzi) {
        // Images are tested first, since their content is in the format and not in the text. A
        // note index past the known marks writes nothing.
        if (p.formato.isImageFormat())
            c.insertImage(p.formato.toImageFormat());
        else if (p.nota >= 0)
            c.insertText(p.nota < int(segni_.size()) ? segni_[p.nota] : QString(), p.formato);
        else
            c.insertText(p.testo, p.formato);
    }
}

void Scrittura::Scrivi(QTextCursor& c, const Paragrafo& p, bool& fresco, Liste& liste) {
    const LivelloElenco* livello = nullptr;
    // List 0 means no list. With no level found, livello stays null and the paragraph is written
    // with its own label as plain text.
    if (p.lista > 0 && p.lista < int(elenchi_.size())) {
        const Elenco& e = elenchi_[p.lista];
        if (p.livello < int(e.livelli.size())) livello = &e.livelli[p.livello];
    }
    QTextBlockFormat formato = p.formato;
    if (livello && !livello->senzaSegno) {
        // The list's own indent places the bullet or number; the paragraph's hanging indent
        // would place it twice.
        formato.setLeftMargin(0);
        formato.setTextIndent(0);
    }
    const QTextCharFormat primo = p.pezzi.empty() ? QTextCharFormat() : p.pezzi.front().formato;
    if (fresco) {
        c.setBlockFormat(formato);
        // The character format of a cell's first paragraph is the cell's own (spans, shading).
        const QTextTable* t = c.currentTable();
        if (!t || t->cellAt(c.position()).firstPosition() != c.block().position())
            c.setBlockCharFormat(primo.isImageFormat() ? QTextCharFormat() : primo);
    } else {
        c.insertBlock(formato, primo.isImageFormat() ? QTextCharFormat() : primo);
    }
    fresco = false;
    // With a level the QTextList draws the number, so writing the label as well would show it
    // twice.
    if (!livello) Pezzi(c, p.etichetta);
    Pezzi(c, p.pezzi);
    if (!livello) return;

    // Deeper levels start again after an item of this level.
    for (auto it = liste.begin(); it != liste.end();)
        it = (it->first.first == p.lista && it->first.second > p.livello) ? liste.erase(it) : std::next(it);
    // A new key gives a null pointer, and the reference lets the list created below fill that
    // slot. After items 1, a, b, the next item 2 has erased the inner level, so a later inner item
    // opens a new list.
    QTextList*& lista = liste[{p.lista, p.livello}];
    if (lista) {
        lista->add(c.block());
        return;
    }
    QTextListFormat lf;
    lf.setStyle(static_cast<QTextListFormat::Style>(livello->stile));
    // An item without a label keeps the paragraph's own indents.
    lf.setIndent(livello->senzaSegno ? 0 : p.livello + 1);
    if (livello->numerato) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        lf.setStart(livello->inizio);
#endif
        lf.setNumberPrefix(livello->prima);
        lf.setNumberSuffix(livello->dopo);
    }
    // Makes the block under the cursor the first item, so the cursor must still be in the
    // paragraph just written.
    lista = c.createList(lf);
}

void Scrittura::ScriviTabella(QTextCursor& c, const Tabella& t, bool& fresco, int annidamento) {
    const Griglia g = Griglia::Di(t);
    const int righe = int(t.righe.size());
    // The limit counts grid positions over the whole document: with 59990 used, a table of 4 rows
    // by 3 columns would reach 60002 and is not made. A refused table uses up nothing, so a
    // smaller one later can still fit.
    if (annidamento >= AnnidamentoMassimo || g.colonne <= 0 || celle_ + righe * g.colonne > CelleMassime) {
        // Too much for a table: its cells one after the other.
        for (const Riga& r : t.righe)
            for (const Cella& cella : r.celle)
                Blocchi(c, cella.blocchi, fresco, annidamento + 1);
        return;
    }
    celle_ += righe * g.colonne;
    QTextTableFormat tf;
    tf.setCellPadding(4);
    tf.setCellSpacing(0);
    tf.setBorder(0);
    tf.setBorderCollapse(true);
    tf.setAlignment(g.allineamento);
    if (g.sinistra > 0) tf.setLeftMargin(g.sinistra / TwipPerPixel);
    if (!g.larghezze.empty()) {
        QList<QTextLength> vincoli;
        // Widths come in twips and are kept to at least one pixel: 2880 becomes 192 pixels, 4
        // becomes 1.
        for (const int l : g.larghezze)
            vincoli << QTextLength(QTextLength::FixedLength, std::max(l, 15) / TwipPerPixel);
        tf.setColumnWidthConstraints(vincoli);
    }
    // Inserted at the end of a paragraph the table follows it; in an empty paragraph (the start
    // of a cell or of the document) it would leave that paragraph empty before it.
    QTextTable* tabella = c.insertTable(righe, g.colonne, tf);
    for (const Posto& posto : g.posti) {
        QTextTableCell cella = tabella->cellAt(posto.riga, posto.colonna);
        // Where several cells share one place, the first decides shading, borders and alignment.
        const DefinizioneCella& def = posto.celle.front()->definizione;
        // Changes are made on a copy of the cell's format, which takes effect only with setFormat
        // below.
        QTextTableCellFormat cf = cella.format().toTableCellFormat();
        if (def.sfondo.isValid()) cf.setBackground(def.sfondo);
        const Bordi& b = def.bordi;
        // Takes one side's three setters as member pointers, so that the four sides follow the
        // same rule: a width of 0 means no line.
        const auto lato = [&](double w, auto imposta, auto stile, auto pennello) {
            (cf.*imposta)(w);
            (cf.*stile)(w > 0 ? QTextFrameFormat::BorderStyle_Solid : QTextFrameFormat::BorderStyle_None);
            (cf.*pennello)(QBrush(Qt::black));
        };
        lato(b.sopra, &QTextTableCellFormat::setTopBorder, &QTextTableCellFormat::setTopBorderStyle,
             &QTextTableCellFormat::setTopBorderBrush);
        lato(b.sotto, &QTextTableCellFormat::setBottomBorder, &QTextTableCellFormat::setBottomBorderStyle,
             &QTextTableCellFormat::setBottomBorderBrush);
        lato(b.sinistra, &QTextTableCellFormat::setLeftBorder, &QTextTableCellFormat::setLeftBorderStyle,
             &QTextTableCellFormat::setLeftBorderBrush);
        lato(b.destra, &QTextTableCellFormat::setRightBorder, &QTextTableCellFormat::setRightBorderStyle,
             &QTextTableCellFormat::setRightBorderBrush);
        if (def.verticaleAllineamento == Qt::AlignVCenter)
            cf.setVerticalAlignment(QTextCharFormat::AlignMiddle);
        if (def.verticaleAllineamento == Qt::AlignBottom)
            cf.setVerticalAlignment(QTextCharFormat::AlignBottom);
        cella.setFormat(cf);
    }
    // Merged after the formats are set, which would take the spans back otherwise.
    for (const Posto& posto : g.posti)
        if (posto.righe > 1 || posto.colonne > 1)
            tabella->mergeCells(posto.riga, posto.colonna, posto.righe, posto.colonne);
    // Filled only after merging, so that cellAt gives the merged cell and the text goes inside it.
    for (const Posto& posto : g.posti) {
        QTextCursor dentro = tabella->cellAt(posto.riga, posto.colonna).firstCursorPosition();
        // A cell starts with one empty paragraph for the first text to fill. The flag is shared by
        // the parts of a merged cell, so later parts follow in new paragraphs.
        bool nuovo = true;
        for (const Cella* parte : posto.celle) {
            // A merged cell's empty paragraph adds nothing to the cell it joins.
            const bool vuota = std::all_of(parte->blocchi.begin(), parte->blocchi.end(), [](const Blocco& b) {
                return !b.tabella && b.paragrafo.pezzi.empty() && b.paragrafo.etichetta.empty();
            });
            if (parte == posto.celle.front() || !vuota)
                Blocchi(dentro, parte->blocchi, nuovo, annidamento + 1);
        }
    }
    // One step past the last position in the table is the paragraph after it, still empty, hence
    // fresco is true again.
    c = tabella->lastCursorPosition();
    c.movePosition(QTextCursor::NextCharacter);
    fresco = true;
}

} // namespace Rtf
