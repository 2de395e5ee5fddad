#include "platform/rtf/Metafile.h"

#include "platform/rtf/MetafileDisegno.h"

namespace Rtf {

QSizeF DimensioneMetafile(const QByteArray& dati, bool enhanced) {
    return enhanced ? Metafile::DimensioneEmf(dati) : Metafile::DimensioneWmf(dati);
}

QImage DisegnaMetafile(const QByteArray& dati, bool enhanced, QSize dimensione) {
    // Drawn at twice the layout's size, so that it stays sharp on a scaled screen, within bounds.
    QSize lato = dimensione * 2;
    if (lato.width() > 2400 || lato.height() > 2400) lato.scale(2400, 2400, Qt::KeepAspectRatio);
    lato = lato.expandedTo(QSize(1, 1));
    return enhanced ? Metafile::DisegnaEmf(dati, lato) : Metafile::DisegnaWmf(dati, lato);
}

} // namespace Rtf
