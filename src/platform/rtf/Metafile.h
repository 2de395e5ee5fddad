#pragma once
// Windows metafiles (WMF and the enhanced EMF) drawn with QPainter: lines, shapes, paths,
// text and bitmaps, the records word processors and drawing programs write. What a record
// asks for beyond the data is never read; a damaged metafile draws what it can.

#include <QByteArray>
#include <QImage>
#include <QSizeF>

namespace Rtf {

// The picture's own size in pixels of 96 dpi, when the metafile gives it (an empty size
// when it does not, or the data is no metafile).
QSizeF DimensioneMetafile(const QByteArray& dati, bool enhanced);

// The drawing at the given size in pixels; a null image when the data is no metafile or it
// draws nothing.
QImage DisegnaMetafile(const QByteArray& dati, bool enhanced, QSize dimensione);

} // namespace Rtf
