#pragma once
// What the reader makes of an RTF document before it becomes a QTextDocument: paragraphs of
// formatted runs, tables of cells that hold paragraphs and tables again, and notes. Tables and
// lists are only known for what they are once their last row or item has been read, so the
// document is written out whole at the end (Scrittura).

#include <QColor>
#include <QString>
#include <QTextFormat>
#include <memory>
#include <vector>

namespace Rtf {

struct Pezzo {
    QString testo;
    QTextCharFormat formato; // an image format for a picture (testo then empty)
    int nota = -1;           // the mark of note number `nota`: its text is known only at the end
};

struct Paragrafo {
    QTextBlockFormat formato;
    std::vector<Pezzo> pezzi;
    // The label written beside a list item (\listtext, \pntext): shown only when the
    // paragraph belongs to no list this reader can build.
    std::vector<Pezzo> etichetta;
    int lista = 0; // the list (an index in Documento::elenchi), 0: none
    int livello = 0;
};

struct Tabella;

// A paragraph or, when tabella is set, a table.
struct Blocco {
    Paragrafo paragrafo;
    std::unique_ptr<Tabella> tabella;
};

enum class Unione { Nessuna, Prima, Seguente };

struct Bordi {
    double sopra = 0, sotto = 0, sinistra = 0, destra = 0; // pixels, 0: none
};

// What \clxxx and \cellx say of one cell of a row.
struct DefinizioneCella {
    int destra = 0; // the cell's right edge, twips from the row's origin
    Unione orizzontale = Unione::Nessuna;
    Unione verticale = Unione::Nessuna;
    QColor sfondo;
    Bordi bordi;
    Qt::Alignment verticaleAllineamento = Qt::AlignTop;
};

struct Cella {
    std::vector<Blocco> blocchi;
    DefinizioneCella definizione;
};

struct Riga {
    std::vector<Cella> celle;
    Qt::Alignment allineamento = Qt::AlignLeft;
    int sinistra = 0;      // \trleft, twips
    bool definita = false; // the row had \cellx edges
};

struct Tabella {
    std::vector<Riga> righe;
};

struct Nota {
    bool finale = false;   // an endnote
    bool numerata = false; // its mark is the document's automatic number
    std::vector<Blocco> blocchi;
};

// How a document numbers a kind of note (\ftnnar, \aftnnrlc, ...).
enum class Numerazione {
    Araba,
    LettereMinuscole,
    LettereMaiuscole,
    RomaniMinuscoli,
    RomaniMaiuscoli,
    Simboli
};

// One level of a list, as it is to be shown.
struct LivelloElenco {
    bool numerato = false;
    int stile = 0;           // a QTextListFormat::Style; 0 with senzaSegno false: not a list level
    bool senzaSegno = false; // an item without bullet or number (headings of an outline)
    int inizio = 1;
    QString prima, dopo; // text before and after the number
};

struct Elenco {
    std::vector<LivelloElenco> livelli; // at most nine
};

} // namespace Rtf
