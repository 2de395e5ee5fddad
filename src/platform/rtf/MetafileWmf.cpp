// Windows metafiles (WMF): 16-bit records, parameters mostly written last to first.
#include "platform/rtf/Metafile.h"
#include "platform/rtf/MetafileDisegno.h"

#include <algorithm>

namespace Rtf::Metafile {

namespace {

// When the first four bytes hold this value, Intestazione() takes a 22-byte placeable header to
// stand before the standard one.
constexpr quint32 ChiavePiazzabile = 0x9AC6CDD7u;
// Caps the playback loop in DisegnaWmf(), so data made of millions of tiny records still ends in
// bounded time.
constexpr int RecordMassimi = 1000000;

struct Wmf {
    qsizetype record = 0; // where the records start
    QRectF limiti;        // the placeable header's frame, in logical units
    double pollice = 0;   // logical units per inch
};

// Fills w from the optional placeable header and checks the standard one. On false, w.record is
// not set, so callers must stop there.
bool Intestazione(const Dati& d, Wmf& w) {
    qsizetype i = 0;
    if (d.U32(0) == ChiavePiazzabile) {
        // The corners may come in either order. Normalizing makes width and height non-negative,
        // so a later isEmpty() test only rejects a frame without area.
        w.limiti = QRectF(QPointF(d.I16(6), d.I16(8)), QPointF(d.I16(10), d.I16(12))).normalized();
        w.pollice = d.U16(14);
        i = 22;
    }
    // The header length counts 16-bit words: 9 words are the 18 bytes added below. Records thus
    // start at byte 18, or at 40 after a placeable header.
    const quint16 tipo = d.U16(i), lunghezza = d.U16(i + 2);
    if ((tipo != 1 && tipo != 2) || lunghezza != 9) return false;
    w.record = i + 18;
    return true;
}

QPointF Punto(const Dati& d, qsizetype q) {
    return QPointF(d.I16(q), d.I16(q + 2));
}

// y then x, as most records write a point.
QPointF PuntoRovescio(const Dati& d, qsizetype q) {
    return QPointF(d.I16(q + 2), d.I16(q));
}

// bottom, right, top, left.
QRectF RettangoloRovescio(const Dati& d, qsizetype q) {
    // Not normalized: a record with right below left gives a negative width, passed on as it is.
    return QRectF(QPointF(d.I16(q + 6), d.I16(q + 4)), QPointF(d.I16(q + 2), d.I16(q)));
}

// Reads up to n points but stops before one that would cross fine: with n = 5 and 12 bytes left,
// the polygon has 3 points.
QPolygonF Punti(const Dati& d, qsizetype q, int n, qsizetype fine) {
    QPolygonF p;
    for (int k = 0; k < n && q + 4 * k + 4 <= fine; ++k)
        p << Punto(d, q + 4 * k);
    return p;
}

// Applies the records that change the drawing state or the object table; q is the first parameter
// byte and fine the end of the record. False means the record is not one of these, and
// DisegnaWmf() then hands it to Disegna().
bool Stato(Disegno& g, const Dati& d, quint16 f, qsizetype q, qsizetype fine) {
    switch (f) {
    case 0x020B:
        g.s.finestraOrigine = PuntoRovescio(d, q);
        return true;
    case 0x020C:
        g.s.finestra = QSizeF(d.I16(q + 2), d.I16(q));
        return true;
    case 0x001E:
        g.Salva();
        return true;
    case 0x0127:
        // Read as signed, because a restore may count backwards from the current state with a
        // negative number.
        g.Ripristina(d.I16(q));
        return true;
    case 0x0201:
        g.s.sfondo = Colore(d.U32(q));
        return true;
    case 0x0209:
        g.s.testo = Colore(d.U32(q));
        return true;
    case 0x0102:
        g.s.opaco = d.U16(q) == 2;
        return true;
    case 0x012E:
        g.s.allineamento = d.U16(q);
        return true;
    case 0x0106:
        g.s.riempimento = d.U16(q) == 2 ? Qt::WindingFill : Qt::OddEvenFill;
        return true;
    case 0x02FA:
        // Create records carry no index: select and delete refer to objects by slot number, so
        // creation order matters. The pen's width is a point whose y, at q + 4, is not read, which
        // puts the colour at q + 6.
        g.Crea(g.SlotLibero(), NuovaPenna(d.U16(q), d.I16(q + 2), Colore(d.U32(q + 6))));
        return true;
    case 0x02FC:
        g.Crea(g.SlotLibero(), NuovoPennello(d.U16(q), Colore(d.U32(q + 2)), d.U16(q + 6)));
        return true;
    case 0x02FB: {
        // The face name has at most 32 bytes and may be cut short by the end of the record. The
        // clamp turns a record ending before q + 18 into an empty name instead of a negative
        // length, which mid() would take as "to the end".
        QByteArray nome = d.d.mid(q + 18, std::clamp<qsizetype>(fine - q - 18, 0, 32));
        if (const qsizetype zero = nome.indexOf('\0'); zero >= 0) nome.truncate(zero);
        g.Crea(g.SlotLibero(), NuovoFont(d.I16(q), d.I16(q + 8), d.U8(q + 10), d.U8(q + 11), d.U8(q + 12),
                                         d.U8(q + 13), QString::fromLatin1(nome), d.I16(q + 4)));
        return true;
    }
    case 0x00F7: // palettes, regions and pattern brushes take a slot too
    case 0x06FF:
    case 0x01F9:
        // An empty object holds the place. Without it the next object would get this slot, and
        // later select records would pick the wrong one.
        g.Crea(g.SlotLibero(), Oggetto{});
        return true;
    case 0x0142:
        g.Crea(g.SlotLibero(), NuovoPennello(3, QColor(), 0));
        return true;
    case 0x012D:
        g.Seleziona(d.U16(q));
        return true;
    case 0x01F0:
        g.Elimina(d.U16(q));
        return true;
    default:
        return false;
    }
}

// The two text records order their fields differently: 0x0521 has count, string, point; 0x0A32 has
// point, count, options, an optional rectangle, string. Either is dropped whole if its declared
// length runs past fine.
void Testo(Disegno& g, const Dati& d, quint16 f, qsizetype q, qsizetype fine) {
    if (f == 0x0521) {
        const int n = d.U16(q);
        // The string is padded to an even length: for n = 5 it takes 6 bytes, so the point is at q
        // + 8.
        const qsizetype dopo = q + 2 + ((n + 1) & ~1);
        if (dopo + 4 > fine) return;
        g.Testo(PuntoRovescio(d, dopo), TestoNelFont(d.d.mid(q + 2, n), g.s.font), g.s.allineamento & 1);
        return;
    }
    const int n = d.U16(q + 4);
    // Either of the option bits 2 and 4 means that an 8-byte rectangle precedes the string, which
    // then starts at q + 16 instead of q + 8.
    const qsizetype testo = q + 8 + ((d.U16(q + 6) & 6) ? 8 : 0);
    if (testo + n > fine) return;
    g.Testo(PuntoRovescio(d, q), TestoNelFont(d.d.mid(testo, n), g.s.font), g.s.allineamento & 1);
}

void Bitmap(Disegno& g, const Dati& d, quint16 f, qsizetype q, qsizetype fine) {
    // Each kind of record: where its source and destination are, and its bitmap.
    qsizetype dib = 0;
    QRectF destinazione;
    QRect sorgente;
    if (f == 0x0B41) {
        dib = q + 20;
        sorgente = QRect(d.I16(q + 10), d.I16(q + 8), d.I16(q + 6), d.I16(q + 4));
        destinazione = QRectF(d.I16(q + 18), d.I16(q + 16), d.I16(q + 14), d.I16(q + 12));
    } else if (f == 0x0F43) {
        dib = q + 22;
        // One more word after the raster operation shifts every field by 2 bytes compared with
        // 0x0B41.
        sorgente = QRect(d.I16(q + 12), d.I16(q + 10), d.I16(q + 8), d.I16(q + 6));
        destinazione = QRectF(d.I16(q + 20), d.I16(q + 18), d.I16(q + 16), d.I16(q + 14));
    } else {
        dib = q + 16;
        // This record does not stretch: source and destination share the one size at q + 8.
        sorgente = QRect(d.I16(q + 6), d.I16(q + 4), d.I16(q + 10), d.I16(q + 8));
        destinazione = QRectF(d.I16(q + 14), d.I16(q + 12), d.I16(q + 10), d.I16(q + 8));
    }
    const quint32 rop = d.U32(q);
    if (fine - dib < 40) {
        g.Riempi(destinazione, rop); // the variant without a bitmap
        return;
    }
    if (rop == Disegno::Nulla) return;
    g.Bitmap(destinazione, d.d.mid(dib, fine - dib), sorgente);
}

// Draws the records that Stato() declined. Unknown ones are ignored, so the rest of the picture
// still appears.
void Disegna(Disegno& g, const Dati& d, quint16 f, qsizetype q, qsizetype fine) {
    switch (f) {
    case 0x0214:
        g.s.posizione = PuntoRovescio(d, q);
        break;
    case 0x0213:
        g.Linea(PuntoRovescio(d, q));
        break;
    case 0x041B:
        g.Rettangolo(RettangoloRovescio(d, q));
        break;
    case 0x061C:
        // The corner size, height first, comes before the rectangle and moves it to q + 4.
        g.Rettangolo(RettangoloRovescio(d, q + 4), QSizeF(d.I16(q + 2), d.I16(q)));
        break;
    case 0x0418:
        g.Ellisse(RettangoloRovescio(d, q));
        break;
    case 0x0817:
    case 0x0830:
    case 0x081A:
        // Written last to first: end point at q, start point at q + 4, rectangle at q + 8. The
        // last argument tells arc, chord and pie apart.
        g.Arco(RettangoloRovescio(d, q + 8), PuntoRovescio(d, q + 4), PuntoRovescio(d, q),
               f == 0x0817   ? 0
               : f == 0x0830 ? 1
                             : 2);
        break;
    case 0x0324:
    case 0x0325:
        // Both records share one layout; only 0x0324 is a closed polygon, 0x0325 is an open line.
        g.Poligono(Punti(d, q + 2, d.U16(q), fine), f == 0x0324);
        break;
    case 0x0538: {
        const int n = d.U16(q);
        std::vector<QPolygonF> poligoni;
        // All the point counts come first, then all the points: with n = 3 the points start at q +
        // 8.
        qsizetype punti = q + 2 + 2 * qsizetype(n);
        for (int k = 0; k < n && punti < fine; ++k) {
            const int quanti = d.U16(q + 2 + 2 * k);
            poligoni.push_back(Punti(d, punti, quanti, fine));
            punti += 4 * qsizetype(quanti);
        }
        g.PoliPoligono(poligoni, true);
        break;
    }
    case 0x0521:
    case 0x0A32:
        Testo(g, d, f, q, fine);
        break;
    case 0x061D:
        g.Riempi(QRectF(d.I16(q + 10), d.I16(q + 8), d.I16(q + 6), d.I16(q + 4)), d.U32(q));
        break;
    case 0x0B41:
    case 0x0F43:
    case 0x0940:
        Bitmap(g, d, f, q, fine);
        break;
    default:
        break;
    }
}

} // namespace

// Size in pixels at 96 per inch, known only from a placeable header; otherwise an invalid size. A
// frame 2880 units wide at 1440 units per inch gives 192 pixels.
QSizeF DimensioneWmf(const QByteArray& dati) {
    const Dati d{dati};
    Wmf w;
    if (!Intestazione(d, w) || w.pollice <= 0 || w.limiti.isEmpty()) return {};
    return QSizeF(w.limiti.width() * 96.0 / w.pollice, w.limiti.height() * 96.0 / w.pollice);
}

// Plays the records in order onto a transparent image. The result is null for a bad header, an
// empty size, or when nothing was drawn.
QImage DisegnaWmf(const QByteArray& dati, QSize dimensione) {
    const Dati d{dati};
    Wmf w;
    if (!Intestazione(d, w) || dimensione.isEmpty()) return {};
    QImage img(dimensione, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    bool disegnato = false;
    {
        // g lives only in this inner block, so it is gone before img is returned.
        Disegno g(img, QRectF(0, 0, dimensione.width(), dimensione.height()));
        // The logical window fills the picture.
        g.s.modoMappa = 7;
        g.s.viewport = QSizeF(dimensione);
        if (!w.limiti.isEmpty()) {
            // The placeable frame is only the starting window; records 0x020B and 0x020C replace
            // it when they occur.
            g.s.finestraOrigine = w.limiti.topLeft();
            g.s.finestra = w.limiti.size();
        }
        qsizetype i = w.record;
        for (int n = 0; n < RecordMassimi && i + 6 <= dati.size(); ++n) {
            // Lengths count 16-bit words and include the 6-byte record header: 5 means 10 bytes, 4
            // of them parameters.
            const qsizetype lunghezza = qsizetype(d.U32(i)) * 2;
            const quint16 f = d.U16(i + 4);
            if (lunghezza < 6 || f == 0) break; // damaged, or the last record
            // A last record longer than the data is still played with what is there; the test
            // after it then ends the loop.
            const qsizetype fine = std::min<qsizetype>(i + lunghezza, dati.size());
            if (!Stato(g, d, f, i + 6, fine)) Disegna(g, d, f, i + 6, fine);
            if (lunghezza > dati.size() - i) break;
            i += lunghezza;
        }
        disegnato = g.HaDisegnato();
    }
    return disegnato ? img : QImage();
}

} // namespace Rtf::Metafile
