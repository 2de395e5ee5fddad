#pragma once
// The pictures of an RTF document (\pict): PNG, JPEG, device-independent bitmaps and Windows
// metafiles (WMF, EMF), at the size the document gives them.

#include <QByteArray>
#include <QImage>
#include <QSizeF>

namespace Rtf {

struct Immagine {
    enum Tipo { Sconosciuto, Png, Jpeg, Wmf, Emf, Dib, Mac } tipo = Sconosciuto;
    QByteArray esadecimali;
    QByteArray binari;
    int larghezza = 0, altezza = 0;         // \picw, \pich: pixels, or 0.01 mm for a metafile
    int larghezzaMeta = 0, altezzaMeta = 0; // \picwgoal, \pichgoal: twips
    int scalaX = 100, scalaY = 100;         // \picscalex, \picscaley: per cent
    int tagli[4] = {0, 0, 0, 0};            // \piccropl, t, r, b: twips cut off each side
};

struct ImmagineLetta {
    QImage immagine;
    QSizeF dimensione;      // pixels of the 96 dpi layout
    bool disegnata = false; // false: immagine is an empty box of the picture's size
};

// Never fails: a picture that cannot be drawn is a framed empty box of its size.
ImmagineLetta LeggiImmagine(const Immagine& immagine);

} // namespace Rtf
