#include "platform/rtf/Immagini.h"

#include "platform/rtf/Metafile.h"

#include <QPainter>
#include <QtEndian>
#include <algorithm>

namespace Rtf {

namespace {

constexpr double TwipPerPixel = 15.0;
constexpr double PixelPerCentesimoDiMm = 96.0 / 2540.0;
constexpr double LatoMassimo = 4000.0;

QByteArray Dati(const Immagine& im) {
    if (!im.binari.isEmpty()) return im.binari;
    QByteArray esa = im.esadecimali;
    if (esa.size() % 2) esa.chop(1);
    return QByteArray::fromHex(esa);
}

// A device-independent bitmap is a BMP file without its 14-byte file header.
QImage DaDib(const QByteArray& dib) {
    if (dib.size() < 40) return {};
    const quint32 intestazione = qFromLittleEndian<quint32>(dib.constData());
    const quint16 bit = qFromLittleEndian<quint16>(dib.constData() + 14);
    quint32 colori = dib.size() >= 36 ? qFromLittleEndian<quint32>(dib.constData() + 32) : 0;
    if (colori == 0 && bit <= 8) colori = 1u << bit;
    const quint32 inizio = 14 + std::min<quint32>(intestazione, 1024) + std::min<quint32>(colori, 256) * 4;
    QByteArray bmp("BM");
    bmp.resize(14);
    qToLittleEndian<quint32>(quint32(14 + dib.size()), bmp.data() + 2);
    qToLittleEndian<quint32>(0, bmp.data() + 6);
    qToLittleEndian<quint32>(inizio, bmp.data() + 10);
    bmp += dib;
    QImage img;
    img.loadFromData(bmp, "BMP");
    return img;
}

QImage Riquadro(QSizeF dimensione) {
    const QSize lato(std::clamp(qRound(dimensione.width()), 1, 1200),
                     std::clamp(qRound(dimensione.height()), 1, 1200));
    QImage img(lato, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setPen(QPen(QColor(160, 160, 160), 1));
    p.drawRect(QRectF(0.5, 0.5, lato.width() - 1.0, lato.height() - 1.0));
    return img;
}

} // namespace

ImmagineLetta LeggiImmagine(const Immagine& im) {
    const QByteArray dati = Dati(im);
    QImage img;
    QSizeF naturale; // pixels, from the picture itself
    switch (im.tipo) {
    case Immagine::Png:
    case Immagine::Jpeg:
        img.loadFromData(dati, im.tipo == Immagine::Png ? "PNG" : "JPEG");
        if (img.isNull()) img.loadFromData(dati); // a writer that named the wrong kind
        break;
    case Immagine::Dib:
        img = DaDib(dati);
        break;
    case Immagine::Wmf:
    case Immagine::Emf:
        img = DaDib(BitmapDelMetafile(dati, im.tipo == Immagine::Emf));
        break;
    default:
        break;
    }
    const bool metafile = im.tipo == Immagine::Wmf || im.tipo == Immagine::Emf;
    if (!img.isNull()) naturale = img.size();
    double larghezza = 0, altezza = 0;
    if (im.larghezzaMeta > 0 && im.altezzaMeta > 0) {
        larghezza = im.larghezzaMeta / TwipPerPixel;
        altezza = im.altezzaMeta / TwipPerPixel;
    } else if (im.larghezza > 0 && im.altezza > 0) {
        const double fattore = metafile ? PixelPerCentesimoDiMm : 1.0;
        larghezza = im.larghezza * fattore;
        altezza = im.altezza * fattore;
    } else if (!naturale.isEmpty()) {
        larghezza = naturale.width();
        altezza = naturale.height();
    } else {
        larghezza = altezza = 32;
    }
    larghezza = std::clamp(larghezza * std::clamp(im.scalaX, 1, 1000) / 100.0, 1.0, LatoMassimo);
    altezza = std::clamp(altezza * std::clamp(im.scalaY, 1, 1000) / 100.0, 1.0, LatoMassimo);
    ImmagineLetta out;
    out.dimensione = QSizeF(larghezza, altezza);
    out.disegnata = !img.isNull();
    out.immagine = out.disegnata ? img : Riquadro(out.dimensione);
    return out;
}

} // namespace Rtf
