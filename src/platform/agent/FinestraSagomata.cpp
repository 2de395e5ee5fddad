/*
 * Shows a subclass's drawing in a frameless, see-through surface that takes neither mouse nor
 * keyboard. The surface is either a window of its own or, where DentroLoSchermo says so, a child
 * of the owning screen; callers use global coordinates in both cases. Ridisegna paints the picture
 * into an image through Disegna and paintEvent only copies that image, so a change of look needs a
 * call to Ridisegna. Where no compositor blends the desktop, the window is also cut to the
 * picture's outline.
 */
#include "platform/agent/FinestraSagomata.h"

#include "platform/window/StatoFinestra.h"

#include <QApplication>
#include <QBitmap>
#include <QGuiApplication>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QWindow>

#if QT_CONFIG(xcb)
#include <dlfcn.h>

namespace {

// The few xcb calls needed to ask whether a compositing manager runs; resolved from the xcb
// library Qt has already loaded, so the program needs no X11 development files.
struct CookieXcb {
    unsigned int sequence;
};
// These two are laid over memory filled in by xcb, so the order and size of their fields must
// match the library's own replies.
struct RispostaAtomo {
    quint8 response_type, pad0;
    quint16 sequence;
    quint32 length, atom;
};
struct RispostaProprietario {
    quint8 response_type, pad0;
    quint16 sequence;
    quint32 length, owner;
};

// Answers true whenever the question cannot be put: library, functions or atom missing. Only a
// missing owner of the selection gives false. Both replies are waited for, so the call blocks for
// a short exchange with the X server.
bool CompositoreX11(xcb_connection_t* c) {
    // RTLD_NOLOAD finds the library only if it is already in the process. It still adds a
    // reference, which the dlclose below gives back.
    void* xcb = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_NOLOAD);
    if (!xcb) return true;
    using InternAtom = CookieXcb (*)(xcb_connection_t*, quint8, quint16, const char*);
    using InternAtomReply = RispostaAtomo* (*)(xcb_connection_t*, CookieXcb, void**);
    using GetOwner = CookieXcb (*)(xcb_connection_t*, quint32);
    using GetOwnerReply = RispostaProprietario* (*)(xcb_connection_t*, CookieXcb, void**);
    auto internAtom = reinterpret_cast<InternAtom>(dlsym(xcb, "xcb_intern_atom"));
    auto internAtomReply = reinterpret_cast<InternAtomReply>(dlsym(xcb, "xcb_intern_atom_reply"));
    auto getOwner = reinterpret_cast<GetOwner>(dlsym(xcb, "xcb_get_selection_owner"));
    auto getOwnerReply = reinterpret_cast<GetOwnerReply>(dlsym(xcb, "xcb_get_selection_owner_reply"));
    bool attivo = true;
    if (internAtom && internAtomReply && getOwner && getOwnerReply) {
        // By convention a compositing manager owns the selection with this name followed by the
        // screen number, so an owner of 0 means that none runs.
        const QByteArray nome = "_NET_WM_CM_S" + QByteArray::number(0);
        RispostaAtomo* atomo =
            internAtomReply(c, internAtom(c, 0, quint16(nome.size()), nome.constData()), nullptr);
        if (atomo) {
            RispostaProprietario* p = getOwnerReply(c, getOwner(c, atomo->atom), nullptr);
            attivo = p && p->owner != 0;
            // xcb allocates its replies with malloc and leaves them to the caller to free.
            free(p);
            free(atomo);
        }
    }
    dlclose(xcb);
    return attivo;
}

} // namespace
#endif

FinestraSagomata::FinestraSagomata(const QString& titolo)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput |
                           Qt::NoDropShadowWindowHint) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setWindowTitle(titolo);
}

namespace {
// Empty leaves the choice to the platform; a value overrides it for every such window.
std::optional<bool> sceltaInterna;
} // namespace

bool FinestraSagomata::DentroLoSchermo() {
    if (sceltaInterna) return *sceltaInterna;
    const QString piattaforma = QGuiApplication::platformName();
    // Wayland gives ordinary windows no way to place themselves at global coordinates. The xcb
    // platform with WAYLAND_DISPLAY set is an X11 program running inside such a session, and is
    // treated alike.
    if (piattaforma.startsWith(QLatin1String("wayland"))) return true;
    return piattaforma == QLatin1String("xcb") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

void FinestraSagomata::ImpostaDentroLoSchermo(std::optional<bool> scelta) {
    sceltaInterna = scelta;
}

void FinestraSagomata::setProprietario(QWidget* schermo) {
    proprietario_ = schermo;
    if (!schermo || !DentroLoSchermo() || parentWidget() == schermo) return;
    // Position and visibility are read before the change of parent: setParent hides the widget,
    // and afterwards pos() counts from the new parent.
    const QPoint angolo = Angolo();
    const bool visibile = isVisible();
    setParent(schermo, Qt::Widget);
    // Found by its name among the screen's children, as its window would be by its title.
    setAccessibleName(windowTitle());
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    SpostaA(angolo);
    if (visibile) show();
}

// Angolo and SpostaA are each other's inverse, and they alone convert between global coordinates
// and the parent's.
QPoint FinestraSagomata::Angolo() const {
    return Interna() ? parentWidget()->mapToGlobal(pos()) : pos();
}

void FinestraSagomata::SpostaA(QPoint angolo) {
    move(Interna() ? parentWidget()->mapFromGlobal(angolo) : angolo);
}

bool FinestraSagomata::Visibile(const QRect& r) const {
    if (Interna()) return QRect(parentWidget()->mapToGlobal(QPoint()), parentWidget()->size()).intersects(r);
    for (const QScreen* s : QGuiApplication::screens())
        if (s->geometry().intersects(r)) return true;
    return false;
}

QRect FinestraSagomata::AreaDisponibile(QPoint punto) const {
    if (Interna()) return QRect(parentWidget()->mapToGlobal(QPoint()), parentWidget()->size());
    // A point outside every screen falls back to the primary one, and with no screen at all to a
    // fixed size, so the result is never empty for lack of a screen.
    const QScreen* schermo = QGuiApplication::screenAt(punto);
    if (!schermo) schermo = QGuiApplication::primaryScreen();
    return schermo ? schermo->availableGeometry() : QRect(0, 0, 1920, 1080);
}

void FinestraSagomata::Davanti() {
    if (Interna() || QGuiApplication::platformName() != QLatin1String("offscreen")) raise();
}

bool FinestraSagomata::Composizione() {
#if QT_CONFIG(xcb)
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return true;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return !x11 || !x11->connection() || CompositoreX11(x11->connection());
#else
    // Other systems always compose their windows.
    return true;
#endif
}

void FinestraSagomata::showEvent(QShowEvent* e) {
    if (Interna()) {
        // Inside the screen nothing is asked of the window system, and nothing is cut out.
        sagomata_ = false;
        QWidget::showEvent(e);
        Ridisegna();
        return;
    }
    QWidget* attiva = QApplication::activeWindow();
    // Remembered so that event() can give the keyboard back to it.
    if (attiva && attiva != this) precedente_ = attiva;
    // A window manager stacks a transient window above its owner, also when the owner is
    // full screen (where "always on top" alone loses under some managers).
    if (QWindow* w = windowHandle()) {
        QWindow* schermo = proprietario_ ? proprietario_->windowHandle() : nullptr;
        if (w->transientParent() != schermo) w->setTransientParent(schermo);
    }
    StatoFinestra::FuoriDalleBarre(this);
    StatoFinestra::MaiAttiva(this);
    // Asked again at each showing, since a compositor may have started or stopped meanwhile; a
    // mask left from before is then removed.
    sagomata_ = !Composizione();
    if (!sagomata_) clearMask();
    QWidget::showEvent(e);
    Ridisegna();
}

bool FinestraSagomata::event(QEvent* e) {
    // A platform that activates the window anyway: the keyboard goes straight back.
    if (e->type() == QEvent::WindowActivate && precedente_ && precedente_ != this) {
        // The hand-back is queued so that the present activation finishes first, and the guarded
        // pointer covers a window destroyed in between.
        QPointer<QWidget> prima = precedente_;
        QMetaObject::invokeMethod(
            this,
            [prima] {
                if (prima) prima->activateWindow();
            },
            Qt::QueuedConnection);
    }
    return QWidget::event(e);
}

void FinestraSagomata::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    Ridisegna();
}

void FinestraSagomata::Ridisegna() {
    // Nothing is drawn while hidden; showEvent calls this again and catches up.
    if (!isVisible()) return;
    const qreal dpr = devicePixelRatioF();
    // The image is in device pixels: 170 x 204 at a ratio of 1.5 becomes 255 x 306. With the ratio
    // set on it, Disegna still paints in logical units.
    const QSize dimensione = (QSizeF(size()) * dpr).toSize();
    if (immagine_.size() != dimensione) immagine_ = QImage(dimensione, QImage::Format_ARGB32_Premultiplied);
    immagine_.setDevicePixelRatio(dpr);
    // A reused image still holds the last frame and a new one holds undefined pixels.
    immagine_.fill(Qt::transparent);
    {
        // The braces end the painter before the image is read below.
        QPainter p(&immagine_);
        p.setRenderHint(QPainter::Antialiasing);
        Disegna(p);
    }
    if (sagomata_) {
        // Half-covered edge pixels belong to the shape; fainter ones to the desktop.
        QImage alfa = immagine_.convertToFormat(QImage::Format_Alpha8);
        QImage sagoma(alfa.size(), QImage::Format_MonoLSB);
        // Index 1 is black, which a bitmap mask takes as "inside".
        sagoma.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
        sagoma.fill(0);
        for (int y = 0; y < alfa.height(); ++y) {
            const uchar* riga = alfa.constScanLine(y);
            uchar* bit = sagoma.scanLine(y);
            // Eight pixels share a byte, lowest bit first: x = 10 sets bit 2 of byte 1.
            for (int x = 0; x < alfa.width(); ++x)
                if (riga[x] >= 110) bit[x >> 3] |= uchar(1u << (x & 7));
        }
        QBitmap maschera = QBitmap::fromImage(sagoma);
        // Keeps the region in image pixels, as the division by the ratio follows by hand.
        maschera.setDevicePixelRatio(1);
        QRegion regione(maschera);
        if (dpr != 1) {
            // The mask is in logical pixels.
            QRegion logica;
            // Rounds outwards so that no edge is lost: at 1.5, three pixels starting at 1 span
            // 0.67 to 2.67 and become 0 to 3.
            for (const QRect& r : regione)
                logica += QRectF(QPointF(r.topLeft()) / dpr, QSizeF(r.size()) / dpr).toAlignedRect();
            regione = logica;
        }
        // Qt takes an empty region as no mask at all, which would show the whole rectangle, so a
        // blank picture keeps a single pixel.
        setMask(regione.isEmpty() ? QRegion(0, 0, 1, 1) : regione);
    }
    update();
}

void FinestraSagomata::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // A window of its own starts clear; inside a screen the screen shows through.
    if (!Interna()) {
        // Source mode replaces the pixels; blending a transparent colour over them would change
        // nothing and leave the previous frame.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(rect(), Qt::transparent);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    if (!immagine_.isNull()) p.drawImage(QPointF(0, 0), immagine_);
}
