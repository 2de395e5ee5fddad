/*
 * Turns the bytes of an RTF file into formatted text, links and pictures in a QTextDocument, in
 * one forward pass. Braces push and pop a stack of groups that carry formatting and destination;
 * control words change the innermost group. Text collects first as undecoded bytes, then as
 * decoded characters, and is inserted with the formatting of that group, so it has to be flushed
 * before the formatting or the group changes. Font, colour, picture and field data go to buffers
 * of their own. The entry points clear the target document first, so a failed load leaves it
 * empty.
 */
#include "platform/rtf/LettoreRtf.h"

#include "platform/text/CodePagina.h"

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <QUrl>
#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

namespace Rtf {

namespace {

// Deeper groups than this share the innermost state, so that a damaged file cannot make the
// reader allocate without bound.
constexpr int ProfonditaMassima = 512;
// Hex digits kept for one picture (16 MiB of image data).
constexpr qsizetype MassimoEsadecimali = qsizetype(32) * 1024 * 1024;
// Numbers larger than this in a control word are cut to it.
constexpr qint64 NumeroMassimo = 2147483647LL;
// Twips per pixel of the 96 dpi layout of the document.
constexpr double TwipPerPixel = 15.0;

// Where the bytes of a group go: Parola sets it when a control word opens a destination,
// AggiungiByte chooses by it, and nested groups inherit it.
enum class Destinazione { Testo, Salta, TabellaFont, TabellaColori, Immagine, IstruzioneCampo };

// Character formatting. \plain assigns a default-constructed value, so the initial values here are
// also what that word restores; 24 half points are 12 pt.
struct Carattere {
    int font = -1; // -1: the document's default font
    int mezziPunti = 24;
    bool grassetto = false;
    bool corsivo = false;
    bool sottolineato = false;
    bool barrato = false;
    bool nascosto = false;
    int colore = 0; // index in the colour table; 0 is the automatic colour
    int sfondo = 0;
    int posizione = 0; // 1 superscript, -1 subscript
};

// Paragraph formatting. \pard puts back these initial values, tab stops included; \par does not,
// so a new paragraph goes on with the settings of the one before.
struct Paragrafo {
    Qt::Alignment allineamento = Qt::AlignLeft;
    int sinistro = 0, destro = 0, primaRiga = 0, prima = 0, dopo = 0; // twips
    // 0 leaves the line height unset, a positive value is a minimum or, with interlineaMultipla, a
    // multiple in 240ths, and a negative one an exact height.
    int interlinea = 0;
    bool interlineaMultipla = false;
    QList<QTextOption::Tab> tabulazioni; // positions in pixels from the paragraph's left edge
    QTextOption::TabType prossimaTabulazione = QTextOption::LeftTab;
};

// State that lasts from an opening brace to its closing one. ApriGruppo copies the enclosing group
// whole, so a field added here is inherited by nested groups unless it is cleared there, as
// apreImmagine is.
struct Gruppo {
    Carattere car;
    Paragrafo par;
    Destinazione dest = Destinazione::Testo;
    int uc = 1;
    QString collegamento;
    bool apreImmagine = false; // the group whose \pict opened the picture
};

struct Font {
    QString nome;
    int codifica = 0; // 0: the document's code page
};

// The picture being read. Hex digits and \bin data are kept apart; a type left at Altro makes
// FinisciImmagine drop the picture.
struct Immagine {
    enum Tipo { Altro, Png, Jpeg } tipo = Altro;
    QByteArray esadecimali;
    QByteArray binari;
    int larghezzaMeta = 0, altezzaMeta = 0; // twips
    int scalaX = 100, scalaY = 100;
};

// Code page for an \fcharset number: 204 gives 1251. The result 0 makes CodificaCorrente fall back
// to the document's code page.
int CodificaDaCharset(int charset) {
    switch (charset) {
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    default:
        return 0; // ANSI, default and symbol fonts use the document's code page
    }
}

// Reader for a single document: nothing resets its state, so each reading needs a new object. It
// holds references to the data and the document, and both have to outlive it.
class Lettore {
public:
    Lettore(const QByteArray& dati, QTextDocument& documento)
        : d_(dati), documento_(documento), cursore_(&documento) {}

    void Leggi();

private:
    // Input.
    void ParolaDiControllo();
    void SimboloDiControllo(char c);
    void Parola(const QByteArray& nome, bool haParametro, int parametro);
    void TestoGrezzo(char c);
    void ApriGruppo();
    void ChiudiGruppo();

    // Text of the document.
    void AggiungiByte(char c);
    void AggiungiCarattere(QChar c);
    void DecodificaByte();
    void Scrivi();
    void FinisciParagrafo();
    QTextCharFormat FormatoCarattere() const;
    QTextBlockFormat FormatoParagrafo() const;
    CodePagina::Decodificatore& Decodificatore(int codifica);
    int CodificaCorrente() const;

    void FinisciImmagine();
    void FinisciFont();
    static QString Collegamento(const QString& istruzione);

    // The innermost open group. The stack must not be empty here: LeggiRtf accepts only data that
    // begins with an opening brace, and ChiudiGruppo leaves the outermost group in place.
    Gruppo& g() { return pila_.back(); }
    const Gruppo& g() const { return pila_.back(); }

    const QByteArray& d_;
    qsizetype i_ = 0;
    bool finito_ = false;
    QTextDocument& documento_;
    // Stays at the end of the text: the document is empty at the start, and each insertion moves
    // the cursor past what it added.
    QTextCursor cursore_;

    std::vector<Gruppo> pila_;
    int eccesso_ = 0; // groups opened beyond ProfonditaMassima
    // Set by \* for the next control word that reaches Parola; a brace clears it.
    bool asterisco_ = false;
    int daSaltare_ = 0; // fallback characters still to skip after \u

    int codificaDocumento_ = 1252;
    int fontPredefinito_ = 0;
    std::map<int, Font> font_;
    int fontCorrente_ = 0;
    QByteArray nomeFont_;
    std::vector<QColor> colori_;
    // -1 means not given since the last semicolon of the colour table.
    int rosso_ = -1, verde_ = -1, blu_ = -1;
    Immagine immagine_;
    int immagini_ = 0;
    // Kept after the \fldinst group closes, because the \fldrslt group that follows takes its link
    // from it.
    QByteArray istruzione_;

    // Text bytes not decoded yet. They wait because one character may take several bytes, each
    // written as its own \'hh.
    QByteArray byte_;
    // Decoded text not yet inserted, all of it under one formatting.
    QString testo_;
    std::map<int, CodePagina::Decodificatore> decodificatori_;
};

// Chooses a handler by the next byte, with i_ already moved past that byte. The loop ends at the
// closing brace of the outermost group or at the end of the data; the final Scrivi still writes
// the pending text of a file that breaks off early.
void Lettore::Leggi() {
    const qsizetype n = d_.size();
    while (i_ < n && !finito_) {
        const char c = d_[i_];
        switch (c) {
        case '{':
            ++i_;
            ApriGruppo();
            break;
        case '}':
            ++i_;
            ChiudiGruppo();
            break;
        case '\\':
            ++i_;
            if (i_ >= n) break;
            if (std::isalpha(static_cast<unsigned char>(d_[i_])))
                ParolaDiControllo();
            else
                SimboloDiControllo(d_[i_++]);
            break;
        // Line breaks in the source only wrap it; paragraphs end with \par.
        case '\r':
        case '\n':
        case '\0':
            ++i_;
            break;
        default:
            ++i_;
            TestoGrezzo(c);
            break;
        }
    }
    Scrivi();
    cursore_.setBlockFormat(FormatoParagrafo());
    // The last paragraph mark ends the document: no empty paragraph after it.
    QTextBlock ultimo = documento_.lastBlock();
    // An empty block has length 1, its separator. A\par B\par gives three blocks with the last one
    // empty; deleting the character before it leaves two.
    if (ultimo.length() <= 1 && documento_.blockCount() > 1) {
        QTextCursor c(&documento_);
        c.movePosition(QTextCursor::End);
        c.deletePreviousChar();
    }
}

void Lettore::ApriGruppo() {
    Scrivi();
    daSaltare_ = 0;
    asterisco_ = false;
    if (pila_.empty()) {
        pila_.emplace_back();
        return;
    }
    // Past the limit only a counter grows. Formatting in these groups acts on the innermost stored
    // one, and ChiudiGruppo lowers the counter before it pops anything, so the braces still pair
    // up.
    if (static_cast<int>(pila_.size()) >= ProfonditaMassima) {
        ++eccesso_;
        return;
    }
    Gruppo nuovo = g();
    nuovo.apreImmagine = false;
    pila_.push_back(std::move(nuovo));
}

// Writes the pending text first, while the group's own formatting is still on top of the stack,
// then finishes the font or picture the group was collecting, and only then returns to the
// enclosing state.
void Lettore::ChiudiGruppo() {
    Scrivi();
    daSaltare_ = 0;
    asterisco_ = false;
    if (eccesso_ > 0) {
        --eccesso_;
        return;
    }
    if (pila_.empty()) return;
    // Catches a last font name without a semicolon; after a semicolon the buffer is empty and the
    // call does nothing.
    if (g().dest == Destinazione::TabellaFont) FinisciFont();
    if (g().apreImmagine) FinisciImmagine();
    // The formatting at the end of the document's last paragraph is the one inside the group.
    if (pila_.size() == 1) {
        cursore_.setBlockFormat(FormatoParagrafo());
        // The outermost group is not popped, since Leggi still takes the paragraph format from it
        // after the loop.
        finito_ = true; // what follows the document's closing brace is not part of it
        return;
    }
    pila_.pop_back();
}

// Reads a name, an optional signed number and one delimiting space. In \fs24 followed by a space
// and x, the name is fs, the number 24, and x is the next text; a second space would be text too.
void Lettore::ParolaDiControllo() {
    const qsizetype n = d_.size();
    const qsizetype inizio = i_;
    while (i_ < n && std::isalpha(static_cast<unsigned char>(d_[i_])))
        ++i_;
    // Only 32 letters are kept, but the whole run is consumed, so the rest of a long name does not
    // turn into text.
    const QByteArray nome = d_.mid(inizio, std::min<qsizetype>(i_ - inizio, 32));
    bool haParametro = false;
    bool negativo = false;
    qint64 valore = 0;
    // A minus sign belongs to the number only when a digit follows; otherwise it stays in the data
    // as text.
    if (i_ < n && d_[i_] == '-' && i_ + 1 < n && std::isdigit(static_cast<unsigned char>(d_[i_ + 1]))) {
        negativo = true;
        ++i_;
    }
    while (i_ < n && std::isdigit(static_cast<unsigned char>(d_[i_]))) {
        haParametro = true;
        // Cut at every digit, so the 64-bit product cannot overflow and the value fits an int with
        // either sign.
        valore = std::min(valore * 10 + (d_[i_] - '0'), NumeroMassimo);
        ++i_;
    }
    if (i_ < n && d_[i_] == ' ') ++i_;
    const int parametro = static_cast<int>(negativo ? -valore : valore);
    if (pila_.empty()) return; // control words before the first group are not part of a document

    // Tested before the fallback count, because the data has to be stepped over in any state: a
    // brace inside it would upset the groups. The length is held between 0 and the bytes that
    // remain.
    if (nome == "bin") {
        // Binary data: taken as it stands, never parsed.
        const qsizetype lunghezza = std::clamp<qint64>(parametro, 0, d_.size() - i_);
        if (g().dest == Destinazione::Immagine && immagine_.binari.size() < MassimoEsadecimali)
            immagine_.binari += d_.mid(i_, lunghezza);
        i_ += lunghezza;
        return;
    }
    if (daSaltare_ > 0) {
        --daSaltare_;
        return;
    }
    Parola(nome, haParametro, parametro);
}

void Lettore::SimboloDiControllo(char c) {
    if (pila_.empty()) return;
    if (c == '\'') {
        // \'hh: a byte in the code page of the document or of the current font.
        const qsizetype n = d_.size();
        // \'e9 gives 14 * 16 + 9 = 233. A single hex digit is taken as the whole value; with none
        // the symbol is dropped.
        int valore = 0, cifre = 0;
        while (cifre < 2 && i_ < n && std::isxdigit(static_cast<unsigned char>(d_[i_]))) {
            const char h = d_[i_++];
            valore = valore * 16 +
                     (std::isdigit(static_cast<unsigned char>(h)) ? h - '0' : (std::tolower(h) - 'a' + 10));
            ++cifre;
        }
        if (cifre == 0) return;
        // Checked after the digits are consumed, so a skipped \'hh counts as one character and its
        // digits do not show up as text.
        if (daSaltare_ > 0) {
            --daSaltare_;
            return;
        }
        AggiungiByte(static_cast<char>(valore));
        return;
    }
    // Returns before the fallback count: the star is a mark on the next word, not a character.
    if (c == '*') {
        asterisco_ = true;
        return;
    }
    if (daSaltare_ > 0) {
        --daSaltare_;
        return;
    }
    switch (c) {
    // Escaped symbols take the path of plain bytes, so they also reach a field instruction, where
    // the backslash introduces switches.
    case '\\':
    case '{':
    case '}':
        AggiungiByte(c);
        break;
    case '~':
        AggiungiCarattere(QChar(0x00A0));
        break;
    case '-':
        AggiungiCarattere(QChar(0x00AD));
        break;
    case '_':
        AggiungiCarattere(QChar(0x2011));
        break;
    // A backslash at the end of a source line means the same as \par.
    case '\n':
    case '\r':
        Parola(QByteArrayLiteral("par"), false, 0);
        break;
    case '\t':
        AggiungiCarattere(u'\t');
        break;
    default:
        break;
    }
}

void Lettore::TestoGrezzo(char c) {
    if (daSaltare_ > 0) {
        --daSaltare_;
        return;
    }
    if (c == '\t') {
        AggiungiCarattere(u'\t');
        return;
    }
    AggiungiByte(c);
}

void Lettore::AggiungiByte(char c) {
    switch (g().dest) {
    case Destinazione::Testo:
        byte_ += c;
        break;
    case Destinazione::TabellaFont:
        // The semicolon ends one font name; the next may follow in the same group or in another.
        if (c == ';')
            FinisciFont();
        else
            nomeFont_ += c;
        break;
    case Destinazione::TabellaColori:
        if (c == ';') {
            // Each semicolon adds one entry, so that positions match the numbers in \cf and \cb. A
            // semicolon with no components before it adds an invalid colour; after \red255 alone,
            // the clamp turns the two missing -1 into 0.
            if (rosso_ < 0 && verde_ < 0 && blu_ < 0)
                colori_.emplace_back(); // the automatic colour
            else
                colori_.emplace_back(std::clamp(rosso_, 0, 255), std::clamp(verde_, 0, 255),
                                     std::clamp(blu_, 0, 255));
            rosso_ = verde_ = blu_ = -1;
        }
        break;
    case Destinazione::Immagine:
        // Line breaks and spaces between the digits are dropped here, as are digits past the
        // limit.
        if (std::isxdigit(static_cast<unsigned char>(c)) && immagine_.esadecimali.size() < MassimoEsadecimali)
            immagine_.esadecimali += c;
        break;
    case Destinazione::IstruzioneCampo:
        if (istruzione_.size() < 4096) istruzione_ += c;
        break;
    case Destinazione::Salta:
        break;
    }
}

// Adds a character that is already Unicode. The bytes waiting before it are decoded first, or it
// would overtake them; outside the document's text it is dropped.
void Lettore::AggiungiCarattere(QChar c) {
    if (g().dest == Destinazione::Testo) {
        DecodificaByte();
        testo_ += c;
    }
}

// The font's own code page comes first; a font with 0, or one missing from the table, uses the
// document's.
int Lettore::CodificaCorrente() const {
    const int f = g().car.font < 0 ? fontPredefinito_ : g().car.font;
    const auto it = font_.find(f);
    if (it != font_.end() && it->second.codifica != 0) return it->second.codifica;
    return codificaDocumento_;
}

// One decoder for each code page, built on first use. The reference stays valid when others are
// added, as std::map does not move its entries.
CodePagina::Decodificatore& Lettore::Decodificatore(int codifica) {
    auto it = decodificatori_.find(codifica);
    if (it != decodificatori_.end()) return it->second;
    return decodificatori_.emplace(codifica, CodePagina::Decodificatore(codifica)).first->second;
}

// Decodes the waiting bytes together, using the code page of the current font. It therefore has to
// run before \f changes the font, which the Scrivi call in Parola ensures.
void Lettore::DecodificaByte() {
    if (byte_.isEmpty()) return;
    testo_ += Decodificatore(CodificaCorrente()).Decodifica(byte_);
    byte_.clear();
}

QTextCharFormat Lettore::FormatoCarattere() const {
    const Carattere& c = g().car;
    QTextCharFormat f;
    const auto it = font_.find(c.font < 0 ? fontPredefinito_ : c.font);
    if (it != font_.end() && !it->second.nome.isEmpty()) f.setFontFamilies({it->second.nome});
    f.setFontPointSize(c.mezziPunti / 2.0);
    f.setFontWeight(c.grassetto ? QFont::Bold : QFont::Normal);
    f.setFontItalic(c.corsivo);
    f.setFontUnderline(c.sottolineato);
    f.setFontStrikeOut(c.barrato);
    // Index 0, an index past the table and an automatic entry all leave the colour unset.
    if (c.colore > 0 && c.colore < static_cast<int>(colori_.size()) && colori_[c.colore].isValid())
        f.setForeground(colori_[c.colore]);
    if (c.sfondo > 0 && c.sfondo < static_cast<int>(colori_.size()) && colori_[c.sfondo].isValid())
        f.setBackground(colori_[c.sfondo]);
    if (c.posizione > 0) f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    if (c.posizione < 0) f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    if (!g().collegamento.isEmpty()) {
        f.setAnchor(true);
        f.setAnchorHref(g().collegamento);
    }
    return f;
}

// Converts the twips of the innermost group to pixels: 720 / 15 = 48. The stack is still empty if
// no group was ever opened, and then the format is the default one.
QTextBlockFormat Lettore::FormatoParagrafo() const {
    QTextBlockFormat f;
    if (pila_.empty()) return f;
    const Paragrafo& p = g().par;
    f.setAlignment(p.allineamento);
    f.setLeftMargin(p.sinistro / TwipPerPixel);
    f.setRightMargin(p.destro / TwipPerPixel);
    f.setTextIndent(p.primaRiga / TwipPerPixel);
    f.setTopMargin(p.prima / TwipPerPixel);
    f.setBottomMargin(p.dopo / TwipPerPixel);
    if (!p.tabulazioni.isEmpty()) f.setTabPositions(p.tabulazioni);
    if (p.interlinea != 0) {
        // \sl360 with \slmult1 gives 360 * 100 / 240 = 150 percent, \sl300 alone at least 300 / 15
        // = 20 pixels, and \sl-300 exactly 20 pixels with or without \slmult.
        if (p.interlineaMultipla && p.interlinea > 0)
            f.setLineHeight(p.interlinea * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
        else if (p.interlinea > 0)
            f.setLineHeight(p.interlinea / TwipPerPixel, QTextBlockFormat::MinimumHeight);
        else
            f.setLineHeight(-p.interlinea / TwipPerPixel, QTextBlockFormat::FixedHeight);
    }
    return f;
}

// Inserts the pending text with the formatting in force now, so it has to be called before that
// formatting changes. Hidden text is discarded at this point; with nothing pending the document is
// not touched.
void Lettore::Scrivi() {
    if (pila_.empty()) return;
    DecodificaByte();
    if (testo_.isEmpty()) return;
    if (!g().car.nascosto) {
        cursore_.setBlockFormat(FormatoParagrafo());
        cursore_.insertText(testo_, FormatoCarattere());
    }
    testo_.clear();
}

// The paragraph that ends takes the formatting in force at its mark, even if its text was written
// under another; the new block starts with the same one.
void Lettore::FinisciParagrafo() {
    Scrivi();
    cursore_.setBlockFormat(FormatoParagrafo());
    cursore_.insertBlock(FormatoParagrafo(), FormatoCarattere());
}

// Closes a font entry at the semicolon, at the next \f or at the end of a group, whichever comes
// first; the later calls find an empty buffer and do nothing. The first name given to a number is
// kept.
void Lettore::FinisciFont() {
    QString nome = Decodificatore(codificaDocumento_).Decodifica(nomeFont_).trimmed();
    nomeFont_.clear();
    if (nome.isEmpty()) return;
    Font& f = font_[fontCorrente_];
    if (f.nome.isEmpty()) f.nome = nome;
}

// Link target of a field instruction, empty when it is not a HYPERLINK. HYPERLINK \l "cap2" loses
// 9 characters, then the \l becomes #, and the quoted part gives #cap2. Without a closing quote
// the rest of the string is taken, without any quotes the first word.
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
        indirizzo = resto.mid(1, fine < 0 ? -1 : fine - 1);
    } else {
        indirizzo = resto.section(u' ', 0, 0);
    }
    return indirizzo.isEmpty() ? QString() : ancora + indirizzo;
}

// Decodes and inserts the collected picture when the group that held \pict closes. Data from \bin
// is preferred, and the hex digits are used only without it.
void Lettore::FinisciImmagine() {
    QByteArray dati = immagine_.binari;
    if (dati.isEmpty()) {
        QByteArray esa = immagine_.esadecimali;
        // A lone last digit is half a byte and is dropped, so that the others keep their pairs.
        if (esa.size() % 2) esa.chop(1);
        dati = QByteArray::fromHex(esa);
    }
    const Immagine::Tipo tipo = immagine_.tipo;
    const Immagine im = immagine_;
    // Emptied ahead of the early returns, so that a dropped picture does not keep its data in the
    // reader.
    immagine_ = Immagine{};
    if (tipo == Immagine::Altro || dati.isEmpty()) return;
    QImage img;
    if (!img.loadFromData(dati, tipo == Immagine::Png ? "PNG" : "JPEG") || img.isNull()) return;
    // A goal width of 1440 twips is 96 pixels, and at a scale of 50 percent 48. Without a goal the
    // image's own size is the base; the result stays between 1 and 4000 pixels.
    double larghezza = im.larghezzaMeta > 0 ? im.larghezzaMeta / TwipPerPixel : img.width();
    double altezza = im.altezzaMeta > 0 ? im.altezzaMeta / TwipPerPixel : img.height();
    larghezza = std::clamp(larghezza * std::clamp(im.scalaX, 1, 1000) / 100.0, 1.0, 4000.0);
    altezza = std::clamp(altezza * std::clamp(im.scalaY, 1, 1000) / 100.0, 1.0, 4000.0);
    // The counter gives each picture its own name, which ties the inserted image format to the
    // stored resource.
    const QUrl nome(QStringLiteral("rtf-immagine-%1").arg(++immagini_));
    documento_.addResource(QTextDocument::ImageResource, nome, img);
    QTextImageFormat formato;
    formato.setName(nome.toString());
    formato.setWidth(larghezza);
    formato.setHeight(altezza);
    cursore_.setBlockFormat(FormatoParagrafo());
    cursore_.insertImage(formato);
}

void Lettore::Parola(const QByteArray& w, bool haParametro, int p) {
    const bool stella = asterisco_;
    asterisco_ = false;
    Gruppo& s = g();
    // A switch without a number is on: \b and \b1 turn bold on, \b0 turns it off.
    const bool acceso = !haParametro || p != 0;

    // Characters, valid in the document's text.
    struct Speciale {
        const char* nome;
        char16_t carattere;
    };
    static const Speciale Speciali[] = {{"tab", u'\t'},      {"line", 0x2028},      {"emdash", 0x2014},
                                        {"endash", 0x2013},  {"bullet", 0x2022},    {"lquote", 0x2018},
                                        {"rquote", 0x2019},  {"ldblquote", 0x201C}, {"rdblquote", 0x201D},
                                        {"emspace", 0x2003}, {"enspace", 0x2002},   {"qmspace", 0x2005},
                                        {"zwj", 0x200D},     {"zwnj", 0x200C},      {"ltrmark", 0x200E},
                                        {"rtlmark", 0x200F}, {"cell", u'\t'},       {"nestcell", u'\t'}};
    // \cell becomes a tab and \row ends a paragraph, so a table row reads as one line of tabbed
    // cells.
    for (const Speciale& sp : Speciali)
        if (w == sp.nome) {
            AggiungiCarattere(QChar(sp.carattere));
            return;
        }
    if (w == "u") {
        if (haParametro) {
            const int codice = p < 0 ? p + 65536 : p;
            if (codice > 0 && codice <= 0xFFFF) AggiungiCarattere(QChar(static_cast<char16_t>(codice)));
        }
        // Set even when the code was dropped, because the fallback characters follow all the same.
        daSaltare_ = s.uc;
        return;
    }
    if (w == "uc") {
        s.uc = std::clamp(p, 0, 16);
        return;
    }

    // The words below may change formatting, code page or destination, so the text read so far is
    // written under the old state first.
    Scrivi();

    // Destinations.
    if (s.dest == Destinazione::Salta) return;
    // Destinations whose content is not shown. \nonshppict is one of them because it repeats, for
    // older readers, the picture that \shppict holds.
    static const char* const Salta[] = {"stylesheet",
                                        "info",
                                        "header",
                                        "headerl",
                                        "headerr",
                                        "headerf",
                                        "footer",
                                        "footerl",
                                        "footerr",
                                        "footerf",
                                        "footnote",
                                        "nonshppict",
                                        "objdata",
                                        "objclass",
                                        "xe",
                                        "tc",
                                        "txe",
                                        "rxe",
                                        "pn",
                                        "annotation",
                                        "atnid",
                                        "atnauthor",
                                        "author",
                                        "operator",
                                        "title",
                                        "subject",
                                        "keywords",
                                        "comment",
                                        "doccomm",
                                        "company",
                                        "creatim",
                                        "revtim",
                                        "printim",
                                        "buptim",
                                        "template",
                                        "filetbl",
                                        "revtbl",
                                        "listtable",
                                        "listoverridetable",
                                        "rsidtbl",
                                        "generator",
                                        "themedata",
                                        "colorschememapping",
                                        "latentstyles",
                                        "datastore",
                                        "pgdsctbl",
                                        "ftnsep",
                                        "ftnsepc",
                                        "aftnsep",
                                        "aftnsepc",
                                        "shpinst",
                                        "do",
                                        "bkmkstart",
                                        "bkmkend",
                                        "falt",
                                        "panose",
                                        "fontemb",
                                        "fontfile",
                                        "userprops",
                                        "docvar",
                                        "xmlnstbl",
                                        "mmathPr"};
    // Tried inside tables and pictures too, not just in text: \falt sits within the font table,
    // and its name must not mix with the font's.
    for (const char* nome : Salta)
        if (w == nome) {
            s.dest = Destinazione::Salta;
            return;
        }
    if (s.dest == Destinazione::Testo) {
        if (w == "fonttbl") {
            s.dest = Destinazione::TabellaFont;
            return;
        }
        if (w == "colortbl") {
            s.dest = Destinazione::TabellaColori;
            colori_.clear();
            return;
        }
        if (w == "pict") {
            s.dest = Destinazione::Immagine;
            s.apreImmagine = true;
            immagine_ = Immagine{};
            return;
        }
        // Normally written with \* in front; the known words are tested before the star, or the
        // instruction would be skipped as an unknown destination.
        if (w == "fldinst") {
            s.dest = Destinazione::IstruzioneCampo;
            istruzione_.clear();
            return;
        }
        if (w == "fldrslt") {
            // The link is inherited by the groups inside the result and ends with its closing
            // brace. An instruction of another kind gives an empty string and so no link.
            s.collegamento = Collegamento(Decodificatore(codificaDocumento_).Decodifica(istruzione_));
            return;
        }
        // Groups whose text is shown as it stands.
        if (w == "shppict" || w == "field" || w == "listtext" || w == "pntext" || w == "result" ||
            w == "object")
            return;
    }
    if (stella) {
        // An ignorable destination that this reader does not know.
        s.dest = Destinazione::Salta;
        return;
    }

    // The font table.
    if (s.dest == Destinazione::TabellaFont) {
        if (w == "f") {
            // Done before the number changes, or a name without a semicolon would be filed under
            // the next font.
            FinisciFont();
            fontCorrente_ = p;
        } else if (w == "fcharset") {
            font_[fontCorrente_].codifica = CodificaDaCharset(p);
        } else if (w == "cpg") {
            // Replaces the code page that an earlier \fcharset chose for the same font.
            if (p > 0) font_[fontCorrente_].codifica = p;
        }
        return;
    }
    if (s.dest == Destinazione::TabellaColori) {
        if (w == "red") rosso_ = p;
        if (w == "green") verde_ = p;
        if (w == "blue") blu_ = p;
        return;
    }
    if (s.dest == Destinazione::Immagine) {
        if (w == "pngblip") immagine_.tipo = Immagine::Png;
        if (w == "jpegblip") immagine_.tipo = Immagine::Jpeg;
        if (w == "emfblip" || w == "wmetafile" || w == "macpict" || w == "dibitmap" || w == "wbitmap")
            immagine_.tipo = Immagine::Altro;
        if (w == "picwgoal") immagine_.larghezzaMeta = std::clamp(p, 0, 1000000);
        if (w == "pichgoal") immagine_.altezzaMeta = std::clamp(p, 0, 1000000);
        if (w == "picscalex") immagine_.scalaX = p;
        if (w == "picscaley") immagine_.scalaY = p;
        return;
    }
    if (s.dest != Destinazione::Testo) return;

    // The document.
    if (w == "ansicpg") {
        if (p > 0) codificaDocumento_ = p;
        return;
    }
    if (w == "mac") codificaDocumento_ = 10000;
    if (w == "pc") codificaDocumento_ = 437;
    if (w == "pca") codificaDocumento_ = 850;
    if (w == "deftab") {
        if (p > 0) {
            QTextOption opzione = documento_.defaultTextOption();
            // With at least 15 twips the distance cannot fall below one pixel.
            opzione.setTabStopDistance(std::clamp(p, 15, 31680) / TwipPerPixel);
            documento_.setDefaultTextOption(opzione);
        }
        return;
    }
    if (w == "deff") {
        fontPredefinito_ = p;
        return;
    }

    // Paragraphs.
    if (w == "par" || w == "page" || w == "sect" || w == "row") {
        // Page breaks, section breaks and table rows leave nothing but the end of a paragraph.
        FinisciParagrafo();
        return;
    }
    // Limits a length to 31680 / 15 = 2112 pixels in either direction.
    const auto twip = [&] { return std::clamp(p, -31680, 31680); };
    // The words from here on change only the innermost group, so its closing brace undoes them; a
    // word without a match is ignored.
    if (w == "pard")
        s.par = Paragrafo{};
    else if (w == "ql")
        s.par.allineamento = Qt::AlignLeft;
    else if (w == "qc")
        s.par.allineamento = Qt::AlignHCenter;
    else if (w == "qr")
        s.par.allineamento = Qt::AlignRight;
    else if (w == "qj" || w == "qd")
        s.par.allineamento = Qt::AlignJustify;
    else if (w == "li" || w == "lin")
        s.par.sinistro = twip();
    else if (w == "ri" || w == "rin")
        s.par.destro = twip();
    else if (w == "fi")
        s.par.primaRiga = twip();
    else if (w == "sb")
        s.par.prima = std::max(0, twip());
    else if (w == "sa")
        s.par.dopo = std::max(0, twip());
    else if (w == "sl")
        s.par.interlinea = twip();
    else if (w == "slmult")
        s.par.interlineaMultipla = acceso;
    else if (w == "tqr")
        s.par.prossimaTabulazione = QTextOption::RightTab;
    else if (w == "tqc")
        s.par.prossimaTabulazione = QTextOption::CenterTab;
    else if (w == "tqdec")
        s.par.prossimaTabulazione = QTextOption::DelimiterTab;
    else if (w == "tx") {
        // \tqr before \tx1440 makes a right tab at 96 pixels. The kind holds for one stop and then
        // returns to left, even when the list is full; a decimal tab aligns on the point.
        if (s.par.tabulazioni.size() < 64) {
            const QChar delimitatore =
                s.par.prossimaTabulazione == QTextOption::DelimiterTab ? QChar(u'.') : QChar();
            s.par.tabulazioni.append(QTextOption::Tab(std::clamp(p, 0, 31680) / TwipPerPixel,
                                                      s.par.prossimaTabulazione, delimitatore));
        }
        s.par.prossimaTabulazione = QTextOption::LeftTab;
    }

    // Characters.
    else if (w == "plain")
        s.car = Carattere{};
    else if (w == "b")
        s.car.grassetto = acceso;
    else if (w == "i")
        s.car.corsivo = acceso;
    else if (w == "strike" || w == "striked")
        s.car.barrato = acceso;
    else if (w == "ulnone")
        s.car.sottolineato = false;
    else if (w == "ul" || w == "uld" || w == "uldb" || w == "uldash" || w == "uldashd" || w == "uldashdd" ||
             w == "ulth" || w == "ulw" || w == "ulwave" || w == "uldbwave" || w == "ulhwave" ||
             w == "ulldash" || w == "ulthd" || w == "ulthdash")
        s.car.sottolineato = acceso;
    else if (w == "v")
        s.car.nascosto = acceso;
    else if (w == "f")
        s.car.font = std::max(0, p);
    else if (w == "fs")
        s.car.mezziPunti = haParametro ? std::clamp(p, 2, 3276) : 24;
    else if (w == "cf")
        s.car.colore = std::max(0, p);
    else if (w == "cb" || w == "highlight" || w == "chcbpat")
        s.car.sfondo = std::max(0, p);
    else if (w == "super")
        s.car.posizione = 1;
    else if (w == "sub")
        s.car.posizione = -1;
    else if (w == "nosupersub")
        s.car.posizione = 0;
}

} // namespace

// Returns false, with the document left empty, unless {\rtf comes first after an optional UTF-8
// byte order mark and white space. Past that check the result is true, even if the data breaks off
// early.
bool LeggiRtf(const QByteArray& dati, QTextDocument& documento) {
    documento.clear();
    qsizetype inizio = 0;
    if (dati.startsWith("\xEF\xBB\xBF")) inizio = 3;
    while (inizio < dati.size() && std::isspace(static_cast<unsigned char>(dati[inizio])))
        ++inizio;
    if (dati.mid(inizio, 5) != "{\\rtf") return false;
    // Tab stops every half inch unless the document says otherwise.
    QTextOption opzione = documento.defaultTextOption();
    opzione.setTabStopDistance(720 / TwipPerPixel);
    documento.setDefaultTextOption(opzione);
    // Kept in a variable because the reader stores only a reference to it.
    const QByteArray corpo = dati.mid(inizio);
    Lettore lettore(corpo, documento);
    lettore.Leggi();
    return true;
}

// A missing path and a folder give Mancante; a file that cannot be opened or read, or is not RTF,
// gives Illeggibile.
Esito CaricaFileRtf(const QString& percorso, QTextDocument& documento) {
    documento.clear();
    const QFileInfo info(percorso);
    if (!info.exists() || info.isDir()) return Esito::Mancante;
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly)) return Esito::Illeggibile;
    const QByteArray dati = file.readAll();
    // readAll returns whatever it got before a failure, so only the error state tells a partial
    // read from a whole one.
    if (file.error() != QFileDevice::NoError) return Esito::Illeggibile;
    return LeggiRtf(dati, documento) ? Esito::Caricato : Esito::Illeggibile;
}

// Replaces the whole content with one centred paragraph, so a message can stand where the text
// would have been.
void MostraAvviso(QTextDocument& documento, const QString& testo) {
    documento.clear();
    QTextCursor c(&documento);
    QTextBlockFormat b;
    b.setAlignment(Qt::AlignHCenter);
    b.setTopMargin(40);
    c.setBlockFormat(b);
    QTextCharFormat f;
    f.setFontFamilies({QStringLiteral("Arial")});
    f.setFontPointSize(16);
    c.insertText(testo, f);
}

} // namespace Rtf
