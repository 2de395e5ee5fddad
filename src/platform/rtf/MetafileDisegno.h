#pragma once
// What the WMF and EMF players share: the device context (pens, brushes, fonts, colours,
// the current position, window and viewport), the table of objects, and the drawing of
// shapes, text and bitmaps on a QPainter.

#include <QBrush>
#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QTransform>
#include <map>
#include <optional>
#include <vector>

namespace Rtf::Metafile {

// Little-endian values read inside the data only: 0 past its end.
struct Dati {
    const QByteArray& d;
    quint32 U32(qsizetype i) const;
    qint32 I32(qsizetype i) const { return static_cast<qint32>(U32(i)); }
    quint16 U16(qsizetype i) const;
    qint16 I16(qsizetype i) const { return static_cast<qint16>(U16(i)); }
    quint8 U8(qsizetype i) const;
    float F32(qsizetype i) const;
    bool Dentro(qsizetype i, qsizetype n) const {
        return i >= 0 && n >= 0 && i <= d.size() && n <= d.size() - i;
    }
};

QColor Colore(quint32 colorref);

struct Oggetto {
    enum Tipo { Nessuno, Penna, Pennello, Font } tipo = Nessuno;
    QPen penna;
    QBrush pennello;
    QFont font;
    int codifica = 1252;  // the font's code page, for the text of WMF and of EMR_EXTTEXTOUTA
    double rotazione = 0; // degrees, counter-clockwise
    int charset = 0;
    QString nome;
};

struct StatoDc {
    QPen penna{Qt::black};
    QBrush pennello{Qt::white};
    Oggetto font;
    QColor testo{Qt::black}, sfondo{Qt::white};
    bool opaco = true;
    int allineamento = 0; // TA_xxx
    Qt::FillRule riempimento = Qt::OddEvenFill;
    QPointF posizione;
    int modoMappa = 1; // MM_TEXT
    QPointF finestraOrigine, viewportOrigine;
    QSizeF finestra, viewport;
    QTransform mondo;
};

class Disegno {
public:
    // dispositivo: the rectangle of device units that fills the image.
    Disegno(QImage& immagine, QRectF dispositivo);

    StatoDc s;
    void Salva();
    void Ripristina(int quanti);

    // Objects: WMF puts each new one in the lowest free slot, EMF names its slot.
    int SlotLibero() const;
    void Crea(int slot, Oggetto o);
    void Seleziona(int slot);
    void SelezionaDiSerie(quint32 indice);
    void Elimina(int slot);

    // Drawing, in logical units.
    void Linea(QPointF a);
    void Rettangolo(const QRectF& r, QSizeF angoli = {});
    void Ellisse(const QRectF& r);
    void Arco(const QRectF& r, QPointF inizio, QPointF fine, int tipo); // 0 arc, 1 chord, 2 pie
    void Poligono(const QPolygonF& p, bool chiuso);
    void PoliPoligono(const std::vector<QPolygonF>& p, bool chiusi);
    void Bezier(const QPolygonF& p, bool daPosizione);
    void Testo(QPointF punto, const QString& testo, bool usaPosizione);
    void Bitmap(const QRectF& destinazione, const QByteArray& dib, QRect sorgente = {});
    // PATBLT and its kin: the brush, black or white over a rectangle, by the raster
    // operation; the operations that keep or invert what is there change nothing.
    void Riempi(const QRectF& r, quint32 rop);
    // The raster operation that leaves the picture as it is.
    static constexpr quint32 Nulla = 0x00AA0029;

    // Paths (EMF).
    void IniziaTracciato();
    void FinisciTracciato() { registra_ = false; }
    void ChiudiFigura() { tracciato_.closeSubpath(); }
    void Tracciato(bool traccia, bool riempi);

    bool HaDisegnato() const { return disegnato_; }

private:
    void Applica();
    void Figura(const QPainterPath& p, bool riempi);

    QPainter p_;
    QTransform dispositivo_;
    std::vector<StatoDc> pila_;
    std::map<int, Oggetto> oggetti_;
    QPainterPath tracciato_;
    bool registra_ = false;
    bool disegnato_ = false;
};

QImage DaDib(const QByteArray& dib);

// The two players (MetafileWmf.cpp, MetafileEmf.cpp).
QSizeF DimensioneWmf(const QByteArray& dati);
QImage DisegnaWmf(const QByteArray& dati, QSize dimensione);
QSizeF DimensioneEmf(const QByteArray& dati);
QImage DisegnaEmf(const QByteArray& dati, QSize dimensione);

// GDI's pens (PS_xxx styles), brushes (BS_xxx, HS_xxx) and fonts (LOGFONT) as Qt draws them.
Oggetto NuovaPenna(quint32 stile, double larghezza, QColor colore);
Oggetto NuovoPennello(quint32 stile, QColor colore, quint32 tratteggio);
Oggetto NuovoFont(int altezza, int peso, bool corsivo, bool sottolineato, bool barrato, int charset,
                  const QString& nome, int inclinazione);
// Text in a font's charset (WMF, EMR_EXTTEXTOUTA), symbol fonts mapped to the characters they show.
QString TestoNelFont(const QByteArray& byte, const Oggetto& font);

} // namespace Rtf::Metafile
