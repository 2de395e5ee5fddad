"""What the window manager and the X server say about the program's windows: ids, geometry,
EWMH state and stacking, and the requests a user makes through the manager (close from the
title bar or the task bar, minimise, restore). Everything through xdotool, wmctrl and xprop."""

import os
import re
import subprocess
import time

from lumetra_e2e import Fallito, attendi


def _esegui(*comando):
    return subprocess.run(list(map(str, comando)), capture_output=True, text=True, timeout=10).stdout


def gestore():
    """The window manager the desktop runs ("" on a bare X server)."""
    return os.environ.get("LUMETRA_E2E_WM", "")


def display():
    """(width, height) of the display."""
    m = re.search(r"dimensions:\s+(\d+)x(\d+)", _esegui("xdpyinfo"))
    if m:
        return int(m.group(1)), int(m.group(2))
    w, h = _esegui("xdotool", "getdisplaygeometry").split()
    return int(w), int(h)


def geometria(wid):
    """(x, y, w, h) of a window's inside, in root coordinates (xwininfo's absolute corner:
    xdotool adds a reparenting manager's frame offset once more)."""
    out = _esegui("xwininfo", "-id", wid)
    def campo(nome):
        m = re.search(nome + r":\s+(-?\d+)", out)
        if not m:
            raise Fallito(f"xwininfo non dà {nome} della finestra {wid}")
        return int(m.group(1))
    return campo("Absolute upper-left X"), campo("Absolute upper-left Y"), campo("Width"), campo("Height")


def mappate(pid, titolo):
    """Ids of the program's mapped windows whose title starts with titolo, largest first."""
    ids = _esegui("xdotool", "search", "--all", "--onlyvisible", "--pid", pid, "--name", "^" + re.escape(titolo)).split()
    def area(w):
        try:
            g = geometria(w)
            return g[2] * g[3]
        except Exception:
            return 0
    return sorted(ids, key=area, reverse=True)


def schermo(pid, titolo, timeout=20):
    """The id of the program's full window with that title (not a message box of the same title)."""
    return attendi(lambda: (mappate(pid, titolo) or [None])[0], f"la finestra X {titolo!r}", timeout)


def stati(wid):
    """The window's _NET_WM_STATE atoms, without the prefix: {"FULLSCREEN", "SKIP_TASKBAR", ...}."""
    out = _esegui("xprop", "-id", wid, "_NET_WM_STATE")
    return {a.strip().replace("_NET_WM_STATE_", "") for a in out.partition("=")[2].split(",") if a.strip()}


def attendi_stati(wid, attesi, timeout=5):
    """The window's states once they include attesi (a manager applies a request a moment after
    the program sends it); the states seen last when they never do."""
    fine = time.monotonic() + timeout
    while True:
        st = stati(wid)
        if set(attesi) <= st or time.monotonic() > fine:
            return st
        time.sleep(0.05)


def transitoria_per(wid):
    """The id the window is transient for, or None."""
    m = re.search(r"window id # (0x[0-9a-f]+)", _esegui("xprop", "-id", wid, "WM_TRANSIENT_FOR"))
    return int(m.group(1), 16) if m else None


def bordi(wid):
    """(left, right, top, bottom) of the manager's frame around the window; zeros without one."""
    out = _esegui("xprop", "-id", wid, "_NET_FRAME_EXTENTS")
    numeri = [int(v) for v in re.findall(r"\d+", out.partition("=")[2])]
    return tuple(numeri) if len(numeri) == 4 else (0, 0, 0, 0)


def impilamento():
    """Managed windows from the bottom to the top, as integers."""
    out = _esegui("xprop", "-root", "_NET_CLIENT_LIST_STACKING")
    return [int(v, 16) for v in re.findall(r"0x[0-9a-f]+", out)]


def chiudi_da_gestore(wid):
    """What a title bar's close button or the task bar's "Close" does: the manager asks the
    window to close (WM_DELETE_WINDOW)."""
    _esegui("wmctrl", "-i", "-c", wid)


def minimizza(wid):
    _esegui("xdotool", "windowminimize", "--sync", wid)


def ripristina(wid):
    """A click on the window's task-bar entry: the manager maps it again and activates it."""
    _esegui("wmctrl", "-i", "-a", wid)


def desktop():
    """(current desktop, number of desktops) as the manager announces them."""
    righe = _esegui("wmctrl", "-d").splitlines()
    corrente = next((i for i, r in enumerate(righe) if r.split()[1:2] == ["*"]), 0)
    return corrente, len(righe)


def vai_al_desktop(numero):
    _esegui("wmctrl", "-s", numero)


def mappata(wid):
    return "IsViewable" in _esegui("xwininfo", "-id", wid)


def si_intersecano(a, b):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah


def verifica_gestore():
    if not gestore():
        return "saltato: nessun gestore di finestre (vedi it_e2e_gestori.sh)"
    if not _esegui("xprop", "-root", "_NET_SUPPORTING_WM_CHECK").count("window id"):
        raise Fallito(f"il gestore {gestore()} non risponde")
    return None
