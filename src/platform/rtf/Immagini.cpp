/*
 * Decodes a picture and settles its layout size. Bitmaps are decoded first, since their pixel
 * count may have to supply the size, while metafiles are only measured at that point and drawn
 * once the scaled size is known. The goal size comes first, then the declared size, then the
 * natural one, then 32 by 32 pixels. Cropping is subtracted before the scale is applied, and a
 * picture that yields no image is replaced by a framed box.
 */
#include "platform/rtf/Immagini.h"

#include "platform/rtf/Metafile.h"
#include "platform/rtf/MetafileDisegno.h"

#include <QPainter>
#include <QtMath>
#include <algorithm>

namespace Rtf {

namespace {

// 1440 twips to the inch over 96 pixels to the inch.
constexpr double TwipPerPixel = 15.0;
constexpr double PixelPerCentesimoDiMm = 96.0 / 2540.0;
constexpr double LatoMassimo = 4000.0;

// Binary data wins over hex. An unpaired last digit is dropped, because fromHex pairs digits from
// the end and would shift every byte.
QByteArray Dati(const Immagine& im) {
    if (!im.binari.isEmpty()) return im.binari;
    QByteArray esa = im.esadecimali;
    if (esa.size() % 2) esa.chop(1);
    return QByteArray::fromHex(esa);
}

// The box has at most 1200 pixels a side, though the layout size reported with it may reach 4000.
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
    const bool metafile = im.tipo == Immagine::Wmf || im.tipo == Immagine::Emf;
    QImage img;
    QSizeF naturale; // pixels, from the picture itself
    switch (im.tipo) {
    case Immagine::Png:
    case Immagine::Jpeg:
        img.loadFromData(dati, im.tipo == Immagine::Png ? "PNG" : "JPEG");
        if (img.isNull()) img.loadFromData(dati); // a writer that named the wrong kind
        break;
    case Immagine::Dib:
        img = Metafile::DaDib(dati);
        break;
    case Immagine::Wmf:
    case Immagine::Emf:
        naturale = DimensioneMetafile(dati, im.tipo == Immagine::Emf);
        break;
    default:
        break;
    }
    if (!img.isNull()) naturale = img.size();
    double larghezza = 0, altezza = 0;
    // Both sides must be positive for a size to count: 2880 by 1440 twips gives 192 by 96 pixels.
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
    // A zero or negative scale becomes 1 per cent.
    const double sx = std::clamp(im.scalaX, 1, 1000) / 100.0, sy = std::clamp(im.scalaY, 1, 1000) / 100.0;
    if (metafile)
        img = DisegnaMetafile(dati, im.tipo == Immagine::Emf,
                              QSize(qCeil(std::clamp(larghezza * sx, 1.0, LatoMassimo)),
                                    qCeil(std::clamp(altezza * sy, 1.0, LatoMassimo))));
    // Cropping (\\piccropX, twips of the picture before scaling) keeps a part of the picture, as
    // much smaller; a negative crop (a margin added) is left out.
    const double l = std::max(0, im.tagli[0]) / TwipPerPixel, t = std::max(0, im.tagli[1]) / TwipPerPixel;
    const double r = std::max(0, im.tagli[2]) / TwipPerPixel, b = std::max(0, im.tagli[3]) / TwipPerPixel;
    // Cuts that would leave nothing are ignored altogether.
    if (l + r + t + b > 0 && l + r < larghezza && t + b < altezza) {
        if (!img.isNull()) {
            // Converts layout pixels to image pixels: an image 400 wide laid out at 200 has a
            // factor of 2, so a left cut of 150 twips, 10 layout pixels, removes 20 image columns.
            const double fx = img.width() / larghezza, fy = img.height() / altezza;
            img = img.copy(QRectF(l * fx, t * fy, (larghezza - l - r) * fx, (altezza - t - b) * fy).toRect());
        }
        larghezza -= l + r;
        altezza -= t + b;
    }
    larghezza = std::clamp(larghezza * sx, 1.0, LatoMassimo);
    altezza = std::clamp(altezza * sy, 1.0, LatoMassimo);
    ImmagineLetta out;
    out.dimensione = QSizeF(larghezza, altezza);
    out.disegnata = !img.isNull();
    out.immagine = out.disegnata ? img : Riquadro(out.dimensione);
    return out;
}

} // namespace Rtf
