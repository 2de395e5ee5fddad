#include "report/StampaGriglia.h"

#include "core/Unita.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>

namespace {

// The rules: half a point wide, thin but visible on any printer.
constexpr double SpessoreRighe = 10;
// Rows measured between two calls of the progress while the columns are sized.
constexpr int RighePerRisposta = 8192;
// Between the heading and the table, and between the table and the foot.
constexpr double SpazioIntestazione = 180;
const QString Puntini = QStringLiteral("…");

double LarghezzaTesto(QPainter& p, const QString& testo) {
    const QFontMetricsF misure(p.font(), p.device());
    return Unita::UnitaDaPx(misure.horizontalAdvance(testo), *p.device(), Qt::Horizontal);
}

// Draws on the painter with coordinates in layout units.
class Pagina {
public:
    explicit Pagina(QPainter& p) : p_(p), d_(*p.device()) {}
    double X(double u) const { return Unita::PxDaUnita(u, d_, Qt::Horizontal); }
    double Y(double u) const { return Unita::PxDaUnita(u, d_, Qt::Vertical); }
    void Linea(double xa, double ya, double xb, double yb) {
        p_.drawLine(QPointF(X(xa), Y(ya)), QPointF(X(xb), Y(yb)));
    }
    void Rettangolo(double xa, double ya, double xb, double yb) {
        p_.drawRect(QRectF(QPointF(X(xa), Y(ya)), QPointF(X(xb), Y(yb))));
    }
    // A text whose top is at y, in the painter's current font.
    void Testo(double x, double y, const QString& t) {
        p_.drawText(QPointF(X(x), Y(y) + QFontMetricsF(p_.font(), &d_).ascent()), t);
    }

private:
    QPainter& p_;
    const QPaintDevice& d_;
};

// A printed width in layout units, remembered per text. Digits have one width in the fonts
// that reports use, so a text of digits is remembered by its shape: a column of dates costs
// one measure, not one per record.
class Misura {
public:
    Misura(const QFont& font, const QPaintDevice& dispositivo)
        : metriche_(font, &dispositivo), d_(dispositivo) {}
    double operator()(const QString& testo) {
        QString chiave = testo;
        for (QChar& c : chiave)
            if (c >= u'1' && c <= u'9') c = u'0';
        auto it = noti_.constFind(chiave);
        if (it != noti_.constEnd()) return *it;
        const double l = Unita::UnitaDaPx(metriche_.horizontalAdvance(testo), d_, Qt::Horizontal);
        if (noti_.size() < 200000) noti_.insert(chiave, l);
        return l;
    }

private:
    QFontMetricsF metriche_;
    const QPaintDevice& d_;
    QHash<QString, double> noti_;
};

QFont FontTabella(const GrigliaStampabile& griglia) {
    QFont font(griglia.Font().family());
    font.setPointSizeF(griglia.Font().pointSizeF() > 0 ? griglia.Font().pointSizeF() : 12);
    return font;
}

// Landscape, and margins of at least MargineMm, or the printer's own least margins where
// they are larger.
void PreparaFoglio(QPrinter& stampante) {
    stampante.setPageOrientation(QPageLayout::Landscape);
    stampante.setFullPage(false);
    QPageLayout foglio = stampante.pageLayout();
    foglio.setUnits(QPageLayout::Millimeter);
    const QMarginsF minimi = foglio.minimumMargins();
    foglio.setMargins(QMarginsF(std::max(MargineMm, minimi.left()), std::max(MargineMm, minimi.top()),
                                std::max(MargineMm, minimi.right()), std::max(MargineMm, minimi.bottom())));
    stampante.setPageLayout(foglio);
}

// Where everything goes on a page.
struct Impaginazione {
    double larghezzaPagina = 0, altezzaPagina = 0;
    double altezzaRiga = 0;
    double cimaTabella = 0;
    double piede = 0; // the top of the foot's text
    int righePerPagina = 1;
    int pagine = 1;
    QFont fontTabella, fontNome, fontIntestazione, fontPiede;

    Impaginazione(QPrinter& stampante, const GrigliaStampabile& griglia, double y0) {
        fontTabella = FontTabella(griglia);
        fontNome = QFont(fontTabella.family());
        fontNome.setPointSizeF(14);
        fontNome.setBold(true);
        fontIntestazione = QFont(fontTabella.family());
        fontIntestazione.setPointSizeF(14);
        fontPiede = QFont(fontTabella.family());
        fontPiede.setPointSizeF(10);
        auto alto = [&](const QFont& f) {
            return Unita::UnitaDaPx(QFontMetricsF(f, &stampante).lineSpacing(), stampante, Qt::Vertical);
        };
        larghezzaPagina = Unita::UnitaDaPx(stampante.width(), stampante, Qt::Horizontal);
        altezzaPagina = Unita::UnitaDaPx(stampante.height(), stampante, Qt::Vertical);
        altezzaRiga = SpazioTesto + alto(fontTabella) + SpazioTesto;
        cimaTabella = alto(fontNome) + SpazioIntestazione + y0;
        piede = altezzaPagina - alto(fontPiede);
        const double spazio = piede - SpazioIntestazione - cimaTabella - altezzaRiga;
        righePerPagina = std::max(1, static_cast<int>(std::floor(spazio / altezzaRiga)));
        const int record = std::max(0, griglia.Rows() - 1);
        pagine = std::max(1, (record + righePerPagina - 1) / righePerPagina);
    }
};

} // namespace

QString TestoInColonna(QPainter& stampante, const QString& testo, double larghezza) {
    if (LarghezzaTesto(stampante, testo) <= larghezza) return testo;
    qsizetype n = testo.size();
    // A very long text is first brought near its cut by halving, so that the character by
    // character cut below stays short.
    if (n > 64) {
        qsizetype basso = 0, alto = n;
        while (alto - basso > 16) {
            const qsizetype m = (basso + alto) / 2;
            if (LarghezzaTesto(stampante, testo.left(m)) <= larghezza)
                basso = m;
            else
                alto = m;
        }
        n = std::min(n, alto + 16);
    }
    QString t = testo.left(n);
    while (!t.isEmpty() && LarghezzaTesto(stampante, t) > larghezza) {
        t.chop(1);
        // Never half of a character outside the basic plane.
        if (!t.isEmpty() && t.back().isHighSurrogate()) t.chop(1);
    }
    return t;
}

QString TestoAccorciato(const QString& testo, double larghezza,
                        const std::function<double(const QString&)>& misura) {
    if (misura(testo) <= larghezza) return testo;
    if (misura(Puntini) > larghezza) return {};
    auto entra = [&](qsizetype n) { return misura(testo.left(n) + Puntini) <= larghezza; };
    // The longest beginning that fits with "…": widths grow with the length, so by halving.
    qsizetype basso = 0, alto = testo.size();
    while (alto - basso > 1) {
        const qsizetype m = (basso + alto) / 2;
        (entra(m) ? basso : alto) = m;
    }
    if (basso > 0 && testo.at(basso - 1).isHighSurrogate()) --basso;
    // Back to the end of the last whole word within it.
    auto finisceParola = [&](qsizetype n) {
        return n > 0 && testo.at(n - 1).isLetterOrNumber() &&
               (n == testo.size() || !testo.at(n).isLetterOrNumber());
    };
    qsizetype parola = basso;
    while (parola > 0 && !finisceParola(parola))
        --parola;
    const qsizetype n = parola > 0 ? parola : basso;
    return testo.left(n) + Puntini;
}

QVector<double> LarghezzeSuFoglio(const QVector<double>& naturali, const QVector<double>& minime,
                                  const QVector<bool>& cedevoli, double disponibile) {
    const int colonne = naturali.size();
    double somma = 0, fisse = 0, minimeCedevoli = 0;
    for (int c = 0; c < colonne; ++c) {
        somma += naturali[c];
        if (cedevoli.value(c))
            minimeCedevoli += std::min(minime.value(c), naturali[c]);
        else
            fisse += naturali[c];
    }
    QVector<double> larghezze = naturali;
    if (somma <= disponibile) return larghezze;
    const double resto = disponibile - fisse;
    if (resto >= minimeCedevoli && minimeCedevoli < somma - fisse) {
        // One level for the columns that give way: each gets it, within its least and its
        // natural width; the level is found by halving so that the widths fill the rest.
        auto larghezza = [&](int c, double livello) {
            return std::clamp(livello, std::min(minime.value(c), naturali[c]), naturali[c]);
        };
        double basso = 0, alto = resto;
        for (int i = 0; i < 60; ++i) {
            const double livello = (basso + alto) / 2;
            double usata = 0;
            for (int c = 0; c < colonne; ++c)
                if (cedevoli.value(c)) usata += larghezza(c, livello);
            (usata <= resto ? basso : alto) = livello;
        }
        for (int c = 0; c < colonne; ++c)
            if (cedevoli.value(c)) larghezze[c] = std::floor(larghezza(c, basso));
        return larghezze;
    }
    // Not even the fixed columns fit: all narrowed alike, none lost.
    const double fattore = somma > 0 ? std::max(0.0, disponibile) / somma : 0;
    for (double& l : larghezze)
        l = std::floor(l * fattore);
    return larghezze;
}

int PagineStampa(QPrinter& stampante, const GrigliaStampabile& griglia, double y0) {
    PreparaFoglio(stampante);
    return Impaginazione(stampante, griglia, y0).pagine;
}

namespace {

// Every column as wide as its header and its widest cell; only the columns of free text give
// way when the sheet is too narrow. False when the user stops it (a long report takes a while
// to measure: the progress is called meanwhile, so the window goes on answering).
struct Colonne {
    QVector<double> naturali, minime;
    QVector<bool> cedevoli;

    bool Misura(const GrigliaStampabile& griglia, ::Misura& misura, const std::function<bool()>& continua) {
        const int colonne = griglia.Cols(), righe = griglia.Rows();
        naturali.resize(colonne);
        minime.resize(colonne);
        cedevoli.resize(colonne);
        for (int c = 0; c < colonne; ++c) {
            minime[c] = righe > 0 ? misura(griglia.TextMatrix(0, c)) : 0;
            naturali[c] = minime[c];
            for (int r = 1; r < righe; ++r) {
                naturali[c] = std::max(naturali[c], misura(griglia.TextMatrix(r, c)));
                if (r % RighePerRisposta == 0 && !continua()) return false;
            }
            // A little room against the rounding of the printer's resolution.
            naturali[c] = std::ceil(naturali[c]) + 2;
            minime[c] = std::ceil(minime[c]) + 2;
            cedevoli[c] = griglia.ColonnaDiTesto(c);
        }
        return true;
    }
};

// The table drawn page by page: its rows, the heading and foot of each page, and its rules.
class Tavola {
public:
    Tavola(QPrinter& stampante, QPainter& p, const GrigliaStampabile& griglia, const Impaginazione& imp,
           const IntestazioneStampa& intestazione, ::Misura& misura, const QVector<double>& larghezze,
           double x0)
        : stampante_(stampante), p_(p), pagina_(p), griglia_(griglia), imp_(imp), intestazione_(intestazione),
          misura_(misura), larghezze_(larghezze), x0_(x0), x1_(x0 + SpazioTesto) {
        for (double l : larghezze_)
            x1_ += l + 2 * SpazioTesto;
    }

    // Page n: its heading, the header row and its share of the records, the rules, the foot.
    void Pagina(int n) {
        Intestazione(n);
        double y = imp_.cimaTabella;
        const int righe = griglia_.Rows();
        if (righe > 0) {
            Riga(0, y);
            y += imp_.altezzaRiga;
        }
        const int primo = 1 + (n - 1) * imp_.righePerPagina;
        for (int r = primo; r < righe && r < primo + imp_.righePerPagina; ++r) {
            pagina_.Linea(x0_, y, x1_, y);
            Riga(r, y);
            y += imp_.altezzaRiga;
        }
        Regole(y);
    }

private:
    void Riga(int r, double y) {
        double x = x0_ + SpazioTesto;
        for (int c = 0; c < larghezze_.size(); ++c) {
            const QString t = TestoAccorciato(griglia_.TextMatrix(r, c), larghezze_[c], std::ref(misura_));
            if (!t.isEmpty()) pagina_.Testo(x, y + SpazioTesto, t);
            x += larghezze_[c] + 2 * SpazioTesto;
        }
    }

    double Largo(const QFont& font, const QString& testo) const {
        return Unita::UnitaDaPx(QFontMetricsF(font, &stampante_).horizontalAdvance(testo), stampante_,
                                Qt::Horizontal);
    }

    void Intestazione(int n) {
        p_.setFont(imp_.fontNome);
        pagina_.Testo(x0_, 0, intestazione_.alunno);
        const double x = x0_ + Largo(imp_.fontNome, intestazione_.alunno);
        p_.setFont(imp_.fontIntestazione);
        const QString titolo = (intestazione_.alunno.isEmpty() ? QString() : QStringLiteral(" – ")) +
                               QString::fromUtf8(TitoloResoconto);
        pagina_.Testo(x, 0, titolo);
        if (!intestazione_.data.isEmpty()) {
            const QString data = QStringLiteral("Stampato il ") + intestazione_.data;
            pagina_.Testo(std::max(x0_, x1_ - Largo(imp_.fontIntestazione, data)), 0, data);
        }
        p_.setFont(imp_.fontPiede);
        const QString piede = QStringLiteral("Pagina %1 di %2").arg(n).arg(imp_.pagine);
        pagina_.Testo(std::max(0.0, (x0_ + x1_ - Largo(imp_.fontPiede, piede)) / 2), imp_.piede, piede);
        p_.setFont(imp_.fontTabella);
    }

    // The frame from the table's top to y1 and the rules between the columns.
    void Regole(double y1) {
        pagina_.Rettangolo(x0_, imp_.cimaTabella, x1_, y1);
        double x = x0_;
        for (int c = 0; c + 1 < larghezze_.size(); ++c) {
            x += larghezze_[c] + 2 * SpazioTesto;
            pagina_.Linea(x, imp_.cimaTabella, x, y1);
        }
    }

    QPrinter& stampante_;
    QPainter& p_;
    ::Pagina pagina_;
    const GrigliaStampabile& griglia_;
    const Impaginazione& imp_;
    const IntestazioneStampa& intestazione_;
    ::Misura& misura_;
    QVector<double> larghezze_;
    double x0_, x1_;
};

} // namespace

EsitoStampa StampaGriglia(QPrinter& stampante, const GrigliaStampabile& griglia, double x0, double y0,
                          const IntestazioneStampa& intestazione,
                          const std::function<bool(int, int)>& avanzamento) {
    EsitoStampa esito;
    PreparaFoglio(stampante);
    const Impaginazione imp(stampante, griglia, y0);
    esito.pagine = imp.pagine;
    int da = 1, a = imp.pagine;
    if (stampante.printRange() == QPrinter::PageRange && stampante.fromPage() > 0) {
        da = std::clamp(stampante.fromPage(), 1, imp.pagine);
        a = std::clamp(stampante.toPage() > 0 ? stampante.toPage() : imp.pagine, da, imp.pagine);
    }
    const auto continua = [&] { return !avanzamento || avanzamento(0, a - da + 1); };
    Misura misura(imp.fontTabella, stampante);
    Colonne colonne;
    if (!continua() || !colonne.Misura(griglia, misura, continua)) {
        esito.annullata = true;
        return esito;
    }
    QPainter p;
    if (!p.begin(&stampante)) {
        esito.errore =
            stampante.outputFormat() == QPrinter::PdfFormat
                ? QStringLiteral("Non è stato possibile creare il file «%1».").arg(stampante.outputFileName())
                : QStringLiteral("La stampante «%1» non è pronta.").arg(stampante.printerName());
        return esito;
    }
    QPen penna(Qt::black);
    penna.setWidthF(Unita::PxDaUnita(SpessoreRighe, stampante, Qt::Horizontal));
    p.setPen(penna);
    const double disponibile =
        imp.larghezzaPagina - x0 - SpazioTesto - 2 * SpazioTesto * griglia.Cols() - SpessoreRighe;
    Tavola tavola(stampante, p, griglia, imp, intestazione, misura,
                  LarghezzeSuFoglio(colonne.naturali, colonne.minime, colonne.cedevoli, disponibile), x0);

    for (int n = da; n <= a; ++n) {
        if (n > da && !stampante.newPage()) {
            esito.errore = QStringLiteral("La stampante non ha accettato una nuova pagina.");
            p.end();
            return esito;
        }
        tavola.Pagina(n);
        ++esito.stampate;
        if (avanzamento && !avanzamento(esito.stampate, a - da + 1)) {
            // Nothing of an abandoned document reaches the printer.
            stampante.abort();
            if (p.isActive()) p.end();
            esito.annullata = true;
            return esito;
        }
    }

    if (!p.end() || stampante.printerState() == QPrinter::Error) {
        esito.errore = QStringLiteral("La stampa non è stata completata.");
        return esito;
    }
    esito.riuscita = true;
    return esito;
}
