// The control words of the document's text, fonts, colours, pictures and notes.
#include "platform/rtf/Lettore.h"

#include <QTextDocument>
#include <algorithm>

namespace Rtf {

namespace {

// 1440 twips per inch over 96 pixels per inch.
constexpr double TwipPerPixel = 15.0;

// Exact, case-sensitive match of a control word against a short list.
bool Tra(const QByteArray& w, std::initializer_list<const char*> nomi) {
    for (const char* n : nomi)
        if (w == n) return true;
    return false;
}

// Destinations whose text is not part of the document.
const char* const Saltate[] = {"stylesheet",   "info",         "header",
                               "headerl",      "headerr",      "headerf",
                               "footer",       "footerl",      "footerr",
                               "footerf",      "nonshppict",   "objdata",
                               "objclass",     "xe",           "tc",
                               "txe",          "rxe",          "annotation",
                               "atnid",        "atnauthor",    "author",
                               "operator",     "title",        "subject",
                               "keywords",     "comment",      "doccomm",
                               "company",      "creatim",      "revtim",
                               "printim",      "buptim",       "template",
                               "filetbl",      "revtbl",       "rsidtbl",
                               "generator",    "themedata",    "colorschememapping",
                               "latentstyles", "datastore",    "pgdsctbl",
                               "ftnsep",       "ftnsepc",      "aftnsep",
                               "aftnsepc",     "do",           "bkmkstart",
                               "bkmkend",      "falt",         "panose",
                               "fontemb",      "fontfile",     "userprops",
                               "docvar",       "xmlnstbl",     "mmathPr",
                               "shprslt",      "nonesttables", "listname",
                               "pnseclvl",     "fldtype",      "wgrffmtfilter",
                               "pgptbl",       "protusertbl",  "picprop",
                               "blipuid"};

} // namespace

// Dispatches one control word. Characters are tried first, then words that open a destination, and
// the rest goes to the handler of the group's current destination. The order matters, because each
// handler that accepts a word ends the search.
void Lettore::Parola(const QByteArray& w, bool haParametro, int p) {
    // The star concerns only the word right after it, so it is taken and cleared before any early
    // return.
    const bool stella = asterisco_;
    asterisco_ = false;
    if (ParolaSimbolo(w, haParametro, p)) return;
    // Runs before any handler that can change the destination or the formatting; the words taken
    // by ParolaSimbolo() return ahead of it.
    Scrivi();
    // Must come before Destinazioni(), or a \pict or \shptxt nested in a skipped group could start
    // a destination of its own.
    if (g().dest == Destinazione::Salta) return;
    // Asked before the star is looked at, so that known destinations written with a star, such as
    // \*\shppict or \*\fldinst, are read and not skipped.
    if (Destinazioni(w, stella)) return;
    if (stella) {
        // An ignorable destination that this reader does not know.
        g().dest = Destinazione::Salta;
        return;
    }
    // The same word can mean different things by destination: \f picks a font in text but starts
    // an entry in the font table. This is why only Testo goes on to the general handlers below.
    switch (g().dest) {
    case Destinazione::TabellaFont:
        ParolaTabellaFont(w, p);
        return;
    case Destinazione::TabellaColori:
        // The components arrive as separate words, so each one is stored alone and leaves the
        // other two as they were.
        if (w == "red") rosso_ = p;
        if (w == "green") verde_ = p;
        if (w == "blue") blu_ = p;
        return;
    case Destinazione::Immagine:
        ParolaImmagine(w, p);
        return;
    case Destinazione::TabellaElenchi:
    case Destinazione::Sostituzioni:
    case Destinazione::Pn:
        ParolaElenchi(w, p);
        return;
    case Destinazione::Testo:
        break;
    // Destinations without a vocabulary here, such as a field instruction or a shape outside its
    // text, ignore their remaining words.
    default:
        return;
    }
    if (ParolaDocumento(w, p) || ParolaTabella(w, haParametro, p) || ParolaNota(w) ||
        ParolaParagrafo(w, haParametro, p))
        return;
    // Last in the chain, and its result is not used: a word nobody knows is dropped and the text
    // around it stays.
    ParolaCarattere(w, haParametro, p);
}

// Characters, valid in the document's text.
bool Lettore::ParolaSimbolo(const QByteArray& w, bool haParametro, int p) {
    struct Speciale {
        const char* nome;
        char16_t carattere;
    };
    static const Speciale Speciali[] = {
        {"tab", u'\t'},        {"line", 0x2028},    {"emdash", 0x2014},  {"endash", 0x2013},
        {"bullet", 0x2022},    {"lquote", 0x2018},  {"rquote", 0x2019},  {"ldblquote", 0x201C},
        {"rdblquote", 0x201D}, {"emspace", 0x2003}, {"enspace", 0x2002}, {"qmspace", 0x2005},
        {"zwj", 0x200D},       {"zwnj", 0x200C},    {"ltrmark", 0x200E}, {"rtlmark", 0x200F}};
    for (const Speciale& sp : Speciali)
        if (w == sp.nome) {
            AggiungiCarattere(QChar(sp.carattere));
            return true;
        }
    if (w == "u") {
        if (haParametro) {
            // RTF writes the code as a signed 16-bit number, so values above 32767 arrive
            // negative: -3913 becomes 61623 (0xF0B7).
            const int codice = p < 0 ? p + 65536 : p;
            if (codice > 0 && codice <= 0xFFFF) AggiungiCarattere(QChar(static_cast<char16_t>(codice)));
        }
        daSaltare_ = g().uc;
        return true;
    }
    if (w == "uc") {
        g().uc = std::clamp(p, 0, 16);
        return true;
    }
    return false;
}

// Changes the current group's destination when w opens one, and returns true if the word is dealt
// with. On false, Parola() skips the group if it was starred and otherwise tries the word as an
// ordinary one.
bool Lettore::Destinazioni(const QByteArray& w, bool stella) {
    Gruppo& s = g();
    // Checked in every destination, so these groups are dropped inside shapes and tables too.
    for (const char* nome : Saltate)
        if (w == nome) {
            s.dest = Destinazione::Salta;
            return true;
        }
    const bool testo = s.dest == Destinazione::Testo;
    const bool forma = s.dest == Destinazione::Forma;
    // Pictures are accepted in text and straight inside a shape; elsewhere the word falls through.
    if (w == "pict" && (testo || forma)) {
        s.dest = Destinazione::Immagine;
        s.chiude = Chiusura::Immagine;
        // Starts from defaults, so that type, sizes and crops of the previous picture do not carry
        // over to this one.
        immagine_ = Immagine{};
        return true;
    }
    if (w == "shptxt" && (testo || forma)) {
        s.dest = Destinazione::Testo;
        s.chiude = Chiusura::TestoForma;
        // The shape's text gets a container of its own but keeps the enclosing note number, so
        // \chftn in a shape inside a note still finds that note.
        ApriContenitore(nullptr, contenitori_.back().nota);
        return true;
    }
    // Everything below opens only from document text. In a shape, just \pict and \shptxt lead to
    // content.
    if (!testo) return false;
    if (w == "fonttbl") {
        s.dest = Destinazione::TabellaFont;
    } else if (w == "colortbl") {
        s.dest = Destinazione::TabellaColori;
        // A second colour table replaces the first. Colours are referred to by index, so appending
        // would leave the new ones at the wrong numbers.
        colori_.clear();
    } else if (w == "fldinst") {
        s.dest = Destinazione::IstruzioneCampo;
        istruzione_.clear();
    } else if (w == "fldrslt") {
        // The destination stays Testo, so the result is shown as normal text with the link
        // attached. The address comes from the bytes gathered in \fldinst, which must therefore
        // precede \fldrslt.
        s.collegamento = Collegamento(Decodificatore(codificaDocumento_).Decodifica(istruzione_));
    } else if (w == "footnote") {
        // At 10000 notes, any further one is skipped with its text.
        if (note_.size() >= 10000) {
            s.dest = Destinazione::Salta;
            return true;
        }
        note_.emplace_back();
        // Takes over the flag left by \chftn in the text before the note, then clears it, so a
        // later note with a custom mark does not count as numbered.
        note_.back().numerata = prossimaNumerata_;
        prossimaNumerata_ = false;
        s.chiude = Chiusura::Nota;
        // The container receives the note's own block list and its index: the first note is 0, and
        // \chftn inside it reads that number back.
        ApriContenitore(&note_.back().blocchi, static_cast<int>(note_.size()) - 1);
    } else if (w == "shpinst") {
        s.dest = Destinazione::Forma;
    } else if (w == "listtable") {
        s.dest = Destinazione::TabellaElenchi;
    } else if (w == "listoverridetable") {
        s.dest = Destinazione::Sostituzioni;
    } else if (w == "pn") {
        s.dest = Destinazione::Pn;
        s.chiude = Chiusura::Pn;
        // Each \pn group starts from defaults, without settings from the one before.
        pn_ = PnInLettura{};
    } else if (w == "listtext" || w == "pntext") {
        // Only flags the group: its text is still read as text, but as a label that is shown just
        // when the paragraph ends up in no list.
        s.etichetta = true;
    } else if (Tra(w, {"shppict", "field", "result", "object", "shp", "nesttableprops", "upr", "ud"})) {
        // Groups whose text is shown as it stands.
    } else {
        return false;
    }
    (void)stella;
    return true;
}

void Lettore::ParolaTabellaFont(const QByteArray& w, int p) {
    if (w == "f") {
        // The entry being read belongs to the old number, so it has to be finished before
        // fontCorrente_ changes.
        FinisciFont();
        fontCorrente_ = p;
    } else if (w == "fcharset") {
        Font& f = font_[fontCorrente_];
        f.charset = p;
        // Charset 1 only means "default" and says nothing about the encoding, so it does not
        // overwrite one already known: after \cpg1251, \fcharset1 keeps 1251, while \fcharset204
        // sets the encoding anew.
        if (f.codifica == 0 || p != 1) f.codifica = CodificaDaCharset(p);
        // Whether this is a symbol font depends on name and charset together; if the name is
        // already there, the answer must be worked out again.
        if (!f.nome.isEmpty()) f.simboli = TipoFontSimboli(f.nome, p);
    } else if (w == "cpg") {
        // Zero or negative code pages are ignored and leave the encoding from the charset in
        // place.
        if (p > 0) font_[fontCorrente_].codifica = p;
    }
}

// Records the format and measures of the picture being read in immagine_. The words can come in
// any order, and a repeated one replaces the earlier value.
void Lettore::ParolaImmagine(const QByteArray& w, int p) {
    static const struct {
        const char* nome;
        Immagine::Tipo tipo;
    } Tipi[] = {{"pngblip", Immagine::Png},   {"jpegblip", Immagine::Jpeg},
                {"wmetafile", Immagine::Wmf}, {"emfblip", Immagine::Emf},
                {"dibitmap", Immagine::Dib},  {"wbitmap", Immagine::Sconosciuto},
                {"macpict", Immagine::Mac},   {"pmmetafile", Immagine::Sconosciuto}};
    for (const auto& t : Tipi)
        if (w == t.nome) {
            immagine_.tipo = t.tipo;
            return;
        }
    // Sizes cannot be negative, and the upper bound keeps later arithmetic on them within range.
    // Crops and scales below use p itself.
    const int misura = std::clamp(p, 0, 1000000);
    if (w == "picw") immagine_.larghezza = misura;
    if (w == "pich") immagine_.altezza = misura;
    if (w == "picwgoal") immagine_.larghezzaMeta = misura;
    if (w == "pichgoal") immagine_.altezzaMeta = misura;
    static const char* const Tagli[] = {"piccropl", "piccropt", "piccropr", "piccropb"};
    // The index in Tagli is the index in tagli: left, top, right, bottom. Unlike the sizes, crops
    // may be negative; the limit of 31680 twips is 22 inches.
    for (int k = 0; k < 4; ++k)
        if (w == Tagli[k]) immagine_.tagli[k] = std::clamp(p, -31680, 31680);
    if (w == "picscalex") immagine_.scalaX = p;
    if (w == "picscaley") immagine_.scalaY = p;
}

// Handles the note marks. The container on top of the stack tells whether the reader is inside a
// note (nota >= 0) or in the text that refers to one.
bool Lettore::ParolaNota(const QByteArray& w) {
    if (w == "chftn") {
        const int dentro = contenitori_.back().nota;
        if (dentro >= 0) {
            // Inside a note the mark repeats that note's own number. The text stays empty because
            // the number is known only at the end.
            AggiungiPezzo(Pezzo{QString(), FormatoCarattere(), dentro});
        } else {
            // The mark of the note that follows.
            AggiungiPezzo(Pezzo{QString(), FormatoCarattere(), static_cast<int>(note_.size())});
            // The mark above uses note_.size(), the index that the next \footnote will get: with
            // three notes read, both are 3. The flag tells that note that its mark is automatic.
            prossimaNumerata_ = true;
        }
        return true;
    }
    if (w == "ftnalt") {
        const int dentro = contenitori_.back().nota;
        // Turns the note being read into an endnote. Outside a note the word is accepted without
        // effect.
        if (dentro >= 0) note_[dentro].finale = true;
        return true;
    }
    return false;
}

// Settings that hold for the whole document, stored in the reader and not in the group, so closing
// a group does not undo them.
bool Lettore::ParolaDocumento(const QByteArray& w, int p) {
    static const struct {
        const char* nome;
        bool finali;
        Numerazione numerazione;
    } Numerazioni[] = {{"ftnnar", false, Numerazione::Araba},
                       {"ftnnalc", false, Numerazione::LettereMinuscole},
                       {"ftnnauc", false, Numerazione::LettereMaiuscole},
                       {"ftnnrlc", false, Numerazione::RomaniMinuscoli},
                       {"ftnnruc", false, Numerazione::RomaniMaiuscoli},
                       {"ftnnchi", false, Numerazione::Simboli},
                       {"aftnnar", true, Numerazione::Araba},
                       {"aftnnalc", true, Numerazione::LettereMinuscole},
                       {"aftnnauc", true, Numerazione::LettereMaiuscole},
                       {"aftnnrlc", true, Numerazione::RomaniMinuscoli},
                       {"aftnnruc", true, Numerazione::RomaniMaiuscoli},
                       {"aftnnchi", true, Numerazione::Simboli}};
    for (const auto& n : Numerazioni)
        if (w == n.nome) {
            (n.finali ? numerazioneFinali_ : numerazioneNote_) = n.numerazione;
            return true;
        }
    if (w == "ftnstart") {
        inizioNote_ = std::clamp(p, 0, 100000);
    } else if (w == "aftnstart") {
        inizioFinali_ = std::clamp(p, 0, 100000);
    } else if (w == "ansicpg") {
        // A missing or zero code page must not replace the one in use, with which field
        // instructions are decoded.
        if (p > 0) codificaDocumento_ = p;
    } else if (w == "mac") {
        // Code page 10000 is Mac Roman; \pc and \pca below select the DOS code pages 437 and 850.
        codificaDocumento_ = 10000;
    } else if (w == "pc") {
        codificaDocumento_ = 437;
    } else if (w == "pca") {
        codificaDocumento_ = 850;
    } else if (w == "deftab") {
        if (p > 0) {
            // The default option is copied, changed and set back, so its other settings survive.
            QTextOption opzione = documento_.defaultTextOption();
            // 720 twips become 48 pixels. The lower limit of 15 twips keeps the distance at one
            // pixel or more.
            opzione.setTabStopDistance(std::clamp(p, 15, 31680) / TwipPerPixel);
            documento_.setDefaultTextOption(opzione);
        }
    } else if (w == "deff") {
        fontPredefinito_ = p;
    } else {
        return false;
    }
    return true;
}

// Changes the paragraph state of the current group; \par, \page and \sect instead act on the
// paragraph being gathered.
bool Lettore::ParolaParagrafo(const QByteArray& w, bool haParametro, int p) {
    StatoParagrafo& s = g().par;
    // A toggle word is on without a number or with a non-zero one, and off with 0: \intbl turns it
    // on, \intbl0 off.
    const bool acceso = !haParametro || p != 0;
    const auto twip = [&] { return std::clamp(p, -31680, 31680); };
    if (w == "par") {
        FinisciParagrafo();
    } else if (w == "page" || w == "sect") {
        // Page and section breaks only separate paragraphs here. The test avoids an empty
        // paragraph when \par has just closed the last one.
        if (!contenitori_.back().paragrafo.pezzi.empty()) FinisciParagrafo();
    } else if (w == "pard") {
        // Resets everything at once: indents, tab stops, list and table membership all return to
        // their defaults.
        s = StatoParagrafo{};
    } else if (w == "ql") {
        s.allineamento = Qt::AlignLeft;
    } else if (w == "qc") {
        s.allineamento = Qt::AlignHCenter;
    } else if (w == "qr") {
        s.allineamento = Qt::AlignRight;
    } else if (w == "qj" || w == "qd") {
        s.allineamento = Qt::AlignJustify;
    } else if (w == "li" || w == "lin") {
        s.sinistro = twip();
    } else if (w == "ri" || w == "rin") {
        s.destro = twip();
    } else if (w == "fi") {
        s.primaRiga = twip();
    } else if (w == "sb") {
        s.prima = std::max(0, twip());
    } else if (w == "sa") {
        s.dopo = std::max(0, twip());
    } else if (w == "sl") {
        // The sign is kept, because RTF uses a negative value for exact line spacing.
        s.interlinea = twip();
    } else if (w == "slmult") {
        s.interlineaMultipla = acceso;
    } else if (w == "tqr") {
        s.prossimaTabulazione = QTextOption::RightTab;
    } else if (w == "tqc") {
        s.prossimaTabulazione = QTextOption::CenterTab;
    } else if (w == "tqdec") {
        s.prossimaTabulazione = QTextOption::DelimiterTab;
    } else if (w == "tx") {
        // At most 64 tab stops for a paragraph; further ones are ignored.
        if (s.tabulazioni.size() < 64) {
            const QChar delimitatore =
                s.prossimaTabulazione == QTextOption::DelimiterTab ? QChar(u'.') : QChar();
            s.tabulazioni.append(QTextOption::Tab(std::clamp(p, 0, 31680) / TwipPerPixel,
                                                  s.prossimaTabulazione, delimitatore));
        }
        // \tqr, \tqc and \tqdec hold for the next \tx alone, so the type goes back to left even
        // when the stop itself was not stored.
        s.prossimaTabulazione = QTextOption::LeftTab;
    } else if (w == "intbl") {
        s.inTabella = acceso;
    } else if (w == "itap") {
        s.livelloTabella = std::clamp(p, 0, 16);
    } else if (w == "ls") {
        s.ls = p;
    } else if (w == "ilvl") {
        // Levels 0 to 8, matching the nine levels an Elenco can have.
        s.ilvl = std::clamp(p, 0, 8);
    } else {
        return false;
    }
    return true;
}

bool Lettore::ParolaCarattere(const QByteArray& w, bool haParametro, int p) {
    ::Rtf::Carattere& c = g().car;
    // As with paragraphs, \b turns bold on and \b0 turns it off. All the underline variants end up
    // as one plain underline, and \fs without a number means 24 half-points, or 12 points.
    const bool acceso = !haParametro || p != 0;
    if (w == "plain")
        c = ::Rtf::Carattere{};
    else if (w == "b")
        c.grassetto = acceso;
    else if (w == "i")
        c.corsivo = acceso;
    else if (w == "strike" || w == "striked")
        c.barrato = acceso;
    else if (w == "ulnone")
        c.sottolineato = false;
    else if (Tra(w, {"ul", "uld", "uldb", "uldash", "uldashd", "uldashdd", "ulth", "ulw", "ulwave",
                     "uldbwave", "ulhwave", "ulldash", "ulthd", "ulthdash"}))
        c.sottolineato = acceso;
    else if (w == "v")
        c.nascosto = acceso;
    else if (w == "f")
        c.font = std::max(0, p);
    else if (w == "fs")
        c.mezziPunti = haParametro ? std::clamp(p, 2, 3276) : 24;
    else if (w == "cf")
        c.colore = std::max(0, p);
    else if (w == "cb" || w == "highlight" || w == "chcbpat")
        c.sfondo = std::max(0, p);
    else if (w == "super")
        c.posizione = 1;
    else if (w == "sub")
        c.posizione = -1;
    else if (w == "nosupersub")
        c.posizione = 0;
    else
        return false;
    return true;
}

// Extracts the link target from a field instruction; an empty string means there is no link.
// HYPERLINK \l "cap2" gives #cap2: the \l switch adds the hash sign, and the quoted part follows
// it.
QString Lettore::Collegamento(const QString& istruzione) {
    QString resto = istruzione.trimmed();
    if (!resto.startsWith(QLatin1String("HYPERLINK"), Qt::CaseInsensitive)) return {};
    resto = resto.mid(9).trimmed();
    QString ancora;
    if (resto.startsWith(QLatin1String("\\l"))) {
        ancora = QStringLiteral("#");
        resto = resto.mid(2).trimmed();
    }
    QString indirizzo;
    if (resto.startsWith(u'"')) {
        const qsizetype fine = resto.indexOf(u'"', 1);
        // Without a closing quote the length is -1, and mid() takes the rest of the string.
        indirizzo = resto.mid(1, fine < 0 ? -1 : fine - 1);
    } else {
        // An unquoted address ends at the first space, which leaves out any switches after it.
        indirizzo = resto.section(u' ', 0, 0);
    }
    // A lone \l without a target gives no link, not a bare hash sign.
    return indirizzo.isEmpty() ? QString() : ancora + indirizzo;
}

} // namespace Rtf
