/*
 * Carries out GDI-style drawing calls, given in logical units, on one QImage through QPainter.
 * Shapes become paths that pass through Figura, which paints them at once or, between
 * IniziaTracciato and the end of recording, adds them to the recorded path; text, bitmaps and
 * brush fills are painted directly even then. Callers change the public state s freely, because
 * Applica rebuilds the painter's transform from it before painting. The free functions turn GDI
 * pens, brushes, fonts and bitmaps into the Qt objects that the object table and the state hold.
 */
#include "platform/rtf/MetafileDisegno.h"

#include "platform/rtf/Codifiche.h"
#include "platform/text/CodePagina.h"

#include <QFontMetricsF>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace Rtf::Metafile {

namespace {

// Bounds the memory that a run of save records can take; Salva ignores further saves at this
// depth.
constexpr std::size_t PilaMassima = 1024;
constexpr std::size_t OggettiMassimi = 65536;

} // namespace

quint32 Dati::U32(qsizetype i) const {
    return Dentro(i, 4) ? qFromLittleEndian<quint32>(d.constData() + i) : 0;
}

quint16 Dati::U16(qsizetype i) const {
    return Dentro(i, 2) ? qFromLittleEndian<quint16>(d.constData() + i) : 0;
}

quint8 Dati::U8(qsizetype i) const {
    return Dentro(i, 1) ? static_cast<quint8>(d[i]) : 0;
}

// Infinities and NaN become 0, so they cannot spread through the transforms built from these
// values.
float Dati::F32(qsizetype i) const {
    const quint32 u = U32(i);
    float f;
    std::memcpy(&f, &u, sizeof f);
    return std::isfinite(f) ? f : 0.0f;
}

// Red is in the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255.
QColor Colore(quint32 c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// A device-independent bitmap is a BMP file without its 14-byte file header.
QImage DaDib(const QByteArray& dib) {
    const Dati d{dib};
    if (dib.size() < 40) return {};
    const quint32 intestazione = d.U32(0);
    const quint16 bit = d.U16(14);
    const quint32 compressione = d.U32(16);
    quint32 colori = d.U32(32);
    // A count of 0 stands for the full palette of the depth, so 8 bits give 256 entries.
    if (colori == 0 && bit <= 8) colori = 1u << bit;
    // BI_BITFIELDS keeps three masks after a 40-byte header.
    const quint32 maschere = (compressione == 3 && intestazione == 40) ? 12 : 0;
    // Offset of the pixels from the start of the file, taking them to follow the palette directly:
    // a 40-byte header with 256 colours gives 14 + 40 + 1024 = 1078. The limits keep the sum from
    // wrapping on damaged sizes.
    const quint32 inizio =
        14 + std::min<quint32>(intestazione, 1024) + maschere + std::min<quint32>(colori, 256) * 4;
    QByteArray bmp("BM");
    // The new bytes are uninitialised; the three writes below fill all twelve after "BM".
    bmp.resize(14);
    qToLittleEndian<quint32>(quint32(14 + dib.size()), bmp.data() + 2);
    qToLittleEndian<quint32>(0, bmp.data() + 6);
    qToLittleEndian<quint32>(inizio, bmp.data() + 10);
    bmp += dib;
    QImage img;
    img.loadFromData(bmp, "BMP");
    return img;
}

Oggetto NuovaPenna(quint32 stile, double larghezza, QColor colore) {
    Oggetto o;
    o.tipo = Oggetto::Penna;
    static const Qt::PenStyle Stili[] = {Qt::SolidLine,      Qt::DashLine, Qt::DotLine,  Qt::DashDotLine,
                                         Qt::DashDotDotLine, Qt::NoPen,    Qt::SolidLine};
    // The line style is in the low four bits; an extended pen has its type, caps and joins above
    // them. 0x00010002 therefore gives 2, a dotted line.
    const quint32 s = stile & 0x0F;
    // Width 0 makes a cosmetic pen, one pixel wide at any scale, and a negative width is raised to
    // it.
    o.penna = QPen(colore, std::clamp(larghezza, 0.0, 10000.0), s < 7 ? Stili[s] : Qt::SolidLine);
    o.penna.setJoinStyle(Qt::MiterJoin);
    if (s == 5) o.penna = Qt::NoPen;
    return o;
}

// Styles other than 0, 1 and 2 ignore the colour, so a caller may pass an invalid one for them. A
// hatch index past the table fills solid.
Oggetto NuovoPennello(quint32 stile, QColor colore, quint32 tratteggio) {
    Oggetto o;
    o.tipo = Oggetto::Pennello;
    static const Qt::BrushStyle Tratti[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                            Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    if (stile == 1)
        o.pennello = Qt::NoBrush;
    else if (stile == 2)
        o.pennello = QBrush(colore, tratteggio < 6 ? Tratti[tratteggio] : Qt::SolidPattern);
    else if (stile == 0)
        o.pennello = QBrush(colore);
    else
        o.pennello = QBrush(QColor(128, 128, 128), Qt::Dense4Pattern); // pattern brushes, roughly
    return o;
}

Oggetto NuovoFont(int altezza, int peso, bool corsivo, bool sottolineato, bool barrato, int charset,
                  const QString& nome, int inclinazione) {
    Oggetto o;
    o.tipo = Oggetto::Font;
    o.font.setFamily(nome.isEmpty() ? QStringLiteral("Arial") : nome);
    o.font.setPixelSize(std::clamp(std::abs(altezza), 1, 100000));
    // Height 0 asks for a default size; without this line the clamp above would leave a font of
    // one pixel.
    if (altezza == 0) o.font.setPixelSize(12);
    o.font.setWeight(peso >= 600 ? QFont::Bold : QFont::Normal);
    o.font.setItalic(corsivo);
    o.font.setUnderline(sottolineato);
    o.font.setStrikeOut(barrato);
    o.codifica = CodificaDaCharset(charset);
    if (o.codifica == 0) o.codifica = 1252;
    // The angle comes in tenths of a degree: 900 is a quarter turn.
    o.rotazione = inclinazione / 10.0;
    // The font's characters are the Unicode ones once mapped: any font shows them.
    if (TipoFontSimboli(nome, charset) != FontSimboli::Nessuno)
        o.font.setFamily(QStringLiteral("DejaVu Sans"));
    // The original name and charset are kept because TestoNelFont needs them to recognise a symbol
    // font after its family has been replaced above.
    o.charset = charset;
    o.nome = nome;
    return o;
}

QString TestoNelFont(const QByteArray& byte, const Oggetto& font) {
    const FontSimboli simboli = TipoFontSimboli(font.nome, font.charset);
    if (simboli == FontSimboli::Nessuno) return CodePagina::Decodificatore(font.codifica).Decodifica(byte);
    QString out;
    for (const char b : byte)
        out += QChar(CarattereSimbolo(simboli, static_cast<unsigned char>(b)));
    return out;
}

// The painter stays open on the image for as long as this object lives, so the image must outlive
// it and should be used only after it is destroyed.
Disegno::Disegno(QImage& immagine, QRectF dispositivo) : p_(&immagine) {
    p_.setRenderHint(QPainter::Antialiasing);
    p_.setRenderHint(QPainter::TextAntialiasing);
    p_.setRenderHint(QPainter::SmoothPixmapTransform);
    if (dispositivo.width() == 0 || dispositivo.height() == 0) dispositivo = QRectF(0, 0, 1, 1);
    // Moves the device rectangle's corner to the origin, then stretches it over the image. With
    // left 100, width 200 and an image 400 wide, x = 150 lands on (150 - 100) * 2 = 100. An empty
    // rectangle was replaced above to avoid dividing by zero.
    dispositivo_ = QTransform::fromTranslate(-dispositivo.left(), -dispositivo.top()) *
                   QTransform::fromScale(immagine.width() / dispositivo.width(),
                                         immagine.height() / dispositivo.height());
    s.font.tipo = Oggetto::Font;
    s.font.font.setFamily(QStringLiteral("Arial"));
    s.font.font.setPixelSize(12);
}

// Qt applies the left factor of a product first, so a point goes through the world transform, the
// window origin, the scale, the viewport origin and last the fit to the image. Only mapping modes
// 7 and 8 scale, and only when no extent is zero.
void Disegno::Applica() {
    QTransform finestra = QTransform::fromTranslate(-s.finestraOrigine.x(), -s.finestraOrigine.y());
    const bool scala = (s.modoMappa == 7 || s.modoMappa == 8) && s.finestra.width() != 0 &&
                       s.finestra.height() != 0 && s.viewport.width() != 0 && s.viewport.height() != 0;
    if (scala) {
        double sx = s.viewport.width() / s.finestra.width(), sy = s.viewport.height() / s.finestra.height();
        if (s.modoMappa == 8) {
            // Mode 8 keeps proportions by using the smaller factor on both axes: a 1000 x 500
            // window on a 200 x 200 viewport gives 0.2 and 0.4, so 0.2 for both. copysign
            // preserves an axis that runs the other way.
            const double m = std::min(std::abs(sx), std::abs(sy));
            sx = std::copysign(m, sx);
            sy = std::copysign(m, sy);
        }
        finestra *= QTransform::fromScale(sx, sy);
    }
    finestra *= QTransform::fromTranslate(s.viewportOrigine.x(), s.viewportOrigine.y());
    p_.setTransform(s.mondo * finestra * dispositivo_);
}

void Disegno::Salva() {
    if (pila_.size() < PilaMassima) pila_.push_back(s);
}

// A negative count goes back from the top, a positive one names a level from the bottom, and 0
// acts as -1. With three saved states, -1 restores the third and leaves two, -2 restores the
// second and leaves one, 1 restores the first and leaves none. Going back further than the stack
// reaches changes nothing. The widening to 64 bits lets the lowest int be negated.
void Disegno::Ripristina(int quanti) {
    if (pila_.empty()) return;
    std::size_t resta = pila_.size();
    if (quanti < 0)
        resta =
            pila_.size() - std::min<std::size_t>(pila_.size(), static_cast<std::size_t>(-(qint64)quanti) - 1);
    else if (quanti > 0)
        resta = std::min<std::size_t>(pila_.size(), static_cast<std::size_t>(quanti));
    if (resta == 0) return;
    s = pila_[resta - 1];
    pila_.resize(resta - 1);
}

// Relies on the map being sorted and on Crea refusing negative slots: the first key that differs
// from the counter marks a gap. Slots 0, 1 and 3 give 2; an empty table gives 0.
int Disegno::SlotLibero() const {
    int slot = 0;
    for (const auto& [k, o] : oggetti_) {
        if (k != slot) break;
        ++slot;
    }
    return slot;
}

// At the limit a slot already in use can still be replaced, since that does not enlarge the table.
void Disegno::Crea(int slot, Oggetto o) {
    if (slot < 0 || (oggetti_.size() >= OggettiMassimi && !oggetti_.count(slot))) return;
    oggetti_[slot] = std::move(o);
}

// The object is copied into the state, so deleting or replacing its slot later does not affect
// what is selected. A font is copied whole because Testo needs its rotation and TestoNelFont its
// code page, charset and name.
void Disegno::Seleziona(int slot) {
    const auto it = oggetti_.find(slot);
    if (it == oggetti_.end()) return;
    const Oggetto& o = it->second;
    if (o.tipo == Oggetto::Penna) s.penna = o.penna;
    if (o.tipo == Oggetto::Pennello) s.pennello = o.pennello;
    if (o.tipo == Oggetto::Font) s.font = o;
}

// Indices 0 to 4 are brushes from white to black, 5 the empty brush, 6 to 8 the white, black and
// empty pens. Higher ones leave the selection alone.
void Disegno::SelezionaDiSerie(quint32 indice) {
    static const int Grigi[] = {255, 192, 128, 64, 0};
    if (indice <= 4) s.pennello = QBrush(QColor(Grigi[indice], Grigi[indice], Grigi[indice]));
    if (indice == 5) s.pennello = Qt::NoBrush;
    if (indice == 6) s.penna = QPen(Qt::white, 0);
    if (indice == 7) s.penna = QPen(Qt::black, 0);
    if (indice == 8) s.penna = Qt::NoPen;
}

void Disegno::Elimina(int slot) {
    oggetti_.erase(slot);
}

// A recorded shape is stored in logical units without pen or brush; Tracciato applies the mapping
// and tools in force when it runs.
void Disegno::Figura(const QPainterPath& p, bool riempi) {
    if (registra_) {
        tracciato_.addPath(p);
        return;
    }
    Applica();
    p_.setPen(s.penna);
    p_.setBrush(riempi ? s.pennello : QBrush(Qt::NoBrush));
    p_.drawPath(p);
    disegnato_ = true;
}

void Disegno::Linea(QPointF a) {
    if (registra_) {
        // Starts a new subpath only when the pen has moved elsewhere, so consecutive lines stay
        // joined and can be closed and filled as one outline.
        if (tracciato_.elementCount() == 0 || tracciato_.currentPosition() != s.posizione)
            tracciato_.moveTo(s.posizione);
        tracciato_.lineTo(a);
    } else {
        QPainterPath p(s.posizione);
        p.lineTo(a);
        Figura(p, false);
    }
    s.posizione = a;
}

void Disegno::Rettangolo(const QRectF& r, QSizeF angoli) {
    QPainterPath p;
    if (angoli.isEmpty())
        p.addRect(r.normalized());
    else
        p.addRoundedRect(r.normalized(), angoli.width() / 2, angoli.height() / 2);
    Figura(p, true);
}

void Disegno::Ellisse(const QRectF& r) {
    QPainterPath p;
    p.addEllipse(r.normalized());
    Figura(p, true);
}

void Disegno::Arco(const QRectF& r, QPointF inizio, QPointF fine, int tipo) {
    const QRectF n = r.normalized();
    if (n.isEmpty()) return;
    const QPointF c = n.center();
    // Angles in Qt's sense (counter-clockwise, y up); GDI draws arcs counter-clockwise on the
    // screen, from the start to the end radial.
    const auto angolo = [&](QPointF q) {
        return std::atan2(-(q.y() - c.y()), q.x() - c.x()) * 180.0 / std::numbers::pi;
    };
    const double a0 = angolo(inizio);
    double ampiezza = angolo(fine) - a0;
    // The sweep must be positive. From 90 to 0 degrees the difference of -90 becomes 270, and
    // equal radials give the full 360.
    if (ampiezza <= 0) ampiezza += 360;
    QPainterPath p;
    if (tipo == 2) {
        p.moveTo(c);
        p.arcTo(n, a0, ampiezza);
        p.closeSubpath();
    } else {
        // Without this move arcTo would add a line from the path's origin to the start of the arc.
        p.arcMoveTo(n, a0);
        p.arcTo(n, a0, ampiezza);
        if (tipo == 1) p.closeSubpath();
    }
    Figura(p, tipo != 0);
}

void Disegno::Poligono(const QPolygonF& punti, bool chiuso) {
    if (punti.size() < 2) return;
    QPainterPath p;
    p.setFillRule(s.riempimento);
    p.addPolygon(punti);
    if (chiuso) p.closeSubpath();
    Figura(p, chiuso);
}

// All polygons share one path so that the fill rule sees them together: with the odd-even rule a
// square inside another is left as a hole, which separate drawing would fill.
void Disegno::PoliPoligono(const std::vector<QPolygonF>& poligoni, bool chiusi) {
    QPainterPath p;
    p.setFillRule(s.riempimento);
    for (const QPolygonF& q : poligoni) {
        if (q.size() < 2) continue;
        p.addPolygon(q);
        if (chiusi) p.closeSubpath();
    }
    Figura(p, chiusi);
}

void Disegno::Bezier(const QPolygonF& punti, bool daPosizione) {
    int i = daPosizione ? 0 : 1;
    if (!daPosizione && punti.isEmpty()) return;
    QPainterPath p(daPosizione ? s.posizione : punti[0]);
    // Each curve takes two control points and an end point. Without daPosizione the first point is
    // the start, so 7 points give two curves; with it 6 do. An incomplete last group is dropped.
    for (; i + 2 < punti.size(); i += 3)
        p.cubicTo(punti[i], punti[i + 1], punti[i + 2]);
    s.posizione = p.currentPosition();
    // Joined to the recorded path rather than added by Figura, which would begin a separate
    // subpath and break the outline.
    if (registra_ && daPosizione) {
        if (tracciato_.elementCount() == 0) tracciato_.moveTo(p.elementAt(0));
        tracciato_.connectPath(p);
        return;
    }
    Figura(p, false);
}

void Disegno::Testo(QPointF punto, const QString& testo, bool usaPosizione) {
    if (testo.isEmpty()) return;
    Applica();
    // Text stays upright whichever way the mapping turns the axes, as Windows draws it.
    const QTransform t = p_.transform();
    const QPointF dove = t.map(usaPosizione ? s.posizione : punto);
    // The mean scale of the mapping, which sizes the font: doubling both axes gives a determinant
    // of 4 and a scale of 2, so 12 pixels become 24.
    const double scala = std::sqrt(std::abs(t.determinant()));
    QFont f = s.font.font;
    const int altezza = f.pixelSize() > 0 ? f.pixelSize() : 12;
    const int pixel = std::clamp(static_cast<int>(std::lround(altezza * scala)), 1, 2000);
    f.setPixelSize(pixel);
    const QFontMetricsF m(f);
    const double larghezza = m.horizontalAdvance(testo);
    double x = 0, y = 0;
    // Centre (6) contains the bit of right (2), and baseline (24) that of bottom (8), so the wider
    // masks are tested first. y is the baseline relative to the reference point.
    if ((s.allineamento & 6) == 6)
        x = -larghezza / 2;
    else if (s.allineamento & 2)
        x = -larghezza;
    if ((s.allineamento & 24) == 24)
        y = 0;
    else if (s.allineamento & 8)
        y = -m.descent();
    else
        y = m.ascent();
    p_.save();
    p_.resetTransform();
    p_.translate(dove);
    // QPainter turns clockwise for positive angles, while rotazione counts counter-clockwise.
    p_.rotate(-s.font.rotazione);
    if (s.opaco) p_.fillRect(QRectF(x, y - m.ascent(), larghezza, m.height()), s.sfondo);
    p_.setFont(f);
    p_.setPen(s.testo);
    p_.drawText(QPointF(x, y), testo);
    p_.restore();
    // The advance was measured in image pixels and returns to logical units: 100 pixels at scale 2
    // move the position by 50.
    if (usaPosizione && scala > 0) s.posizione += QPointF(larghezza / scala, 0);
    disegnato_ = true;
}

void Disegno::Bitmap(const QRectF& destinazione, const QByteArray& dib, QRect sorgente) {
    QImage img = DaDib(dib);
    if (img.isNull()) return;
    if (sorgente.isValid() && sorgente != img.rect()) img = img.copy(sorgente.normalized());
    const bool sottosopra = destinazione.height() < 0, specchio = destinazione.width() < 0;
    // A negative extent asks for a mirrored picture. The flip is done here because the rectangle
    // is normalized before drawing.
    if (sottosopra || specchio) img = img.mirrored(specchio, sottosopra);
    Applica();
    p_.drawImage(destinazione.normalized(), img);
    disegnato_ = true;
}

void Disegno::Riempi(const QRectF& r, quint32 rop) {
    QBrush pennello;
    if (rop == 0x00F00021)
        pennello = s.pennello; // PATCOPY
    else if (rop == 0x00000042)
        pennello = QBrush(Qt::black); // BLACKNESS
    else if (rop == 0x00FF0062)
        pennello = QBrush(Qt::white); // WHITENESS
    // A default QBrush has no style, so an operation not listed above ends here, as does a fill
    // with the empty brush.
    if (pennello.style() == Qt::NoBrush) return;
    Applica();
    p_.fillRect(r.normalized(), pennello);
    disegnato_ = true;
}

void Disegno::IniziaTracciato() {
    tracciato_ = QPainterPath();
    tracciato_.setFillRule(s.riempimento);
    registra_ = true;
}

// Recording is switched off here too, so a path that was never ended can still be drawn. The path
// is emptied afterwards, and its fill rule is read again because it may have changed since
// recording began.
void Disegno::Tracciato(bool traccia, bool riempi) {
    registra_ = false;
    Applica();
    p_.setPen(traccia ? s.penna : QPen(Qt::NoPen));
    p_.setBrush(riempi ? s.pennello : QBrush(Qt::NoBrush));
    tracciato_.setFillRule(s.riempimento);
    p_.drawPath(tracciato_);
    tracciato_ = QPainterPath();
    disegnato_ = true;
}

} // namespace Rtf::Metafile
