#pragma once
// The bitmaps inside Windows metafiles. A WMF or EMF picture pasted from another program is
// mostly one bitmap drawn into the picture's frame (META_STRETCHDIB, META_DIBSTRETCHBLT,
// META_DIBBITBLT; EMR_STRETCHDIBITS): that bitmap is the picture. Metafiles of lines and text
// alone are not drawn (the reader shows a box of their size).

#include <QByteArray>

namespace Rtf {

// The largest device-independent bitmap (BITMAPINFO and its bits) a metafile draws; empty
// when it draws none. Reads only inside the data, whatever its records claim.
QByteArray BitmapDelMetafile(const QByteArray& dati, bool enhanced);

} // namespace Rtf
