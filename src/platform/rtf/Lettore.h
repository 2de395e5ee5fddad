#pragma once
// The reader proper: the RTF tokens, the group stack with its character and paragraph state,
// the destinations, and where each paragraph goes (the document, a table cell, a note).
// Tables, lists, pictures and the final writing live in files of their own.

#include "platform/rtf/Codifiche.h"
#include "platform/rtf/Immagini.h"
#include "platform/rtf/Modello.h"
#include "platform/text/CodePagina.h"

#include <QByteArray>
#include <QList>
#include <QTextOption>
#include <deque>
#include <map>
#include <memory>
#include <vector>

class QTextDocument;

namespace Rtf {

enum class Destinazione {
    Testo,
    Salta,
    TabellaFont,
    TabellaColori,
    Immagine,
    IstruzioneCampo,
    Forma,          // \shpinst: only its pictures and text boxes are shown
    TabellaElenchi, // \listtable and its \list, \listlevel groups
    TestoLivello,   // \leveltext
    Sostituzioni,   // \listoverridetable
    Pn,             // \pn: an old-style list paragraph
    TestoPn         // \pntxtb, \pntxta
};

// What happens when a group closes, besides restoring the state.
enum class Chiusura {
    Niente,
    Immagine,
    Font,
    Nota,
    TestoForma,
    Elenco,
    Livello,
    Sostituzione,
    Pn,
    TestoPnPrima,
    TestoPnDopo
};

struct Carattere {
    int font = -1; // -1: the document's default font
    int mezziPunti = 24;
    bool grassetto = false, corsivo = false, sottolineato = false, barrato = false, nascosto = false;
    int colore = 0; // index in the colour table; 0 is the automatic colour
    int sfondo = 0;
    int posizione = 0; // 1 superscript, -1 subscript
};

struct StatoParagrafo {
    Qt::Alignment allineamento = Qt::AlignLeft;
    int sinistro = 0, destro = 0, primaRiga = 0, prima = 0, dopo = 0; // twips
    int interlinea = 0;
    bool interlineaMultipla = false;
    QList<QTextOption::Tab> tabulazioni; // pixels from the paragraph's left edge
    QTextOption::TabType prossimaTabulazione = QTextOption::LeftTab;
    bool inTabella = false; // \intbl
    int livelloTabella = 0; // \itap
    int ls = 0, ilvl = 0;   // \ls, \ilvl
    int listaPn = 0;        // the list an old-style \pn made for this paragraph
};

struct Gruppo {
    Carattere car;
    StatoParagrafo par;
    Destinazione dest = Destinazione::Testo;
    int uc = 1;
    QString collegamento;
    Chiusura chiude = Chiusura::Niente;
    bool etichetta = false; // \listtext, \pntext
};

struct Font {
    QString nome;
    int codifica = 0; // 0: the document's code page
    int charset = 1;
    FontSimboli simboli = FontSimboli::Nessuno;
};

// A table whose rows are being read, at one level of nesting.
struct TabellaAperta {
    Tabella tabella;
    Riga riga;
    Cella cella;
};

// A row definition (\trowd ... \cellx) for one level of nesting.
struct DefinizioneRiga {
    std::vector<DefinizioneCella> celle;
    DefinizioneCella prossima; // the \clxxx read since the last \cellx
    Qt::Alignment allineamento = Qt::AlignLeft;
    int sinistra = 0;
    // Which border \brdrxxx words describe: 0 none, 1-4 top/left/bottom/right of the next cell.
    int bordo = 0;
};

// Where paragraphs go: the document, a note or a text box.
struct Contenitore {
    std::vector<Blocco>* blocchi = nullptr;
    std::unique_ptr<std::vector<Blocco>> proprio; // a text box's own paragraphs
    Paragrafo paragrafo;
    std::vector<TabellaAperta> tabelle;
    int nota = -1;
};

struct LivelloInLettura {
    int nfc = 0, inizio = 1, font = -1;
    QString testo;
};

struct PnInLettura {
    int tipo = 0; // 0 numbered body, 1 bullet, 2 continuation (no label)
    int nfc = 0, inizio = 1, font = -1, livello = 0;
    QString prima, dopo;
};

class Lettore {
public:
    Lettore(const QByteArray& dati, QTextDocument& documento);
    ~Lettore();
    void Leggi();

private:
    // Tokens (Lettore.cpp).
    void ParolaDiControllo();
    void SimboloDiControllo(char c);
    void TestoGrezzo(char c);
    void ApriGruppo();
    void ChiudiGruppo();
    void Chiudi(Chiusura chiusura);

    // Text and paragraphs (Lettore.cpp).
    void AggiungiByte(char c);
    void AggiungiCarattere(QChar c);
    void DecodificaByte();
    void Scrivi();
    void AggiungiPezzo(Pezzo pezzo);
    void RegistraParagrafo(Paragrafo& p) const;
    void FinisciParagrafo(int profondita = -1);
    int Profondita() const;
    QTextCharFormat FormatoCarattere() const;
    QTextBlockFormat FormatoParagrafo() const;
    CodePagina::Decodificatore& Decodificatore(int codifica);
    int CodificaCorrente() const;
    const Font* FontCorrente() const;
    void ApriContenitore(std::vector<Blocco>* blocchi, int nota);
    void ChiudiContenitore();
    void FinisciFont();

    // Control words (Parole.cpp).
    void Parola(const QByteArray& nome, bool haParametro, int parametro);
    bool ParolaSimbolo(const QByteArray& w, bool haParametro, int p);
    bool Destinazioni(const QByteArray& w, bool stella);
    bool ParolaDocumento(const QByteArray& w, int p);
    bool ParolaParagrafo(const QByteArray& w, bool haParametro, int p);
    bool ParolaCarattere(const QByteArray& w, bool haParametro, int p);
    void ParolaTabellaFont(const QByteArray& w, int p);
    void ParolaImmagine(const QByteArray& w, int p);
    bool ParolaNota(const QByteArray& w);
    static QString Collegamento(const QString& istruzione);

    // Tables (Tabelle.cpp).
    bool ParolaTabella(const QByteArray& w, bool haParametro, int p);
    std::vector<Blocco>& Colloca(Contenitore& c, int profondita);
    void ChiudiTabella(Contenitore& c);
    void FinisciCella(int profondita);
    void FinisciRiga(int profondita);
    DefinizioneRiga& DefinizioneCorrente();

    // Lists (Elenchi.cpp).
    bool ParolaElenchi(const QByteArray& w, int p);
    void FinisciLivello();
    void FinisciElenco();
    void FinisciSostituzione();
    void FinisciPn();
    int ListaDi(const StatoParagrafo& par) const;

    void FinisciImmagine();
    void Termina();

    Gruppo& g() { return pila_.back(); }
    const Gruppo& g() const { return pila_.back(); }

    const QByteArray& d_;
    qsizetype i_ = 0;
    bool finito_ = false;
    QTextDocument& documento_;

    std::vector<Gruppo> pila_;
    int eccesso_ = 0; // groups opened beyond the deepest kept
    bool asterisco_ = false;
    int daSaltare_ = 0; // fallback characters still to skip after \u

    int codificaDocumento_ = 1252;
    int fontPredefinito_ = 0;
    std::map<int, Font> font_;
    int fontCorrente_ = 0;
    QByteArray nomeFont_;
    std::vector<QColor> colori_;
    int rosso_ = -1, verde_ = -1, blu_ = -1;
    Immagine immagine_;
    int immagini_ = 0;
    QByteArray istruzione_;

    std::vector<Blocco> corpo_;
    std::vector<Contenitore> contenitori_;
    std::deque<Nota> note_;
    bool prossimaNumerata_ = false;
    Numerazione numerazioneNote_ = Numerazione::Araba;
    Numerazione numerazioneFinali_ = Numerazione::RomaniMinuscoli;
    int inizioNote_ = 1, inizioFinali_ = 1;
    std::vector<DefinizioneRiga> righe_; // by level of nesting

    std::vector<Elenco> elenchi_;     // [0] unused: list 0 is "none"
    std::map<int, int> elenchiPerId_; // \listid -> index in elenchi_
    std::map<int, int> elenchiPerLs_; // \ls -> index in elenchi_
    Elenco elencoInLettura_;
    int idInLettura_ = 0, lsInLettura_ = 0;
    LivelloInLettura livello_;
    PnInLettura pn_;
    int ultimaListaPn_ = 0;
    QString ultimaFirmaPn_;

    QByteArray byte_;
    QString testo_;
    std::map<int, CodePagina::Decodificatore> decodificatori_;
};

} // namespace Rtf
