// Lists: the document's \listtable and \listoverridetable, which paragraphs name by \ls and
// \ilvl, and the old-style \pn paragraphs that carry their own description.
#include "platform/rtf/Lettore.h"

#include <QTextListFormat>
#include <algorithm>

namespace Rtf {

namespace {

// The closest of the list styles the viewer draws to a bullet character.
int StileDelSegno(QChar segno) {
    // The letter o and the section sign count as bullets too: § is code 0xA7, where Wingdings has
    // a small square, and it arrives unmapped when the font was not recognised as a symbol font.
    switch (segno.unicode()) {
    case u'o':
    case 0x25CB: // ○
    case 0x25E6: // ◦
    case 0x274D: // ❍
        return QTextListFormat::ListCircle;
    case 0x25AA: // ▪
    case 0x25A0: // ■
    case 0x25A1: // □
    case 0x25FB: // ◻
    case 0x25FC: // ◼
    case 0x2751: // ❑
    case 0x2752:
    case u'§':
        return QTextListFormat::ListSquare;
    default:
        return QTextListFormat::ListDisc;
    }
}

int StileDelNumero(int nfc) {
    switch (nfc) {
    case 1:
        return QTextListFormat::ListUpperRoman;
    case 2:
        return QTextListFormat::ListLowerRoman;
    case 3:
        return QTextListFormat::ListUpperAlpha;
    case 4:
        return QTextListFormat::ListLowerAlpha;
    default:
        return QTextListFormat::ListDecimal;
    }
}

// Two number formats FinisciLivello treats apart: 255 leaves the level without a marker, 23 makes
// it a bullet whatever its text holds.
constexpr int NessunNumero = 255;
constexpr int Punto = 23;

} // namespace

// The destination of the current group decides which vocabulary applies: \pn words, overrides, or
// else the list table. Unknown words are consumed as well, since every branch returns true.
bool Lettore::ParolaElenchi(const QByteArray& w, int p) {
    Gruppo& s = g();
    if (s.dest == Destinazione::Pn) {
        // \pnlvl counts from 1 and the levels here from 0, so \pnlvl3 is stored as 2 and anything
        // above 9 as 8.
        if (w == "pnlvlblt")
            pn_.tipo = 1;
        else if (w == "pnlvlbody")
            pn_.tipo = 0;
        else if (w == "pnlvlcont")
            pn_.tipo = 2;
        else if (w == "pnlvl")
            pn_.livello = std::clamp(p - 1, 0, 8);
        else if (w == "pndec" || w == "pnord" || w == "pncard")
            pn_.nfc = 0;
        else if (w == "pnucrm")
            pn_.nfc = 1;
        else if (w == "pnlcrm")
            pn_.nfc = 2;
        else if (w == "pnucltr")
            pn_.nfc = 3;
        else if (w == "pnlcltr")
            pn_.nfc = 4;
        else if (w == "pnstart")
            pn_.inizio = std::clamp(p, 0, 100000);
        else if (w == "pnf")
            pn_.font = p;
        else if (w == "pntxtb" || w == "pntxta") {
            s.dest = Destinazione::TestoPn;
            s.chiude = w == "pntxtb" ? Chiusura::TestoPnPrima : Chiusura::TestoPnDopo;
        }
        return true;
    }
    if (s.dest == Destinazione::Sostituzioni) {
        if (w == "listoverride") {
            s.chiude = Chiusura::Sostituzione;
            // Cleared for each entry, so that one lacking \ls or \listid does not inherit the
            // previous entry's; an \ls still 0 at the end is not recorded.
            idInLettura_ = lsInLettura_ = 0;
        } else if (w == "listid") {
            idInLettura_ = p;
        } else if (w == "ls") {
            lsInLettura_ = p;
        } else if (w == "lfolevel") {
            // Level overrides are skipped: the paragraph gets the levels of the list itself.
            s.dest = Destinazione::Salta;
        }
        return true;
    }
    // The list table.
    if (w == "list") {
        s.chiude = Chiusura::Elenco;
        elencoInLettura_ = Elenco{};
        idInLettura_ = 0;
    } else if (w == "listid") {
        idInLettura_ = p;
    } else if (w == "listlevel") {
        s.chiude = Chiusura::Livello;
        livello_ = LivelloInLettura{};
    } else if (w == "levelnfc" || w == "levelnfcn") {
        livello_.nfc = p;
    } else if (w == "levelstartat") {
        livello_.inizio = std::clamp(p, 0, 100000);
    } else if (w == "f") {
        livello_.font = p;
    } else if (w == "leveltext") {
        s.dest = Destinazione::TestoLivello;
        livello_.testo.clear();
    } else if (w == "levelnumbers") {
        // Not needed, because FinisciLivello finds the number positions from the placeholder
        // characters in the text.
        s.dest = Destinazione::Salta;
    }
    return true;
}

void Lettore::FinisciLivello() {
    // \leveltext: its length, then the text, where characters 0 to 8 stand for the numbers
    // of the levels.
    LivelloElenco l;
    l.inizio = livello_.inizio;
    const QString& t = livello_.testo;
    // A level's index is its position in the list: with two levels already stored, this one is 2.
    const int livello = static_cast<int>(elencoInLettura_.livelli.size());
    // The declared length is cut to what was really read, and whatever follows it, such as the
    // closing semicolon, is left out.
    const int lunghezza = t.isEmpty() ? 0 : std::min<int>(t[0].unicode(), int(t.size()) - 1);
    QString modello = t.mid(1, lunghezza);
    const auto font = font_.find(livello_.font);
    const FontSimboli simboli = font == font_.end() ? FontSimboli::Nessuno : font->second.simboli;
    for (QChar& c : modello) {
        if (c.unicode() < 9) continue;
        // Placeholders are already passed over, so only real text is translated. Without a symbol
        // font, 0x80 to 0x9F are Windows-1252 bytes, not control characters: 0x95 becomes •.
        if (simboli != FontSimboli::Nessuno)
            c = QChar(CarattereSimbolo(simboli, c.unicode()));
        else if (c.unicode() >= 0x80 && c.unicode() < 0xA0)
            c = CodePagina::Da1252(QByteArray(1, static_cast<char>(c.unicode()))).at(0);
    }
    // Position of this level's own number, -1 if the text lacks it; a numbered format without it
    // is drawn as a bullet.
    const qsizetype proprio = modello.indexOf(QChar(livello));
    if (livello_.nfc == Punto || (livello_.nfc != NessunNumero && proprio < 0)) {
        QChar segno = u'\u2022';
        for (QChar c : modello)
            if (c.unicode() >= 9 && !c.isSpace()) {
                segno = c;
                break;
            }
        l.stile = StileDelSegno(segno);
    } else if (livello_.nfc != NessunNumero && proprio >= 0) {
        l.numerato = true;
        l.stile = StileDelNumero(livello_.nfc);
        const QString prima = modello.left(proprio);
        // A prefix holding another level's number is not constant text and is dropped whole: level
        // 1 with placeholders "0.1)" keeps no prefix and the suffix ")", so its second item reads
        // "2)".
        if (std::none_of(prima.begin(), prima.end(), [](QChar c) { return c.unicode() < 9; }))
            l.prima = prima;
        for (qsizetype i = proprio + 1; i < modello.size() && modello[i].unicode() >= 9; ++i)
            l.dopo += modello[i];
    }
    // Only format 255 gets here with style 0, as both branches above set one of Qt's nonzero
    // styles.
    if (l.stile == 0) l.senzaSegno = true;
    if (elencoInLettura_.livelli.size() < 9) elencoInLettura_.livelli.push_back(l);
}

void Lettore::FinisciElenco() {
    if (elenchi_.size() >= 10000) return;
    elenchi_.push_back(std::move(elencoInLettura_));
    // Lists are referred to by index, which stays valid while the container grows; a repeated id
    // points to the later list.
    elenchiPerId_[idInLettura_] = static_cast<int>(elenchi_.size()) - 1;
    elencoInLettura_ = Elenco{};
}

void Lettore::FinisciSostituzione() {
    // Resolved immediately, so the list must have been read before its override; an unknown id
    // leaves \ls unmapped and ListaDi falls back to the \pn list.
    const auto it = elenchiPerId_.find(idInLettura_);
    if (it != elenchiPerId_.end() && lsInLettura_ > 0) elenchiPerLs_[lsInLettura_] = it->second;
}

void Lettore::FinisciPn() {
    // Cleared first, so that each early return leaves the paragraph without a \pn list.
    g().par.listaPn = 0;
    // A continuation paragraph has no marker, but the last signature stays as it is, so a like
    // item after it continues the same list.
    if (pn_.tipo == 2) return;
    LivelloElenco l;
    l.inizio = pn_.inizio;
    const auto font = font_.find(pn_.font);
    const FontSimboli simboli = font == font_.end() ? FontSimboli::Nessuno : font->second.simboli;
    QString prima = pn_.prima;
    for (QChar& c : prima)
        if (simboli != FontSimboli::Nessuno) c = QChar(CarattereSimbolo(simboli, c.unicode()));
    if (pn_.tipo == 1) {
        const QString segno = prima.trimmed();
        l.stile = StileDelSegno(segno.isEmpty() ? QChar(u'\u2022') : segno.at(0));
    } else {
        l.numerato = true;
        l.stile = StileDelNumero(pn_.nfc);
        l.prima = prima;
        l.dopo = pn_.dopo;
    }
    // Paragraphs described alike, one after another, are items of one list.
    const QString firma = QStringLiteral("%1|%2|%3|%4|%5|%6")
                              .arg(pn_.tipo)
                              .arg(l.stile)
                              .arg(l.prima, l.dopo)
                              .arg(pn_.livello)
                              .arg(l.inizio);
    // 0 means no \pn list so far. Two items with equal type, style, texts, level and start share a
    // list; a change in one of these opens another.
    if (firma != ultimaFirmaPn_ || ultimaListaPn_ == 0) {
        if (elenchi_.size() >= 10000) return;
        Elenco e;
        // Every level up to this one gets the same description, so that the index stored in ilvl
        // exists: level 2 needs three entries.
        e.livelli.assign(pn_.livello + 1, l);
        elenchi_.push_back(std::move(e));
        ultimaListaPn_ = static_cast<int>(elenchi_.size()) - 1;
        ultimaFirmaPn_ = firma;
    }
    g().par.listaPn = ultimaListaPn_;
    g().par.ilvl = pn_.livello;
}

// \ls wins over \pn, but only if its list has the paragraph's level: \ilvl3 on a list with one
// level returns listaPn instead, so callers can index the level found through \ls.
int Lettore::ListaDi(const StatoParagrafo& par) const {
    if (par.ls > 0) {
        const auto it = elenchiPerLs_.find(par.ls);
        if (it != elenchiPerLs_.end()) {
            const Elenco& e = elenchi_[it->second];
            const std::size_t livello = static_cast<std::size_t>(std::clamp(par.ilvl, 0, 8));
            if (livello < e.livelli.size()) return it->second;
        }
    }
    return par.listaPn;
}

} // namespace Rtf
