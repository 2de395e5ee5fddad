#pragma once
// Writes what the reader made of a document into a QTextDocument: paragraphs, lists as
// QTextList, tables as QTextTable (merged cells, widths, borders, shading), and the notes
// gathered after the text, each under its mark.

#include "platform/rtf/Griglia.h"
#include "platform/rtf/Modello.h"

#include <QTextCursor>
#include <deque>
#include <map>
#include <vector>

class QTextDocument;
class QTextList;

namespace Rtf {

class Scrittura {
public:
    Scrittura(QTextDocument& documento, const std::vector<Elenco>& elenchi);
    void Documento(std::vector<Blocco>& corpo, std::deque<Nota>& note, Numerazione note_, Numerazione finali,
                   int inizioNote, int inizioFinali);

private:
    using Liste = std::map<std::pair<int, int>, QTextList*>;
    void Blocchi(QTextCursor& c, const std::vector<Blocco>& blocchi, bool& fresco, int annidamento);
    void Scrivi(QTextCursor& c, const Paragrafo& p, bool& fresco, Liste& liste);
    void Pezzi(QTextCursor& c, const std::vector<Pezzo>& pezzi);
    void ScriviTabella(QTextCursor& c, const Tabella& t, bool& fresco, int annidamento);
    void Note(QTextCursor& c, std::deque<Nota>& note, bool& fresco);

    QTextDocument& documento_;
    const std::vector<Elenco>& elenchi_;
    std::vector<QString> segni_; // the mark of each note
    int celle_ = 0;              // table cells written so far
};

// n in the numbering (1 = "1", "a", "i", "*").
QString NumeroNota(int n, Numerazione numerazione);

} // namespace Rtf
