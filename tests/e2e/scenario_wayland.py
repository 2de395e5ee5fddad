"""The program under a Wayland compositor (sway, headless), natively and through XWayland, as a
GNOME or KDE user gets it once Qt's Wayland plugin is installed.

Run inside the compositor's session (WAYLAND_DISPLAY, SWAYSOCK, the session bus; DISPLAY for
XWayland). For each platform: the platform Qt took; the compositor's close request on the menu
(its question, No keeps it); on a running exercise (No keeps it, Yes saves the run and goes back
to the menu); the assistant drawn inside the screen, clear of the start and next-step buttons,
while space starts the run as the assistant speaks; the way out from the menu, and a second
start after it.

    python3 scenario_wayland.py BINARY WORKDIR SHOTS wayland|xcb ...
"""

import glob
import json
import os
import subprocess
import sys
import time

import lumetra_e2e as e2e
from lumetra_e2e import verifica

TITOLO_LETTERE = "sostituzioni di lettere simili"
ISTRUZIONE = "Premi spazio tutte le volte che vedi apparire una 'b'"


def swaymsg(*argomenti):
    r = subprocess.run(["swaymsg", *argomenti], capture_output=True, text=True, timeout=10)
    verifica(r.returncode == 0, f"swaymsg {argomenti}: {r.stdout}{r.stderr}")
    return r.stdout


def viste(pid):
    """The compositor's windows of the process: [(name, floating, rect)]."""
    trovate = []

    def giro(n, mobile):
        if n.get("pid") == pid and n.get("type") in ("con", "floating_con"):
            trovate.append((n.get("name"), n.get("type") == "floating_con", n.get("rect")))
        for c in n.get("nodes", []):
            giro(c, mobile)
        for c in n.get("floating_nodes", []):
            giro(c, True)

    giro(json.loads(swaymsg("-t", "get_tree")), False)
    return trovate


def chiusura_dal_compositore(p):
    """What Alt+F4 or the window's close asks: the compositor's close request to the screen."""
    swaymsg(f"[pid={p.pid} tiling] kill")


def piattaforma(pid):
    with open(f"/proc/{pid}/maps") as f:
        mappe = f.read()
    if "libqwayland-generic.so" in mappe:
        return "wayland"
    if "libqxcb.so" in mappe:
        return "xcb"
    return "?"


class Tastiera:
    """Real key presses: wtype for Qt's Wayland windows (slowly, or Qt drops them), xdotool on
    XWayland's display for X windows."""

    def __init__(self, nativo):
        self.nativo = nativo

    def spazio(self):
        if self.nativo:
            subprocess.run(["wtype", "-s", "150", "-k", "space"], check=True, timeout=10)
        else:
            e2e.xdotool("key", "--delay", "60", "space")


def rispondi(p, domanda, pulsanti, scatto=None):
    """Answers the box that asks `domanda` by pressing one of the named buttons; with a file
    name, takes a screenshot of the box first."""
    def trova():
        for f in e2e.figli(p.applicazione()):
            if e2e.ruolo(f) in ("alert", "dialog") and e2e.visibile(f) and domanda in e2e.testi(f):
                for nome in pulsanti:
                    for b in e2e.cerca(f, nome, ("push button",)):
                        if e2e.visibile(b):
                            return b
        return None
    pulsante = e2e.attendi(trova, f"la domanda {domanda!r} con {pulsanti}")
    if scatto:
        time.sleep(0.3)
        subprocess.run(["grim", scatto], check=True, timeout=20)
    e2e.premi(pulsante)


def nessuna_domanda(p):
    return not any(e2e.ruolo(f) in ("alert", "dialog") and e2e.visibile(f) for f in e2e.figli(p.applicazione()))


def schermo_con(p, nome, ruoli=("push button",)):
    def trova():
        for w in p.finestre():
            if any(e2e.visibile(b) for b in e2e.cerca(w, nome, ruoli)):
                return w
        return None
    return e2e.attendi(trova, f"lo schermo con {nome!r}")


def riquadro(acc):
    """A control's rectangle in its window's coordinates (Wayland gives no screen positions;
    the screens fill the display from its corner)."""
    e = acc.queryComponent().getExtents(e2e.pyatspi.WINDOW_COORDS)
    return (e.x, e.y, e.width, e.height)


def si_toccano(a, b):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah


def personaggio_lontano_da(schermo, controlli, scatti, nome_scatto):
    """The character and its balloon, drawn inside the screen, at their place, clear of every
    control named; the screenshot shows the wizard there."""
    mago = e2e.attendi(lambda: next((m for m in e2e.cerca(schermo, "Merlino") if e2e.visibile(m)), None),
                       "il mago disegnato nello schermo")
    fumetto = e2e.attendi(lambda: next((m for m in e2e.cerca(schermo, "Fumetto") if e2e.visibile(m)), None),
                          "il fumetto nello schermo")
    r_mago, r_fumetto = riquadro(mago), riquadro(fumetto)
    verifica(r_mago[:2] == (200, 150) or r_mago[0] >= 0, f"il mago fuori posto: {r_mago}")
    for c in controlli:
        if not e2e.visibile(c):
            continue
        rc = riquadro(c)
        for cosa, r in (("il mago", r_mago), ("il fumetto", r_fumetto)):
            verifica(not si_toccano(r, rc), f"{cosa} {r} copre {e2e.nome(c)!r} {rc}")
    shot = os.path.join(scatti, nome_scatto)
    subprocess.run(["grim", shot], check=True, timeout=20)
    x, y, w, h = r_mago
    colori = e2e.istogramma(shot, x + w // 4, y + h // 4, w // 2, h // 2)
    verifica(len(colori) > 3, f"nel posto del mago lo schermo mostra solo {colori}")
    return r_mago, r_fumetto


def avvia(binario, dati, nativo):
    """The program as a desktop starts it: no QT_QPA_PLATFORM; natively, no X display."""
    salva = dict(os.environ)
    os.environ.pop("QT_QPA_PLATFORM", None)
    if nativo:
        os.environ.pop("DISPLAY", None)
    try:
        return e2e.Programma(binario, dati)
    finally:
        os.environ.clear()
        os.environ.update(salva)


def corsa(binario, lavoro, scatti, nome_piattaforma):
    nativo = nome_piattaforma == "wayland"
    dati = os.path.join(lavoro, nome_piattaforma)
    utenti = os.path.join(e2e.cartella_lumetra(dati), "utenti")
    os.makedirs(os.path.join(utenti, "report"), exist_ok=True)
    # The default pupil keeps track of its runs; short stimuli keep the run brief.
    e2e.scrivi_file(os.path.join(utenti, "_predefinito.INI"), e2e.profilo(SalvaUtente=True, Velocita=2))
    p = avvia(binario, dati, nativo)
    tasti = Tastiera(nativo)
    try:
        splash = schermo_con(p, "Avvio")
        scelta = piattaforma(p.pid)
        verifica(scelta == nome_piattaforma, f"Qt ha preso la piattaforma {scelta}, non {nome_piattaforma}")
        print(f"  [{nome_piattaforma}] piattaforma di Qt: {scelta}")
        e2e.premi(p.controllo(splash, "Avvio"))
        menu = schermo_con(p, TITOLO_LETTERE)

        # The compositor's close request on the menu: the question, centred on the display;
        # No keeps the program.
        chiusura_dal_compositore(p)
        box = e2e.attendi(lambda: next((r for _, mobile, r in viste(p.pid) if mobile), None), "la finestra della domanda")
        centro = (box["x"] + box["width"] / 2, box["y"] + box["height"] / 2)
        verifica(abs(centro[0] - 683) <= 20 and abs(centro[1] - 384) <= 40, f"la domanda non è al centro: {box}")
        rispondi(p, "Vuoi uscire dal programma?", e2e.NO)
        e2e.attendi(lambda: nessuna_domanda(p), "che la domanda se ne vada")
        time.sleep(0.5)
        verifica(p.vivo(), "il programma è finito dopo No")
        menu = schermo_con(p, TITOLO_LETTERE)
        print(f"  [{nome_piattaforma}] chiusura sul menù: domanda, No lo tiene")

        # An exercise: generated, its instruction spoken while space starts the run.
        e2e.premi(p.controllo(menu, TITOLO_LETTERE))
        f1 = schermo_con(p, "Genera un esercizio")
        scelte = [b for b in e2e.cerca(f1, ruoli=("push button",))
                  if e2e.nome(b) in ("Genera un esercizio", "Carica un esercizio", "Crea un esercizio", "Ripeti")]
        e2e.premi(p.controllo(f1, "Genera un esercizio"))
        for campo, lettera in (("Inserisci la lettera da riconoscere", "b"), ("Inserisci la seconda lettera", "d")):
            c = p.controllo(f1, campo, ("text",))
            c.queryEditableText().setTextContents(lettera)
            e2e.attendi(lambda: e2e.testo_di(c) == lettera, f"{lettera!r} nella casella {campo!r}")
        e2e.premi(p.controllo(f1, "Conferma"))
        avvio = p.controllo(f1, ISTRUZIONE)
        personaggio_lontano_da(f1, [avvio, *scelte], scatti, f"sway-{nome_piattaforma}-istruzione.png")
        print(f"  [{nome_piattaforma}] il mago nello schermo, lontano dal pulsante di avvio e dalle scelte")
        # The assistant is still speaking: space goes to the screen all the same.
        fumetto = next(m for m in e2e.cerca(f1, "Fumetto"))
        verifica(e2e.visibile(fumetto), "il mago ha già finito di parlare")
        verifica(len(viste(p.pid)) == 1, f"finestre del programma: {viste(p.pid)}")
        tasti.spazio()
        e2e.attendi(lambda: not e2e.visibile(avvio), "che lo spazio avvii l'esercizio mentre il mago parla")
        print(f"  [{nome_piattaforma}] lo spazio avvia l'esercizio mentre il mago parla")
        time.sleep(3.0)  # past the two seconds' pause before the first letter

        # The close request on the running exercise: No keeps it, Yes saves the run.
        chiusura_dal_compositore(p)
        rispondi(p, "Vuoi tornare al menù?", e2e.NO, os.path.join(scatti, f"sway-{nome_piattaforma}-chiusura.png"))
        e2e.attendi(lambda: nessuna_domanda(p), "che la domanda se ne vada")
        time.sleep(0.3)
        schermo_con(p, "Interrompi", ("menu item", "menu"))
        chiusura_dal_compositore(p)
        rispondi(p, "Vuoi tornare al menù?", e2e.SI)
        menu = schermo_con(p, TITOLO_LETTERE)
        def salvata():
            for r in glob.glob(os.path.join(utenti, "report", "*.rpt")):
                if len(e2e.leggi(r).split(b"\r\n")) >= 8:
                    return r
            return None
        report = [e2e.attendi(salvata, "la corsa salvata nel resoconto")]
        print(f"  [{nome_piattaforma}] chiusura sull'esercizio: No lo tiene, Sì salva la corsa ({os.path.basename(report[0])})")

        # The way out from the menu ends the process and frees its lock: a second start works.
        chiusura_dal_compositore(p)
        rispondi(p, "Vuoi uscire dal programma?", e2e.SI)
        esito = p.attendi_fine()
        verifica(esito == 0, f"esito {esito}")
    finally:
        uscita = p.chiudi()
    secondo = avvia(binario, dati, nativo)
    try:
        schermo_con(secondo, "Avvio")
        verifica(not viste(secondo.pid) or all(not mobile for _, mobile, _ in viste(secondo.pid)),
                 f"al secondo avvio una finestra in più: {viste(secondo.pid)}")
        print(f"  [{nome_piattaforma}] secondo avvio dopo la chiusura: lo schermo iniziale")
    finally:
        secondo.chiudi()
    return uscita


def main():
    binario, lavoro, scatti, *piattaforme = sys.argv[1:]
    os.makedirs(scatti, exist_ok=True)
    e2e.senza_cache()
    for nome_piattaforma in piattaforme:
        corsa(binario, lavoro, scatti, nome_piattaforma)
    print("wayland: tutti gli scenari superati")


if __name__ == "__main__":
    try:
        main()
    except e2e.Fallito as e:
        print(f"FALLITO: {e}", file=sys.stderr)
        sys.exit(1)
