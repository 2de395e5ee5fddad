"""Driving the real lumetra program in a real X window, as a person would.

Windows and controls are found through AT-SPI (pyatspi) by their accessible names; the mouse
and the keyboard are real X events sent with xdotool; screenshots come from ImageMagick's
`import`. Every wait has a timeout and fails with a message that says what was expected and
what the screen showed instead.
"""

import os
import shutil
import subprocess
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
import pyatspi  # noqa: E402

TITOLO = "Esercizi per la lumetra"
SI = ("Sì", "&Sì", "Si", "Yes")
NO = ("No", "&No")
ATTESA = float(os.environ.get("LUMETRA_E2E_ATTESA", "20"))


class Fallito(AssertionError):
    pass


def attendi(condizione, descrizione, timeout=ATTESA, passo=0.05):
    """Calls condizione() until it returns something true; returns that value."""
    fine = time.monotonic() + timeout
    ultimo_errore = None
    while True:
        try:
            v = condizione()
            if v:
                return v
        except Exception as e:  # the tree changes under our feet while screens come and go
            ultimo_errore = e
        if time.monotonic() > fine:
            extra = f" (ultimo errore: {ultimo_errore})" if ultimo_errore else ""
            raise Fallito(f"tempo scaduto aspettando {descrizione}{extra}")
        time.sleep(passo)


def verifica(condizione, messaggio):
    if not condizione:
        raise Fallito(messaggio)


# --- The accessibility tree


def senza_cache():
    """Reads names and states from the program every time instead of from AT-SPI's client cache:
    Qt does not announce every change (a child widget shown or hidden), so a cached state can
    stay stale."""
    from gi.repository import Atspi
    pyatspi.Registry.getDesktop(0).set_cache_mask(Atspi.Cache.NONE)


def ruolo(acc):
    try:
        return acc.getRoleName()
    except Exception:
        return ""


def nome(acc):
    try:
        return acc.name or ""
    except Exception:
        return ""


def figli(acc):
    try:
        return [c for c in acc if c is not None]
    except Exception:
        return []


def discendenti(acc):
    """Every node below acc, depth first."""
    pila = list(reversed(figli(acc)))
    while pila:
        n = pila.pop()
        yield n
        pila.extend(reversed(figli(n)))


def cerca(radice, nome_=None, ruoli=None, contiene=None):
    """All nodes below radice with that exact accessible name (or containing the text)."""
    trovati = []
    for n in discendenti(radice):
        if ruoli and ruolo(n) not in ruoli:
            continue
        nm = nome(n)
        if nome_ is not None and nm != nome_:
            continue
        if contiene is not None and contiene not in nm:
            continue
        trovati.append(n)
    return trovati


def visibile(acc):
    try:
        s = acc.getState()
        return s.contains(pyatspi.STATE_SHOWING) and s.contains(pyatspi.STATE_VISIBLE)
    except Exception:
        return False


def testi(finestra, ruoli=("label",)):
    """The texts of the visible labels of a window."""
    return [nome(n) for n in discendenti(finestra) if ruolo(n) in ruoli and visibile(n)]


def testo_di(acc):
    """The whole text of a text control (or its name when it has no text interface)."""
    try:
        t = acc.queryText()
        return t.getText(0, t.characterCount)
    except Exception:
        return nome(acc)


def riquadro(acc):
    """(x, y, w, h) on the screen."""
    e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def descrivi(finestra, limite=60):
    righe = []
    for n in discendenti(finestra):
        if visibile(n):
            righe.append(f"{ruolo(n)} {nome(n)!r}")
        if len(righe) >= limite:
            break
    return "; ".join(righe)


# --- X input


def xdotool(*argomenti):
    subprocess.run(["xdotool", *map(str, argomenti)], check=True, capture_output=True)


def tasto(*tasti, ripeti=1, ritardo_ms=60):
    """Real key presses (X key names: space, Return, Escape, alt+e ...) to the focused window."""
    for _ in range(ripeti):
        xdotool("key", "--clearmodifiers", "--delay", ritardo_ms, *tasti)


def tasto_giu(t):
    xdotool("keydown", t)


def tasto_su(t):
    xdotool("keyup", t)


def scrivi(testo):
    xdotool("type", "--delay", 30, testo)


def clic(acc, pulsante=1, spostamento=(0, 0)):
    """A real mouse click in the middle of a control (spostamento corrects where the toolkit
    believes its window lies, see scostamento_x)."""
    x, y, w, h = attendi(lambda: (lambda r: r if r[2] > 0 and r[3] > 0 else None)(riquadro(acc)),
                         f"la posizione di {ruolo(acc)} {nome(acc)!r}")
    xdotool("mousemove", "--sync", x + w // 2 + spostamento[0], y + h // 2 + spostamento[1])
    xdotool("click", pulsante)


def geometria_x(wid):
    """(x, y, w, h) of an X window on the screen, None when it is gone."""
    info = subprocess.run(["xwininfo", "-id", wid], capture_output=True, text=True).stdout
    campi = {}
    for riga in info.splitlines():
        chiave, _, valore = riga.strip().partition(":")
        campi[chiave] = valore.strip()
    try:
        return (int(campi["Absolute upper-left X"]), int(campi["Absolute upper-left Y"]), int(campi["Width"]),
                int(campi["Height"]))
    except (KeyError, ValueError):
        return None


def finestre_x(pid, titolo, finestra, esatto=False):
    """The X windows of the program that can be this accessible window, as (id, dx, dy): of its
    size, the nearest to where the toolkit reports it first; (dx, dy) is how far each really
    lies from there. The search by title also lists other windows of the program (the
    assistant's, which take no keyboard), so the size tells them apart, not the order X lists
    them in."""
    bx, by, bw, bh = riquadro(finestra)
    ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid), "--name",
                          f"^{titolo}$" if esatto else titolo], capture_output=True, text=True).stdout.split()
    trovate = []
    for wid in reversed(ids):  # of windows alike, the one X lists last (on top) first
        g = geometria_x(wid)
        if g and (g[2], g[3]) == (bw, bh):
            trovate.append((wid, g[0] - bx, g[1] - by))
    return sorted(trovate, key=lambda t: abs(t[1]) + abs(t[2]))


def scostamento_x(pid, titolo, finestra):
    """How far a window framed by a window manager really lies from where the toolkit reports
    it (some managers leave the toolkit counting the title bar twice): (dx, dy), (0, 0) when
    no X window of that title and size is found."""
    trovate = finestre_x(pid, titolo, finestra)
    return trovate[0][1:] if trovate else (0, 0)


def dai_tastiera(pid, titolo, finestra):
    """Gives the keyboard to the X window of this accessible window, as a window manager would
    (there is none under Xvfb)."""
    candidate = attendi(lambda: finestre_x(pid, titolo, finestra, esatto=True),
                        f"la finestra X {titolo!r} grande come {riquadro(finestra)[2:]}")
    radice_x = subprocess.run(["xdotool", "search", "--maxdepth", "0", "--name", ""],
                              capture_output=True, text=True).stdout.split()
    for _ in range(3):
        for wid, _, _ in candidate:
            # Through the root window, so that the window always gets a fresh FocusIn: Qt sends
            # keys to the window it last saw focused, which can be one closed since (a dialog).
            if radice_x:
                xdotool("windowfocus", "--sync", radice_x[0])
            xdotool("windowfocus", "--sync", wid)
            try:
                # Qt delivers keys to the window it holds active: wait until it says so.
                return attendi(lambda: finestra.getState().contains(pyatspi.STATE_ACTIVE) and wid, "", 2)
            except Fallito:
                time.sleep(0.1)
    raise Fallito(f"la finestra {titolo!r} non prende la tastiera")


def premi(acc):
    """Presses a control through its accessible action (what a screen reader does)."""
    acc.queryAction().doAction(0)


# --- Screenshots


def schermata(percorso):
    os.makedirs(os.path.dirname(percorso) or ".", exist_ok=True)
    # Written aside and renamed: another run in the same build folder never reads a half-written file.
    parziale = f"{percorso}.{os.getpid()}.png"
    subprocess.run(["import", "-window", "root", parziale], check=True, capture_output=True)
    os.replace(parziale, percorso)
    return percorso


def pixel(percorso, x, y):
    """(r, g, b) of one pixel of a screenshot."""
    out = subprocess.run(["/usr/bin/convert", percorso, "-format", f"%[fx:int(255*p{{{x},{y}}}.r)],"
                          f"%[fx:int(255*p{{{x},{y}}}.g)],%[fx:int(255*p{{{x},{y}}}.b)]", "info:"],
                         check=True, capture_output=True, text=True).stdout
    return tuple(int(v) for v in out.strip().split(","))


def istogramma(percorso, x, y, w, h):
    """{(r, g, b): pixel count} of a rectangle of a screenshot."""
    out = subprocess.run(["/usr/bin/convert", percorso, "-crop", f"{w}x{h}+{x}+{y}", "+repage",
                          "-depth", "8", "-format", "%c", "histogram:info:-"], check=True,
                         capture_output=True, text=True).stdout
    conta = {}
    for riga in out.splitlines():
        riga = riga.strip()
        if ":" not in riga or "(" not in riga:
            continue
        n = int(riga.split(":")[0])
        valori = riga[riga.index("(") + 1:riga.index(")")].split(",")
        rgb = tuple(int(float(v)) for v in valori[:3])
        conta[rgb] = conta.get(rgb, 0) + n
    return conta


def colore_dominante(percorso, x, y, w, h):
    """The commonest colour (r, g, b) in a rectangle of a screenshot."""
    conta = istogramma(percorso, x, y, w, h)
    return max(conta, key=conta.get) if conta else None


# --- The program


class Programma:
    """One running copy of lumetra with its own settings root (LUMETRA_IMPOSTAZIONI, below dati)."""

    def __init__(self, binario, dati, ambiente=None):
        self.binario = binario
        self.dati = dati
        env = dict(os.environ)
        env["XDG_DATA_HOME"] = dati
        env["LUMETRA_IMPOSTAZIONI"] = radice(dati)
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        env.pop("QT_QPA_PLATFORM", None)
        env.update(ambiente or {})
        self.env = env
        self.avviato = time.monotonic()
        self.processo = subprocess.Popen([binario], env=env, stdout=subprocess.PIPE,
                                         stderr=subprocess.STDOUT)
        self._app = None

    @property
    def pid(self):
        return self.processo.pid

    def vivo(self):
        return self.processo.poll() is None

    def applicazione(self):
        def trova():
            if self._app is not None:
                try:
                    if self._app.get_process_id() == self.pid:
                        return self._app
                except Exception:
                    self._app = None
            for a in figli(pyatspi.Registry.getDesktop(0)):
                try:
                    if a.get_process_id() == self.pid:
                        self._app = a
                        return a
                except Exception:
                    continue
            return None
        return attendi(trova, f"che {os.path.basename(self.binario)} (pid {self.pid}) si mostri ad AT-SPI")

    def finestre(self):
        return [f for f in figli(self.applicazione()) if visibile(f) or ruolo(f) in ("alert", "dialog")]

    def finestra(self, titolo, timeout=ATTESA, ruoli=None):
        """The visible top-level window with that title."""
        def trova():
            verifica(self.vivo(), f"il programma è terminato (esito {self.processo.returncode}) "
                                  f"mentre si aspettava la finestra {titolo!r}")
            for f in figli(self.applicazione()):
                if nome(f) == titolo and visibile(f) and (not ruoli or ruolo(f) in ruoli):
                    return f
            return None
        try:
            return attendi(trova, f"la finestra {titolo!r}", timeout)
        except Fallito as e:
            raise Fallito(f"{e}; finestre presenti: {self.titoli()}") from None

    def titoli(self):
        try:
            return [(ruolo(f), nome(f)) for f in figli(self.applicazione()) if visibile(f)]
        except Exception:
            return []

    def messaggio(self, titolo, timeout=ATTESA):
        """A message box (alert or dialog) with that title: (box, its texts)."""
        box = self.finestra(titolo, timeout, ruoli=("alert", "dialog"))
        return box, [t for t in testi(box) if t]

    def controllo(self, finestra, nome_, ruoli=("push button",), timeout=ATTESA):
        def trova():
            for n in cerca(finestra, nome_, ruoli):
                if visibile(n):
                    return n
            return None
        try:
            return attendi(trova, f"{'/'.join(ruoli)} {nome_!r}", timeout)
        except Fallito as e:
            raise Fallito(f"{e}; la finestra {nome(finestra)!r} mostra: {descrivi(finestra)}") from None

    def clicca(self, finestra, nome_, ruoli=("push button",)):
        c = self.controllo(finestra, nome_, ruoli)
        clic(c)
        return c

    def rispondi(self, titolo, *pulsanti):
        """Answers a message box with a real click on the first of the named buttons it has;
        returns the box's texts."""
        box, righe = self.messaggio(titolo)
        def trova():
            for nome_ in pulsanti:
                for n in cerca(box, nome_, ("push button",)):
                    if visibile(n):
                        return n
            return None
        b = attendi(trova, f"uno dei pulsanti {pulsanti} in {titolo!r} ({descrivi(box)})")
        clic(b, spostamento=scostamento_x(self.pid, titolo, box))
        return righe

    def voce_di_menu(self, finestra, nome_):
        """Clicks an item of a screen's menu bar (or of a menu already open)."""
        return self.clicca(finestra, nome_, ("menu item", "menu"))

    def metti_a_fuoco(self, titolo):
        """Gives the keyboard to the window of that title."""
        return dai_tastiera(self.pid, titolo, self.finestra(titolo))

    def attendi_fine(self, timeout=ATTESA):
        fine = time.monotonic() + timeout
        while self.vivo():
            if time.monotonic() > fine:
                raise Fallito("il programma non è terminato")
            time.sleep(0.05)
        return self.processo.returncode

    def memoria_kib(self):
        """Resident memory (VmRSS) in KiB."""
        with open(f"/proc/{self.pid}/status") as f:
            for riga in f:
                if riga.startswith("VmRSS:"):
                    return int(riga.split()[1])
        return 0

    def chiudi(self):
        if self.vivo():
            self.processo.terminate()
            try:
                self.processo.wait(5)
            except subprocess.TimeoutExpired:
                self.processo.kill()
                self.processo.wait()
        out = self.processo.stdout.read().decode("utf-8", "replace") if self.processo.stdout else ""
        return out


# --- The settings tree on disk


def radice(dati):
    return os.path.join(dati, "ImpostazioniProgrammiOrsel")


def cartella_lumetra(dati):
    return os.path.join(radice(dati), "Lumetra")


ALBERO = ["", "Lumetra", "Lumetra/utenti", "Lumetra/utenti/report", "Lumetra/dati",
          "Lumetra/dati/esercizi", "Lumetra/dati/esercizi/es1", "Lumetra/dati/esercizi/es2",
          "Lumetra/dati/esercizi/es3"]


def righe_cp1252(*righe):
    return b"".join(r.encode("cp1252") + b"\r\n" for r in righe)


def leggi(percorso):
    with open(percorso, "rb") as f:
        return f.read()


def scrivi_file(percorso, contenuto):
    os.makedirs(os.path.dirname(percorso), exist_ok=True)
    with open(percorso, "wb") as f:
        f.write(contenuto)


def cartella_temporanea(base, prefisso):
    return tempfile.mkdtemp(prefix=prefisso, dir=base)


def copia_schermata(da, nome_file):
    """Keeps a screenshot for the documentation when LUMETRA_SCREENSHOTS_DIR is set."""
    dest = os.environ.get("LUMETRA_SCREENSHOTS_DIR")
    if dest:
        os.makedirs(dest, exist_ok=True)
        shutil.copyfile(da, os.path.join(dest, nome_file))


def numero_stampa(v):
    """A number in the profile file's print form: sign blank (or minus), digits, blank."""
    return ("-" if v < 0 else " ") + str(abs(int(v))) + " "


def profilo(**campi):
    """The bytes of a profile file: the defaults with the given fields changed."""
    p = dict(SalvaUtente=False, NomeFont="arial", DimensioneFont=36, Velocita=6, ColoreSfondo=16777215,
             ColoreFont=0, ColoreRettangolo=255, SpessoreRettangolo=5, Suoni=True, TipoCarattere=2,
             VelocitaVoce=130, TonoVoce=100, Parlato=True, Animazioni=True, Fumetto=True,
             FumettoCompleto=True, NomeFontFumetto="Arial", DimensioneFontFumetto=14)
    for k in campi:
        if k not in p:
            raise KeyError(k)
    p.update(campi)
    righe = []
    for v in p.values():
        if isinstance(v, bool):
            righe.append("True" if v else "False")
        elif isinstance(v, str):
            righe.append(v)
        else:
            righe.append(numero_stampa(v))
    return righe_cp1252(*righe)


def bgr(r, g, b):
    """A colour in the profile's BGR integer form."""
    return r | (g << 8) | (b << 16)


# --- What comes out of the loudspeaker (PulseAudio's null sink "test_sink", see it_e2e.sh)


def audio_disponibile():
    try:
        out = subprocess.run(["pactl", "list", "short", "sinks"], capture_output=True, text=True, timeout=5).stdout
    except Exception:
        return False
    return "test_sink" in out


class Registrazione:
    """Records what is played on the null sink; ferma() gives the largest amplitude (0..1), or
    None when there is no sound server to record from."""

    def __init__(self, percorso):
        self.percorso = percorso
        self.processo = None
        if audio_disponibile():
            self.processo = subprocess.Popen(["parecord", "--latency-msec=20", "--device=test_sink.monitor",
                                              "--file-format=wav", percorso], stdout=subprocess.DEVNULL,
                                             stderr=subprocess.DEVNULL)
            time.sleep(0.2)

    def ferma(self):
        if self.processo is None:
            return None
        time.sleep(0.4)  # the end of what was played reaches the recorder a little later
        self.processo.terminate()
        self.processo.wait()
        out = subprocess.run(["sox", self.percorso, "-n", "stat"], capture_output=True, text=True).stderr
        for riga in out.splitlines():
            if riga.startswith("Maximum amplitude:"):
                return float(riga.split(":")[1])
        return 0.0
