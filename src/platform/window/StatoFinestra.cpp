/*
 * Reads and rewrites X11 window properties over the toolkit's own connection, and tells whether a
 * window manager is present. Both window functions take the same path: get the connection, read
 * the current atoms, change the list, replace the whole property and flush. With a null window or
 * no connection they return without effect. A build without LUMETRA_CON_XCB has empty versions of
 * them and judges the manager by the platform name alone.
 */
#include "platform/window/StatoFinestra.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QWidget>

#if defined(LUMETRA_CON_XCB)
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <cstdlib>
#include <vector>
#include <xcb/xcb.h>
#endif

namespace StatoFinestra {

#if defined(LUMETRA_CON_XCB)
namespace {

// Null on any platform but xcb, so callers must test the result. The connection belongs to the
// toolkit and must not be closed here.
xcb_connection_t* Connessione() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* app = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return app ? app->connection() : nullptr;
}

xcb_atom_t Atomo(xcb_connection_t* c, const char* nome) {
    const QByteArray n(nome);
    // The 0 asks the server to create the atom when it does not exist yet. The call waits for the
    // reply, which must be freed here; a failed request gives XCB_ATOM_NONE.
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(n.size()), n.constData()), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

// The atoms of a window's property of atoms (_NET_WM_STATE, WM_PROTOCOLS).
std::vector<xcb_atom_t> Atomi(xcb_connection_t* c, xcb_window_t w, xcb_atom_t proprieta) {
    std::vector<xcb_atom_t> atomi;
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, proprieta, XCB_ATOM_ATOM, 0, 1024), nullptr);
    // A property that is not set comes back with another type, so the list stays empty. The length
    // is in bytes and an atom takes 4: 12 bytes give 3 atoms.
    if (r && r->format == 32 && r->type == XCB_ATOM_ATOM) {
        const auto* a = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
        atomi.assign(a, a + xcb_get_property_value_length(r) / 4);
    }
    std::free(r);
    return atomi;
}

} // namespace

bool GestoreFinestre() {
    const QString piattaforma = QGuiApplication::platformName();
    if (piattaforma == QLatin1String("offscreen") || piattaforma == QLatin1String("minimal")) return false;
    xcb_connection_t* c = Connessione();
    // Without a connection, xcb counts as having no manager, while any other platform that gets
    // here, such as Windows, is taken to have one.
    if (!c) return piattaforma != QLatin1String("xcb");
    const xcb_setup_t* setup = xcb_get_setup(c);
    const xcb_screen_t* schermo = xcb_setup_roots_iterator(setup).data;
    if (!schermo) return false;
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, schermo->root, Atomo(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 0, 1),
        nullptr);
    const bool presente = r && r->type == XCB_ATOM_WINDOW && xcb_get_property_value_length(r) == 4;
    std::free(r);
    return presente;
}

void FuoriDalleBarre(QWidget* finestra) {
    xcb_connection_t* c = finestra ? Connessione() : nullptr;
    if (!c) return;
    const auto w = static_cast<xcb_window_t>(finestra->winId());
    // The toolkit adds its own states (above, full screen) to these when it maps the window.
    std::vector<xcb_atom_t> stati = Atomi(c, w, Atomo(c, "_NET_WM_STATE"));
    for (const char* nome : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
        const xcb_atom_t a = Atomo(c, nome);
        if (a != XCB_ATOM_NONE && std::find(stati.begin(), stati.end(), a) == stati.end()) stati.push_back(a);
    }
    // Replacing writes the whole list, so the states read above must be in it or they would be
    // lost: one other state already present makes a list of three.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, Atomo(c, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32,
                        uint32_t(stati.size()), stati.data());
    xcb_flush(c);
}

void MaiAttiva(QWidget* finestra) {
    xcb_connection_t* c = finestra ? Connessione() : nullptr;
    if (!c) return;
    const auto w = static_cast<xcb_window_t>(finestra->winId());
    const xcb_atom_t protocolli = Atomo(c, "WM_PROTOCOLS");
    const xcb_atom_t prendiFuoco = Atomo(c, "WM_TAKE_FOCUS");
    std::vector<xcb_atom_t> elenco = Atomi(c, w, protocolli);
    // Without WM_TAKE_FOCUS and with no input hint the window follows the "no input" model:
    // a manager that offers it the focus anyway (icewm) would take the full-screen state's
    // precedence away from the screen below and show its panel again.
    const auto tolto = std::remove(elenco.begin(), elenco.end(), prendiFuoco);
    // With nothing to remove, the property is left as it is.
    if (tolto == elenco.end()) return;
    elenco.erase(tolto, elenco.end());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, protocolli, XCB_ATOM_ATOM, 32, uint32_t(elenco.size()),
                        elenco.data());
    xcb_flush(c);
}

#else

void FuoriDalleBarre(QWidget*) {}

void MaiAttiva(QWidget*) {}

// Under xcb the answer is false, since this build has no means to ask the X server.
bool GestoreFinestre() {
    const QString piattaforma = QGuiApplication::platformName();
    return piattaforma != QLatin1String("offscreen") && piattaforma != QLatin1String("minimal") &&
           piattaforma != QLatin1String("xcb");
}

#endif

} // namespace StatoFinestra
