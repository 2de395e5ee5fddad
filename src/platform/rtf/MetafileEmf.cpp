// Enhanced metafiles (EMF): 32-bit records of a type and a length, the picture's frame in
// the header.
#include "platform/rtf/Metafile.h"
#include "platform/rtf/MetafileDisegno.h"

#include <algorithm>

namespace Rtf::Metafile {

namespace {

constexpr quint32 Firma = 0x464D4520u; // " EMF"
// Caps the loop in DisegnaEmf, so that a file made of countless tiny records still ends in bounded
// time.
constexpr int RecordMassimi = 1000000;

// cornice is the area that DisegnaEmf fits to the image; millimetri serves only DimensioneEmf.
struct Emf {
    QRectF cornice;    // the picture's frame in device units
    QSizeF millimetri; // the frame in 0.01 mm
};

// Reads the header at fixed offsets from the start of the data. Data cut short reads as zeros and
// fails the signature test; a picture without area is refused as well.
bool Intestazione(const Dati& d, Emf& e) {
    if (d.U32(0) != 1 || d.U32(40) != Firma) return false;
    // The bounds include their last pixel, hence the added one: 0 to 99 is 100 wide.
    const QRectF limiti(QPointF(d.I32(8), d.I32(12)), QPointF(d.I32(16) + 1, d.I32(20) + 1));
    const QRectF cornice(QPointF(d.I32(24), d.I32(28)), QPointF(d.I32(32), d.I32(36)));
    const double pxX = d.I32(72), pxY = d.I32(76), mmX = d.I32(80), mmY = d.I32(84);
    e.millimetri = cornice.normalized().size();
    if (pxX > 0 && pxY > 0 && mmX > 0 && mmY > 0 && !cornice.normalized().isEmpty()) {
        // The frame, from 0.01 mm into the reference device's pixels.
        const double sx = pxX / (mmX * 100.0), sy = pxY / (mmY * 100.0);
        e.cornice =
            QRectF(cornice.left() * sx, cornice.top() * sy, cornice.width() * sx, cornice.height() * sy)
                .normalized();
    } else {
        // Without a usable frame or device size the bounds stand in, so the picture can be drawn
        // even when DimensioneEmf has no size to give.
        e.cornice = limiti.normalized();
    }
    return !e.cornice.isEmpty();
}

QPointF Punto(const Dati& d, qsizetype q) {
    return QPointF(d.I32(q), d.I32(q + 4));
}

QRectF Rettangolo(const Dati& d, qsizetype q) {
    return QRectF(QPointF(d.I32(q), d.I32(q + 4)), QPointF(d.I32(q + 8), d.I32(q + 12)));
}

// Returns fewer than n points when the record ends early: a point is read only if it lies wholly
// before fine. corti selects 16-bit coordinates, 4 bytes a point instead of 8.
QPolygonF Punti(const Dati& d, qsizetype q, quint32 n, qsizetype fine, bool corti) {
    QPolygonF p;
    const qsizetype passo = corti ? 4 : 8;
    for (quint32 k = 0; k < n && q + passo * k + passo <= fine; ++k) {
        const qsizetype i = q + passo * k;
        p << (corti ? QPointF(d.I16(i), d.I16(i + 2)) : Punto(d, i));
    }
    return p;
}

// The six floats are stored in the order of QTransform's constructor: the 2 x 2 matrix by rows,
// then the translation.
QTransform Trasformazione(const Dati& d, qsizetype q) {
    return QTransform(d.F32(q), d.F32(q + 4), d.F32(q + 8), d.F32(q + 12), d.F32(q + 16), d.F32(q + 20));
}

// Handles the records that only change the device context, and returns whether t was one of them
// so that DisegnaEmf tries no other handler. Changes show from the next drawing call, when the
// state is read.
bool Stato(Disegno& g, const Dati& d, quint32 t, qsizetype q) {
    switch (t) {
    case 9:
        g.s.finestra = QSizeF(d.I32(q), d.I32(q + 4));
        return true;
    case 10:
        g.s.finestraOrigine = Punto(d, q);
        return true;
    case 11:
        g.s.viewport = QSizeF(d.I32(q), d.I32(q + 4));
        return true;
    case 12:
        g.s.viewportOrigine = Punto(d, q);
        return true;
    case 17:
        g.s.modoMappa = int(d.U32(q));
        return true;
    case 18:
        g.s.opaco = d.U32(q) == 2;
        return true;
    case 19:
        g.s.riempimento = d.U32(q) == 2 ? Qt::WindingFill : Qt::OddEvenFill;
        return true;
    case 22:
        g.s.allineamento = int(d.U32(q));
        return true;
    case 24:
        g.s.testo = Colore(d.U32(q));
        return true;
    case 25:
        g.s.sfondo = Colore(d.U32(q));
        return true;
    case 33:
        g.Salva();
        return true;
    case 34:
        g.Ripristina(d.I32(q));
        return true;
    case 35:
        g.s.mondo = Trasformazione(d, q);
        return true;
    case 36: {
        const QTransform x = Trasformazione(d, q);
        const quint32 modo = d.U32(q + 24);
        if (modo == 1) g.s.mondo = QTransform();
        // With Qt's order of products, mode 2 applies the new transform before the current one and
        // mode 3 after it. Mode 1 resets to identity and mode 4 replaces.
        if (modo == 2) g.s.mondo = x * g.s.mondo;
        if (modo == 3) g.s.mondo = g.s.mondo * x;
        if (modo == 4) g.s.mondo = x;
        return true;
    }
    default:
        return false;
    }
}

// Limited before the cast so that a huge index cannot turn negative: 0xFFFFFFFF becomes 1048576.
int Slot(const Dati& d, qsizetype q) {
    return int(std::min<quint32>(d.U32(q), 1u << 20));
}

// Follows the same contract as Stato, for the records that create, select and delete objects. An
// object's slot is the first value after the record's type and length.
bool Oggetti(Disegno& g, const Dati& d, quint32 t, qsizetype q, qsizetype fine) {
    switch (t) {
    case 37: {
        const quint32 indice = d.U32(q);
        // The top bit marks a stock object: 0x80000005 selects number 5, the empty brush.
        if (indice & 0x80000000u)
            g.SelezionaDiSerie(indice & 0x7FFFFFFFu);
        else
            g.Seleziona(int(std::min<quint32>(indice, 1u << 20)));
        return true;
    }
    case 40:
        g.Elimina(Slot(d, q));
        return true;
    case 38:
        g.Crea(Slot(d, q), NuovaPenna(d.U32(q + 4), d.I32(q + 8), Colore(d.U32(q + 16))));
        return true;
    case 95: // EMR_EXTCREATEPEN
        g.Crea(Slot(d, q), NuovaPenna(d.U32(q + 20), d.U32(q + 24), Colore(d.U32(q + 32))));
        return true;
    case 39:
        g.Crea(Slot(d, q), NuovoPennello(d.U32(q + 4), Colore(d.U32(q + 8)), d.U32(q + 12)));
        return true;
    case 94: // EMR_CREATEDIBPATTERNBRUSHPT
    case 93:
        // Style 3 makes NuovoPennello return its grey pattern; the record's own bitmap is not
        // read.
        g.Crea(Slot(d, q), NuovoPennello(3, QColor(), 0));
        return true;
    case 82: {
        QString nome;
        // The name has at most 32 UTF-16 units and ends at the first zero or at the end of the
        // record, whichever comes first.
        for (qsizetype k = 0; k < 32 && q + 32 + 2 * k + 2 <= fine; ++k) {
            const quint16 c = d.U16(q + 32 + 2 * k);
            if (c == 0) break;
            nome += QChar(c);
        }
        g.Crea(Slot(d, q), NuovoFont(d.I32(q + 4), d.I32(q + 20), d.U8(q + 24), d.U8(q + 25), d.U8(q + 26),
                                     d.U8(q + 27), nome, d.I32(q + 12)));
        return true;
    }
    default:
        return false;
    }
}

void Testo(Disegno& g, const Dati& d, quint32 t, qsizetype r, qsizetype fine) {
    // EMR_EXTTEXTOUTW/A: bounds, graphics mode, scales, then the EMRTEXT.
    const qsizetype e = r + 8 + 16 + 12;
    const QPointF punto = Punto(d, e);
    const quint32 n = std::min<quint32>(d.U32(e + 8), 65536);
    // The string's offset counts from the start of the record, not from the EMRTEXT.
    const qsizetype inizio = r + d.U32(e + 12);
    if (t == 84) {
        // The text must lie inside both the data and this record; otherwise nothing is drawn.
        if (!d.Dentro(inizio, 2 * qsizetype(n)) || inizio + 2 * qsizetype(n) > fine) return;
        QString s;
        for (quint32 k = 0; k < n; ++k)
            s += QChar(d.U16(inizio + 2 * k));
        // Bit 1 of the alignment makes the text start at the current position and move it along,
        // instead of using the given point.
        g.Testo(punto, s, g.s.allineamento & 1);
    } else {
        if (!d.Dentro(inizio, n) || inizio + qsizetype(n) > fine) return;
        g.Testo(punto, TestoNelFont(d.d.mid(inizio, n), g.s.font), g.s.allineamento & 1);
    }
}

// Type 81 has its own layout, while 76 and 77 share one. Only 77 also carries the source's extent;
// for 76 sorgente stays invalid, and Disegno::Bitmap then takes the whole picture.
void Bitmap(Disegno& g, const Dati& d, quint32 t, qsizetype r, qsizetype lunghezza) {
    qsizetype bmi = 0, nBmi = 0, bit = 0, nBit = 0;
    QRectF destinazione;
    QRect sorgente;
    if (t == 81) { // EMR_STRETCHDIBITS
        destinazione = QRectF(d.I32(r + 24), d.I32(r + 28), d.I32(r + 72), d.I32(r + 76));
        sorgente = QRect(d.I32(r + 32), d.I32(r + 36), d.I32(r + 40), d.I32(r + 44));
        bmi = d.U32(r + 48), nBmi = d.U32(r + 52), bit = d.U32(r + 56), nBit = d.U32(r + 60);
    } else { // EMR_BITBLT, EMR_STRETCHBLT
        destinazione = QRectF(d.I32(r + 24), d.I32(r + 28), d.I32(r + 32), d.I32(r + 36));
        bmi = d.U32(r + 84), nBmi = d.U32(r + 88), bit = d.U32(r + 92), nBit = d.U32(r + 96);
        if (t == 77) sorgente = QRect(d.I32(r + 44), d.I32(r + 48), d.I32(r + 100), d.I32(r + 104));
    }
    const quint32 rop = d.U32(t == 81 ? r + 68 : r + 40);
    if (nBmi == 0) {
        g.Riempi(destinazione, rop); // no source bitmap
        return;
    }
    if (rop == Disegno::Nulla) return;
    // Each size is compared with what remains after its offset, so no sum of two values from the
    // file is needed. Offsets count from the start of the record.
    if (bmi > lunghezza || nBmi > lunghezza - bmi || bit > lunghezza || nBit > lunghezza - bit) return;
    if (!d.Dentro(r + bmi, nBmi) || !d.Dentro(r + bit, nBit)) return;
    // Header and pixels may lie apart in the record; DaDib expects them one right after the other.
    g.Bitmap(destinazione, d.d.mid(r + bmi, nBmi) + d.d.mid(r + bit, nBit), sorgente);
}

void Poli(Disegno& g, const Dati& d, quint32 t, qsizetype q, qsizetype fine) {
    const bool corti = t >= 85;
    // Types 85 to 91 become 2 to 8, so 86 is handled as 3, a closed polygon.
    const quint32 tipo = corti ? t - 83 : t; // the 16-bit records mirror 2..7
    if (tipo == 7 || tipo == 8) {
        // EMR_POLYPOLYLINE(16), EMR_POLYPOLYGON(16): bounds, counts, then all the points.
        const quint32 n = std::min<quint32>(d.U32(q + 16), 100000);
        std::vector<QPolygonF> poligoni;
        // The points start after the bounds, two totals and one 4-byte count for each polygon.
        qsizetype punti = q + 24 + 4 * qsizetype(n);
        for (quint32 k = 0; k < n && punti < fine; ++k) {
            const quint32 quanti = std::min<quint32>(d.U32(q + 24 + 4 * k), 1u << 24);
            poligoni.push_back(Punti(d, punti, quanti, fine, corti));
            // Advances by the declared count rather than by the points read, which keeps the next
            // polygon at its place.
            punti += (corti ? 4 : 8) * qsizetype(quanti);
        }
        g.PoliPoligono(poligoni, tipo == 8);
        return;
    }
    const QPolygonF p = Punti(d, q + 20, std::min<quint32>(d.U32(q + 16), 1u << 24), fine, corti);
    if (tipo == 2) g.Bezier(p, false);
    if (tipo == 3) g.Poligono(p, true);
    if (tipo == 4) g.Poligono(p, false);
    if (tipo == 5) g.Bezier(p, true);
    // Linea moves the current position each time, so the points form a chain that starts from it.
    if (tipo == 6)
        for (const QPointF& a : p)
            g.Linea(a);
}

void Disegna(Disegno& g, const Dati& d, quint32 t, qsizetype r, qsizetype lunghezza) {
    // q skips the type and the length. Testo and Bitmap get r instead, because their records hold
    // offsets counted from the record's start.
    const qsizetype q = r + 8, fine = r + lunghezza;
    switch (t) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 85:
    case 86:
    case 87:
    case 88:
    case 89:
    case 90:
    case 91:
        Poli(g, d, t, q, fine);
        break;
    case 27:
        g.s.posizione = Punto(d, q);
        break;
    case 54:
        g.Linea(Punto(d, q));
        break;
    case 42:
        g.Ellisse(Rettangolo(d, q));
        break;
    case 43:
        g.Rettangolo(Rettangolo(d, q));
        break;
    case 44:
        g.Rettangolo(Rettangolo(d, q), QSizeF(d.I32(q + 16), d.I32(q + 20)));
        break;
    case 45:
    case 46:
    case 47:
        // Types 45, 46 and 47 become 0, 1 and 2: arc, chord and pie.
        g.Arco(Rettangolo(d, q), Punto(d, q + 16), Punto(d, q + 24), t - 45);
        break;
    case 59:
        g.IniziaTracciato();
        break;
    case 60:
        g.FinisciTracciato();
        break;
    case 61:
        g.ChiudiFigura();
        break;
    case 62:
    case 63:
    case 64:
        // 62 only fills, 63 fills and strokes, 64 only strokes.
        g.Tracciato(t != 62, t != 64);
        break;
    case 83:
    case 84:
        Testo(g, d, t, r, fine);
        break;
    case 76:
    case 77:
    case 81:
        Bitmap(g, d, t, r, lunghezza);
        break;
    default:
        break;
    }
}

} // namespace

QSizeF DimensioneEmf(const QByteArray& dati) {
    const Dati d{dati};
    Emf e;
    if (!Intestazione(d, e) || e.millimetri.isEmpty()) return {};
    // An inch is 2540 units of 0.01 mm, so a frame 5080 wide gives 192 pixels.
    return e.millimetri * (96.0 / 2540.0);
}

QImage DisegnaEmf(const QByteArray& dati, QSize dimensione) {
    const Dati d{dati};
    Emf e;
    if (!Intestazione(d, e) || dimensione.isEmpty()) return {};
    QImage img(dimensione, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    bool disegnato = false;
    {
        // The inner block ends the painter, which lives in g, before the image is returned.
        Disegno g(img, e.cornice);
        qsizetype i = 0;
        for (int n = 0; n < RecordMassimi && i + 8 <= dati.size(); ++n) {
            const quint32 t = d.U32(i);
            const qsizetype lunghezza = d.U32(i + 4);
            // A length under 8 could keep the loop on the same spot, and one past the data has no
            // complete record behind it. Type 14 ends the metafile. In each case what has been
            // drawn so far is kept.
            if (lunghezza < 8 || (lunghezza & 3) || t == 14 || lunghezza > dati.size() - i) break;
            // Each record goes to the first handler that accepts it. Types unknown to all three,
            // and the header itself, fall through Disegna without effect.
            if (!Stato(g, d, t, i + 8) && !Oggetti(g, d, t, i + 8, i + lunghezza))
                Disegna(g, d, t, i, lunghezza);
            i += lunghezza;
        }
        disegnato = g.HaDisegnato();
    }
    return disegnato ? img : QImage();
}

} // namespace Rtf::Metafile
