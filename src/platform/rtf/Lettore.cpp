/*
 * Reads RTF in one pass and gathers paragraphs and tables in memory; the QTextDocument's text is
 * written only at the end. Each brace pushes or pops a copy of the formatting state, and the
 * destination of the top group decides where a character goes. Document text passes from raw bytes
 * in byte_ to decoded characters in testo_, then to runs in the paragraph of the innermost
 * container. Both buffers are interpreted with the state on top of the stack, so they must be
 * flushed before that state changes.
 */
#include "platform/rtf/Lettore.h"

#include "platform/rtf/Scrittura.h"

#include <QTextDocument>
#include <algorithm>
#include <cctype>

namespace Rtf {

namespace {

// Deeper groups than this share the innermost state, so that a damaged file cannot make the
// reader allocate without bound.
constexpr int ProfonditaMassima = 512;
// Numbers larger than this in a control word are cut to it.
constexpr qint64 NumeroMassimo = 2147483647LL;
// Hex digits and bytes kept for one picture (16 MiB of image data).
constexpr qsizetype MassimoDatiImmagine = qsizetype(32) * 1024 * 1024;

} // namespace

// The bottom container writes to corpo_ and ChiudiContenitore never removes it. The input is held
// by reference and must outlive the reader.
Lettore::Lettore(const QByteArray& dati, QTextDocument& documento) : d_(dati), documento_(documento) {
    elenchi_.emplace_back();
    contenitori_.emplace_back();
    contenitori_.back().blocchi = &corpo_;
}

Lettore::~Lettore() = default;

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
            // A lone backslash at the end of the input is dropped; the loop then ends.
            if (i_ >= n) break;
            if (std::isalpha(static_cast<unsigned char>(d_[i_])))
                ParolaDiControllo();
            else
                SimboloDiControllo(d_[i_++]);
            break;
        // Line ends in the source are only layout; a new paragraph needs a control word or an
        // escaped line end.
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
    Termina();
}

void Lettore::Termina() {
    // The outermost group stays on the stack after its closing brace, so this also runs for a
    // complete document.
    if (!pila_.empty()) {
        Scrivi();
        // Groups left open by a damaged file end here, the notes and text boxes among them.
        while (contenitori_.size() > 1)
            ChiudiContenitore();
        Contenitore& c = contenitori_.back();
        RegistraParagrafo(c.paragrafo);
        // Only a paragraph with content or a label is added, so a document ending in \par gains no
        // empty one.
        if (!c.paragrafo.pezzi.empty() || !c.paragrafo.etichetta.empty()) FinisciParagrafo(0);
        while (!c.tabelle.empty())
            ChiudiTabella(c);
    }
    Scrittura scrittura(documento_, elenchi_);
    scrittura.Documento(corpo_, note_, numerazioneNote_, numerazioneFinali_, inizioNote_, inizioFinali_);
}

// Pending text is flushed first, while the outer formatting still applies. The new group then
// inherits everything by copy.
void Lettore::ApriGruppo() {
    Scrivi();
    daSaltare_ = 0;
    asterisco_ = false;
    if (pila_.empty()) {
        pila_.emplace_back();
        return;
    }
    if (static_cast<int>(pila_.size()) >= ProfonditaMassima) {
        ++eccesso_;
        return;
    }
    Gruppo nuovo = g();
    // The closing action belongs to one group alone; inherited, it would run again at each inner
    // brace.
    nuovo.chiude = Chiusura::Niente;
    pila_.push_back(std::move(nuovo));
}

void Lettore::ChiudiGruppo() {
    Scrivi();
    daSaltare_ = 0;
    asterisco_ = false;
    // With 514 groups open, 512 are on the stack and 2 are counted here, so the first two closing
    // braces only lower the count and the rest still match their own groups.
    if (eccesso_ > 0) {
        --eccesso_;
        return;
    }
    if (pila_.empty()) return;
    // Stores a last font name that had no semicolon; an empty name is ignored.
    if (g().dest == Destinazione::TabellaFont) FinisciFont();
    // The closing action runs before the pop because it may read the state of the group that is
    // ending.
    Chiudi(g().chiude);
    if (pila_.size() == 1) {
        // The formatting at the end of the document's last paragraph is the one inside the group.
        RegistraParagrafo(contenitori_.back().paragrafo);
        finito_ = true; // what follows the document's closing brace is not part of it
        return;
    }
    // Taken before the pop destroys them. A zero list still replaces the outer one, but the level
    // is carried over only with a real list.
    const bool pn = g().chiude == Chiusura::Pn;
    const int listaPn = g().par.listaPn, livelloPn = g().par.ilvl;
    pila_.pop_back();
    if (pn) {
        // \pn describes the paragraph it is in.
        g().par.listaPn = listaPn;
        if (listaPn > 0) g().par.ilvl = livelloPn;
    }
}

void Lettore::Chiudi(Chiusura chiusura) {
    switch (chiusura) {
    case Chiusura::Immagine:
        FinisciImmagine();
        break;
    // Both kinds end alike; ChiudiContenitore distinguishes them by whether the container owns its
    // blocks.
    case Chiusura::Nota:
    case Chiusura::TestoForma:
        ChiudiContenitore();
        break;
    case Chiusura::Elenco:
        FinisciElenco();
        break;
    case Chiusura::Livello:
        FinisciLivello();
        break;
    case Chiusura::Sostituzione:
        FinisciSostituzione();
        break;
    case Chiusura::Pn:
        FinisciPn();
        break;
    // The characters were already put in pn_ as they arrived, so nothing is left to finish.
    case Chiusura::TestoPnPrima:
    case Chiusura::TestoPnDopo:
        break;
    case Chiusura::Font:
    case Chiusura::Niente:
        break;
    }
}

// Takes letters, an optional number and one delimiting space: \li-360 gives the name li and the
// parameter -360. A second space is text.
void Lettore::ParolaDiControllo() {
    const qsizetype n = d_.size();
    const qsizetype inizio = i_;
    while (i_ < n && std::isalpha(static_cast<unsigned char>(d_[i_])))
        ++i_;
    // The name is cut to 32 letters, but the whole word is consumed.
    const QByteArray nome = d_.mid(inizio, std::min<qsizetype>(i_ - inizio, 32));
    bool haParametro = false;
    bool negativo = false;
    qint64 valore = 0;
    // A hyphen is a sign only before a digit; otherwise it stays in the input as text.
    if (i_ < n && d_[i_] == '-' && i_ + 1 < n && std::isdigit(static_cast<unsigned char>(d_[i_ + 1]))) {
        negativo = true;
        ++i_;
    }
    while (i_ < n && std::isdigit(static_cast<unsigned char>(d_[i_]))) {
        haParametro = true;
        // Capping at every digit keeps the product within 64 bits, and the result fits an int with
        // either sign.
        valore = std::min(valore * 10 + (d_[i_] - '0'), NumeroMassimo);
        ++i_;
    }
    if (i_ < n && d_[i_] == ' ') ++i_;
    const int parametro = static_cast<int>(negativo ? -valore : valore);
    if (pila_.empty()) return; // control words before the first group are not part of a document

    if (nome == "bin") {
        // Binary data: taken as it stands, never parsed.
        const qsizetype lunghezza = std::clamp<qint64>(parametro, 0, d_.size() - i_);
        if (g().dest == Destinazione::Immagine && immagine_.binari.size() < MassimoDatiImmagine)
            immagine_.binari += d_.mid(i_, lunghezza);
        // The bytes are passed over even when they aren't kept, or braces among them would open
        // and close groups.
        i_ += lunghezza;
        return;
    }
    // A whole control word counts as one fallback character.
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
        int valore = 0, cifre = 0;
        // Up to two digits are read: \'e9 gives 14 * 16 + 9 = 233.
        while (cifre < 2 && i_ < n && std::isxdigit(static_cast<unsigned char>(d_[i_]))) {
            const char h = d_[i_++];
            valore = valore * 16 +
                     (std::isdigit(static_cast<unsigned char>(h)) ? h - '0' : (std::tolower(h) - 'a' + 10));
            ++cifre;
        }
        if (cifre == 0) return;
        // The escape counts as one fallback character, so its digits are consumed before the skip
        // is checked.
        if (daSaltare_ > 0) {
            --daSaltare_;
            return;
        }
        AggiungiByte(static_cast<char>(valore));
        return;
    }
    // The star uses up no fallback character, and the next brace clears it.
    if (c == '*') {
        asterisco_ = true;
        return;
    }
    if (daSaltare_ > 0) {
        --daSaltare_;
        return;
    }
    // The escaped backslash and braces are plain bytes; the next three symbols stand for a
    // no-break space, a soft hyphen and a non-breaking hyphen.
    switch (c) {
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
    // Before CR LF, the CR makes the paragraph and Leggi then skips the LF, so only one break
    // results.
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
        // Bytes wait here undecoded, since in a multi-byte code page one character may need
        // several.
        byte_ += c;
        break;
    case Destinazione::TabellaFont:
        if (c == ';')
            FinisciFont();
        else
            nomeFont_ += c;
        break;
    case Destinazione::TabellaColori:
        // Every semicolon adds an entry, even an empty one, because colours are looked up by
        // position. The automatic colour is an invalid QColor; in a partly given colour, a missing
        // component becomes 0.
        if (c == ';') {
            if (rosso_ < 0 && verde_ < 0 && blu_ < 0)
                colori_.emplace_back(); // the automatic colour
            else
                colori_.emplace_back(std::clamp(rosso_, 0, 255), std::clamp(verde_, 0, 255),
                                     std::clamp(blu_, 0, 255));
            rosso_ = verde_ = blu_ = -1;
        }
        break;
    case Destinazione::Immagine:
        // Spaces and line breaks between the digits are dropped.
        if (std::isxdigit(static_cast<unsigned char>(c)) &&
            immagine_.esadecimali.size() < MassimoDatiImmagine)
            immagine_.esadecimali += c;
        break;
    case Destinazione::IstruzioneCampo:
        if (istruzione_.size() < 4096) istruzione_ += c;
        break;
    case Destinazione::TestoLivello:
        // Each byte becomes the character with the same number, so the low control values a level
        // text may hold, such as \'00, are kept.
        if (livello_.testo.size() < 64) livello_.testo += QChar(static_cast<unsigned char>(c));
        break;
    case Destinazione::TestoPn:
        if (g().chiude == Chiusura::TestoPnPrima && pn_.prima.size() < 32)
            pn_.prima += QChar(static_cast<unsigned char>(c));
        if (g().chiude == Chiusura::TestoPnDopo && pn_.dopo.size() < 32)
            pn_.dopo += QChar(static_cast<unsigned char>(c));
        break;
    default:
        break;
    }
}

void Lettore::AggiungiCarattere(QChar c) {
    switch (g().dest) {
    case Destinazione::Testo:
        // Earlier bytes must be decoded first, or this character would end up ahead of them.
        DecodificaByte();
        if (const Font* f = FontCorrente(); f && f->simboli != FontSimboli::Nessuno)
            c = QChar(CarattereSimbolo(f->simboli, c.unicode()));
        testo_ += c;
        break;
    case Destinazione::TestoLivello:
        if (livello_.testo.size() < 64) livello_.testo += c;
        break;
    case Destinazione::TestoPn:
        if (g().chiude == Chiusura::TestoPnPrima && pn_.prima.size() < 32) pn_.prima += c;
        if (g().chiude == Chiusura::TestoPnDopo && pn_.dopo.size() < 32) pn_.dopo += c;
        break;
    default:
        break;
    }
}

// Null when the font number isn't in the table, so callers must check.
const Font* Lettore::FontCorrente() const {
    const auto it = font_.find(g().car.font < 0 ? fontPredefinito_ : g().car.font);
    return it == font_.end() ? nullptr : &it->second;
}

int Lettore::CodificaCorrente() const {
    const Font* f = FontCorrente();
    if (f && f->codifica != 0) return f->codifica;
    return codificaDocumento_;
}

// One decoder is kept per code page. The returned reference stays valid when others are added,
// since std::map doesn't move its elements.
CodePagina::Decodificatore& Lettore::Decodificatore(int codifica) {
    auto it = decodificatori_.find(codifica);
    if (it != decodificatori_.end()) return it->second;
    return decodificatori_.emplace(codifica, CodePagina::Decodificatore(codifica)).first->second;
}

// The whole buffer is read with the current font, so it must be emptied before the font changes.
void Lettore::DecodificaByte() {
    if (byte_.isEmpty()) return;
    const Font* f = FontCorrente();
    if (f && f->simboli != FontSimboli::Nessuno) {
        for (const char b : std::as_const(byte_))
            testo_ += QChar(CarattereSimbolo(f->simboli, static_cast<unsigned char>(b)));
    } else {
        testo_ += Decodificatore(CodificaCorrente()).Decodifica(byte_);
    }
    byte_.clear();
}

QTextCharFormat Lettore::FormatoCarattere() const {
    const Carattere& c = g().car;
    QTextCharFormat f;
    const Font* font = FontCorrente();
    // A symbol font's characters are already the Unicode ones: any font shows them.
    if (font && !font->nome.isEmpty() && font->simboli == FontSimboli::Nessuno)
        f.setFontFamilies({font->nome});
    // Sizes are in half points: 24 is 12 points.
    f.setFontPointSize(c.mezziPunti / 2.0);
    f.setFontWeight(c.grassetto ? QFont::Bold : QFont::Normal);
    f.setFontItalic(c.corsivo);
    f.setFontUnderline(c.sottolineato);
    f.setFontStrikeOut(c.barrato);
    // Index 0, an index beyond the table and an automatic entry all leave the colour unset.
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

QTextBlockFormat Lettore::FormatoParagrafo() const {
    constexpr double TwipPerPixel = 15.0;
    QTextBlockFormat f;
    const StatoParagrafo& p = g().par;
    f.setAlignment(p.allineamento);
    f.setLeftMargin(p.sinistro / TwipPerPixel);
    f.setRightMargin(p.destro / TwipPerPixel);
    f.setTextIndent(p.primaRiga / TwipPerPixel);
    f.setTopMargin(p.prima / TwipPerPixel);
    f.setBottomMargin(p.dopo / TwipPerPixel);
    if (!p.tabulazioni.isEmpty()) f.setTabPositions(p.tabulazioni);
    // Zero leaves the spacing unset. A multiple counts in 240ths of a line, so 360 is 150 per
    // cent; another positive value is a minimum, and a negative one is exact: -300 is 20 pixels.
    if (p.interlinea != 0) {
        if (p.interlineaMultipla && p.interlinea > 0)
            f.setLineHeight(p.interlinea * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
        else if (p.interlinea > 0)
            f.setLineHeight(p.interlinea / TwipPerPixel, QTextBlockFormat::MinimumHeight);
        else
            f.setLineHeight(-p.interlinea / TwipPerPixel, QTextBlockFormat::FixedHeight);
    }
    return f;
}

// A nesting level above zero wins over \intbl and is capped at 16; 0 means outside any table.
int Lettore::Profondita() const {
    const StatoParagrafo& p = g().par;
    if (p.livelloTabella > 0) return std::min(p.livelloTabella, 16);
    return p.inTabella ? 1 : 0;
}

// May run many times for one paragraph, and the last call wins, so the state at the paragraph's
// end decides its format. Labels and other destinations are skipped because their groups carry
// settings that aren't the paragraph's.
void Lettore::RegistraParagrafo(Paragrafo& p) const {
    if (pila_.empty() || g().etichetta || g().dest != Destinazione::Testo) return;
    p.formato = FormatoParagrafo();
    p.lista = ListaDi(g().par);
    p.livello = std::clamp(g().par.ilvl, 0, 8);
}

void Lettore::AggiungiPezzo(Pezzo pezzo) {
    Paragrafo& p = contenitori_.back().paragrafo;
    if (g().etichetta) {
        p.etichetta.push_back(std::move(pezzo));
        return;
    }
    RegistraParagrafo(p);
    // Runs of the same format make one.
    if (pezzo.nota < 0 && !pezzo.formato.isImageFormat() && !p.pezzi.empty()) {
        Pezzo& ultimo = p.pezzi.back();
        if (ultimo.nota < 0 && ultimo.formato == pezzo.formato) {
            ultimo.testo += pezzo.testo;
            return;
        }
    }
    p.pezzi.push_back(std::move(pezzo));
}

// Must run before character formatting changes, since one format is applied to everything waiting
// in testo_. Hidden text is cleared too, or it would appear in the next run.
void Lettore::Scrivi() {
    if (pila_.empty()) return;
    DecodificaByte();
    if (testo_.isEmpty()) return;
    if (!g().car.nascosto) AggiungiPezzo(Pezzo{testo_, FormatoCarattere(), -1});
    testo_.clear();
}

// A negative depth means the one the paragraph state gives. Empty paragraphs are kept, as blank
// lines.
void Lettore::FinisciParagrafo(int profondita) {
    Scrivi();
    Contenitore& c = contenitori_.back();
    RegistraParagrafo(c.paragrafo);
    std::vector<Blocco>& dove = Colloca(c, profondita < 0 ? Profondita() : profondita);
    dove.push_back(Blocco{std::move(c.paragrafo), nullptr});
    // A moved-from paragraph has no guaranteed content, so the next one starts from a fresh
    // object.
    c.paragrafo = Paragrafo{};
}

void Lettore::ApriContenitore(std::vector<Blocco>* blocchi, int nota) {
    Contenitore c;
    if (!blocchi) {
        c.proprio = std::make_unique<std::vector<Blocco>>();
        // Moving the container moves only the owning pointer, so this address stays valid as
        // contenitori_ grows.
        blocchi = c.proprio.get();
    }
    c.blocchi = blocchi;
    c.nota = nota;
    contenitori_.push_back(std::move(c));
}

void Lettore::ChiudiContenitore() {
    if (contenitori_.size() < 2) return;
    Scrivi();
    Contenitore& c = contenitori_.back();
    // The unfinished paragraph goes in at the depth of the open tables, before they are closed;
    // afterwards its cell would be gone.
    if (!c.paragrafo.pezzi.empty()) FinisciParagrafo(static_cast<int>(c.tabelle.size()));
    while (!c.tabelle.empty())
        ChiudiTabella(c);
    // Taken out first, because the pop destroys the container.
    std::unique_ptr<std::vector<Blocco>> proprio = std::move(c.proprio);
    contenitori_.pop_back();
    if (proprio) {
        // A text box's paragraphs are shown where the box is anchored.
        Contenitore& fuori = contenitori_.back();
        // The blocks go into the innermost open cell, if there is one. They come before the
        // anchoring paragraph, which is still being read and is added later.
        std::vector<Blocco>& dove =
            fuori.tabelle.empty() ? *fuori.blocchi : fuori.tabelle.back().cella.blocchi;
        for (Blocco& b : *proprio)
            dove.push_back(std::move(b));
    }
}

// Called at a semicolon and again at the end of a group. Names are decoded with the document's
// code page, and the first non-empty name for a font number is kept.
void Lettore::FinisciFont() {
    QString nome = Decodificatore(codificaDocumento_).Decodifica(nomeFont_).trimmed();
    nomeFont_.clear();
    if (nome.isEmpty()) return;
    Font& f = font_[fontCorrente_];
    if (f.nome.isEmpty()) {
        f.nome = nome;
        f.simboli = TipoFontSimboli(nome, f.charset);
    }
}

void Lettore::FinisciImmagine() {
    const ImmagineLetta letta = LeggiImmagine(immagine_);
    // Reset so that the next picture inherits no data, size or crop.
    immagine_ = Immagine{};
    // The counter gives each picture its own resource name, rtf-immagine-1 and so on, by which the
    // image format finds it.
    const QUrl nome(QStringLiteral("rtf-immagine-%1").arg(++immagini_));
    documento_.addResource(QTextDocument::ImageResource, nome, letta.immagine);
    QTextImageFormat formato;
    formato.setName(nome.toString());
    formato.setWidth(letta.dimensione.width());
    formato.setHeight(letta.dimensione.height());
    if (!letta.disegnata) formato.setToolTip(QStringLiteral("Immagine che non si può mostrare"));
    if (!g().car.nascosto) AggiungiPezzo(Pezzo{QString(), formato, -1});
}

} // namespace Rtf
