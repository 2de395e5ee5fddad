"""Every screen used from start to end with the keyboard alone, as by a teacher or a pupil who
cannot use a mouse: real X key presses to the window that has the keyboard, and at every step
the control that has it is read from the accessibility tree. The window is handed the keyboard
as a window manager would (there is none under Xvfb); all the rest is keys."""

import os
import time

import lumetra_e2e as e2e
from lumetra_e2e import verifica
from scenario_2_alunno import menu

ALUNNO = "Tastiera"
LETTERE = "sostituzioni di lettere simili"
GRUPPI = "inversioni"
LETTURA = "Lettura mirata"
TESTO = "Il gatto#dorme."


def a_fuoco(finestra):
    """(role, name) of the control of the window that has the keyboard. (A tab list's current
    tab, a grid's current cell and a list's current item always say they are focused: the tab
    list, the grid or the list tells.)"""
    for n in e2e.discendenti(finestra):
        try:
            if e2e.ruolo(n) not in ("page tab", "table cell", "list item") and n.getState().contains(e2e.pyatspi.STATE_FOCUSED) and e2e.visibile(n):
                return e2e.ruolo(n), e2e.nome(n)
        except Exception:
            continue
    return None


def fuoco_su(finestra, nome, ruoli=None):
    """Waits until the named control has the keyboard."""
    def ok():
        f = a_fuoco(finestra)
        return f if f and f[1] == nome and (not ruoli or f[0] in ruoli) else None
    try:
        return e2e.attendi(ok, f"la tastiera su {nome!r}", timeout=10)
    except e2e.Fallito as ex:
        raise e2e.Fallito(f"{ex}; è su {a_fuoco(finestra)}") from None


def tab_fino_a(finestra, nome, ruoli=None, indietro=False, massimo=25):
    """Tab (Shift+Tab) until the named control has the keyboard, whatever controls come between."""
    for _ in range(massimo):
        prima = a_fuoco(finestra)
        if prima and prima[1] == nome and (not ruoli or prima[0] in ruoli):
            return prima
        e2e.tasto("shift+Tab" if indietro else "Tab")
        try:
            e2e.attendi(lambda: a_fuoco(finestra) != prima, "", 3)
        except e2e.Fallito:
            pass
    return fuoco_su(finestra, nome, ruoli)


def tastiera_a(p, finestra, titolo):
    """Gives the keyboard to that window (of the windows with that title, the one that is it)."""
    return e2e.dai_tastiera(p.pid, titolo, finestra)


def schermata(p, titolo):
    f = p.finestra(titolo)
    tastiera_a(p, f, titolo)
    return f


def conferma(p, titolo, testo, tasto="Return"):
    """A message box answered with one key; returns its texts."""
    box, righe = p.messaggio(titolo)
    verifica(testo in righe, f"il messaggio {testo!r} invece di {righe}")

    def chiuso():
        return not p.vivo() or not any(e2e.nome(w) == titolo and e2e.ruolo(w) in ("alert", "dialog")
                                       for w in p.finestre())
    # A box that has just come up may not take a key at once: given the keyboard again.
    for _ in range(3):
        if chiuso():
            return righe
        tastiera_a(p, box, titolo)
        e2e.tasto(tasto)
        try:
            e2e.attendi(chiuso, "", 3)
            return righe
        except e2e.Fallito:
            continue
    raise e2e.Fallito(f"il messaggio {testo!r} non si chiude con {tasto}")


def esc_sul_dialogo(p, titolo, finestra, titolo_finestra):
    """The dialog just opened, left with Esc; the keyboard handed back to the window below."""
    dialogo = p.finestra(titolo, ruoli=("dialog",))
    tastiera_a(p, dialogo, titolo)
    e2e.tasto("Escape")
    e2e.attendi(lambda: not any(e2e.nome(w) == titolo for w in p.finestre()), f"la chiusura di {titolo!r} con Esc")
    tastiera_a(p, finestra, titolo_finestra)


def apri_file(p, nome):
    dialogo = p.finestra("Open", ruoli=("dialog",))
    tastiera_a(p, dialogo, "Open")
    time.sleep(0.3)
    e2e.scrivi(nome)
    e2e.tasto("Return")
    e2e.attendi(lambda: not any(e2e.nome(w) == "Open" for w in p.finestre()), "la chiusura della scelta del file")


def al_menu(p):
    m = menu(p)
    tastiera_a(p, m, e2e.TITOLO)
    fuoco_su(m, LETTERE)
    return m


def impostazioni(p, m):
    """A new pupil with tracking on and the fastest speed."""
    e2e.tasto("alt+c")
    conf = schermata(p, "Configurazioni")
    fuoco_su(conf, "Utente predefinito", ("radio button",))
    e2e.tasto("Down", "Down")
    casella = fuoco_su(conf, "Nome del nuovo utente", ("text",))
    e2e.scrivi(ALUNNO)
    e2e.attendi(lambda: ALUNNO in e2e.testi(conf), f"l'intestazione con il nome {ALUNNO}")
    e2e.tasto("Tab")
    fuoco_su(conf, "Tieni traccia dell'attività eseguita", ("check box",))
    e2e.tasto("space")
    e2e.tasto("Tab")
    # The tab list by its own name, its current tab below it.
    fuoco_su(conf, "Schede delle impostazioni", ("page tab list",))
    # The colour dialog, opened with Enter, left with Esc: the colour stays as it was.
    e2e.tasto("Right")
    tab_fino_a(conf, "Colore sfondo")
    e2e.tasto("Return")
    esc_sul_dialogo(p, "Colore", conf, "Configurazioni")
    fuoco_su(conf, "Colore sfondo")
    tab_fino_a(conf, "Schede delle impostazioni", ("page tab list",), indietro=True)
    e2e.tasto("Right")
    e2e.tasto("Tab")
    fuoco_su(conf, "Velocità di presentazione", ("scroll bar",))
    barra = p.controllo(conf, "Velocità di presentazione", ("scroll bar",))
    e2e.tasto("Home")
    e2e.attendi(lambda: barra.queryValue().currentValue == 4, "la velocità a 4 quarti di secondo")
    e2e.attendi(lambda: "Velocità  1,00 secondi" in e2e.testi(conf), "la didascalia «Velocità  1,00 secondi»")
    e2e.tasto("alt+m")
    ini = os.path.join(e2e.cartella_lumetra(p.dati), "utenti", ALUNNO + ".ini")
    e2e.attendi(lambda: os.path.isfile(ini), f"il profilo {ALUNNO}.ini")
    atteso = e2e.profilo(SalvaUtente=True, Velocita=4)
    verifica(e2e.leggi(ini) == atteso, f"profilo diverso:\n{e2e.leggi(ini)!r}\natteso\n{atteso!r}")
    del casella
    return al_menu(p)


def lettere(p, m):
    """A generated exercise: started with Enter, two stimuli answered, left with the keyboard."""
    e2e.tasto("Return")
    f1 = schermata(p, LETTERE)
    e2e.tasto("ctrl+g")
    fuoco_su(f1, "Inserisci la lettera da riconoscere", ("text",))
    e2e.scrivi("b")
    e2e.tasto("Tab")
    e2e.scrivi("d")
    e2e.tasto("Tab")
    fuoco_su(f1, "Numero lettere da generare", ("scroll bar",))
    e2e.tasto("Tab")
    fuoco_su(f1, "Conferma")
    e2e.tasto("Return")
    fuoco_su(f1, "Premi spazio tutte le volte che vedi apparire una 'b'")
    e2e.tasto("Return")
    e2e.attendi(lambda: not any(e2e.visibile(n) for n in e2e.cerca(f1, contiene="Premi spazio")),
                "la partenza dell'esercizio")
    # One stimulus answered with the space bar: a hit or an error is counted.
    e2e.attendi(lambda: any(len(e2e.nome(n)) == 1 and e2e.visibile(n)
                            for n in e2e.cerca(f1, ruoli=("label",))), "uno stimolo", timeout=10)
    e2e.tasto("space")
    e2e.attendi(lambda: any(t.startswith("Lettere nell'esercizio = 10") and not t.endswith(
        "Lettere individuate = 0       Errori = 0") for t in e2e.testi(f1)), "la risposta contata")
    e2e.tasto("alt+e")
    conferma(p, e2e.TITOLO, "Vuoi tornare al menù?")
    return al_menu(p)


def gruppi(p, m):
    """Writes a group exercise in the authoring frame, loads it and leaves, all with keys."""
    e2e.tasto("Tab")
    fuoco_su(m, GRUPPI)
    e2e.tasto("Return")
    f2 = schermata(p, GRUPPI)
    e2e.tasto("ctrl+c")
    fuoco_su(f2, "Inserisci il gruppo da riconoscere", ("text",))
    e2e.scrivi("al")
    e2e.tasto("Tab")
    e2e.scrivi("al")
    e2e.tasto("Return")
    e2e.scrivi("la")
    e2e.tasto("Tab")
    fuoco_su(f2, "Nome del file da salvare", ("text",))
    e2e.scrivi("tasti")
    e2e.tasto("Tab")
    fuoco_su(f2, "Salva")
    e2e.tasto("Return")
    conferma(p, "Lumetra", "File salvato correttamente.")
    es2 = os.path.join(e2e.cartella_lumetra(p.dati), "dati", "esercizi", "es2", "tasti.es2")
    verifica(e2e.leggi(es2) == e2e.righe_cp1252("[al]", "al", "la"), f"file salvato: {e2e.leggi(es2)!r}")
    tastiera_a(p, f2, GRUPPI)
    fuoco_su(f2, "Salva")
    e2e.tasto("Escape")
    e2e.attendi(lambda: not any(e2e.visibile(n) for n in e2e.cerca(f2, "Salva", ("push button",))),
                "la chiusura del riquadro con Esc")
    e2e.tasto("ctrl+e")
    apri_file(p, "tasti.es2")
    tastiera_a(p, f2, GRUPPI)
    fuoco_su(f2, "Premi spazio tutte le volte che vedi apparire il gruppo 'al'")
    e2e.tasto("alt+e")
    conferma(p, e2e.TITOLO, "Vuoi tornare al menù?")
    return al_menu(p)


def lettura(p, m):
    """The reading from a saved text, started with Enter and moved on with the space bar."""
    es3 = os.path.join(e2e.cartella_lumetra(p.dati), "dati", "esercizi", "es3", "gatto.es3")
    e2e.scrivi_file(es3, e2e.righe_cp1252(TESTO))
    e2e.tasto("Tab", "Tab")
    fuoco_su(m, "lettura mirata")
    e2e.tasto("Return")
    f3 = schermata(p, LETTURA)
    # The open dialog left with Esc: nothing loaded, the keyboard back where it was.
    fuoco_su(f3, "Carica un esercizio")
    e2e.tasto("ctrl+e")
    esc_sul_dialogo(p, "Open", f3, LETTURA)
    fuoco_su(f3, "Carica un esercizio")
    e2e.tasto("ctrl+e")
    apri_file(p, "gatto.es3")
    tastiera_a(p, f3, LETTURA)
    fuoco_su(f3, "Inizia la lettura")
    e2e.tasto("Return")
    pezzi = [" " + g + " " for g in TESTO.split("#")]
    e2e.attendi(lambda: all(g in e2e.testi(f3) for g in pezzi), f"i gruppi {pezzi} sullo schermo")
    for _ in range(len(pezzi) + 1):
        e2e.tasto("space")
        time.sleep(0.3)
    e2e.attendi(lambda: not any(g in e2e.testi(f3) for g in pezzi), "la fine della lettura")
    e2e.tasto("alt+e")
    conferma(p, e2e.TITOLO, "Vuoi tornare al menù?")
    return al_menu(p)


def dal_menu(*tasti):
    """A menu bar without access keys, as a keyboard user reaches it: Alt alone, then arrows."""
    e2e.tasto("alt")
    time.sleep(0.2)
    e2e.tasto(*tasti)


def resoconto(p, m):
    e2e.tasto("alt+e")
    f = schermata(p, "Esercizi eseguiti")
    fuoco_su(f, "Esercizi eseguiti", ("table", "tree table"))
    tabella = p.controllo(f, "Esercizi eseguiti", ("table", "tree table")).queryTable()
    # The letters left half way and the reading (the loaded groups were never started).
    e2e.attendi(lambda: tabella.nRows >= 2, "due esercizi nel resoconto")
    # The CSV export asks where to save; Esc on that dialog saves nothing.
    dal_menu("Right", "Down", "Return")
    esc_sul_dialogo(p, "Esporta il resoconto in CSV", f, "Esercizi eseguiti")
    documenti = os.path.join(os.environ["HOME"], "Documents")
    verifica(not os.path.isdir(documenti) or not any(n.endswith(".csv") for n in os.listdir(documenti)),
             "nessun CSV salvato")
    # The progress window: its tab list, its table, its buttons; Enter on "Chiudi" closes it.
    dal_menu("Right", "Right", "Return")
    titolo = "Andamento – " + ALUNNO
    a = schermata(p, titolo)
    # (The tab widget and its tab list, whose keyboard it is, both say they have it.)
    fuoco_su(a, "Tipi di esercizio")
    # The plain lines first, then the specialist's table.
    e2e.tasto("Tab")
    fuoco_su(a, "In breve: Lettere", ("list",))
    e2e.tasto("Tab")
    fuoco_su(a, "Esecuzioni: Lettere", ("table", "tree table"))
    tab_fino_a(a, "Chiudi")
    e2e.tasto("Return")
    e2e.attendi(lambda: not any(e2e.nome(w) == titolo for w in p.finestre()), "la chiusura dell'andamento")
    tastiera_a(p, f, "Esercizi eseguiti")
    fuoco_su(f, "Esercizi eseguiti", ("table", "tree table"))
    e2e.tasto("Escape")
    return al_menu(p)


def informazioni(p, m):
    # The help document, opened from the menu bar and closed with Esc.
    e2e.tasto("alt+i")
    e2e.tasto("Return")
    fuoco_su(m, "Documento")
    e2e.tasto("Escape")
    fuoco_su(m, LETTERE)
    # The about screen, its last item; Enter on "Chiudi" goes back.
    e2e.tasto("alt+i")
    e2e.tasto("Down", "Down")
    e2e.tasto("Return")
    info = schermata(p, "Informazioni")
    fuoco_su(info, "Chiudi")
    e2e.tasto("Return")
    return al_menu(p)


def scenario_ogni_schermata_con_la_sola_tastiera(ctx):
    p = ctx.avvia()
    splash = p.finestra(e2e.TITOLO)
    tastiera_a(p, splash, e2e.TITOLO)
    fuoco_su(splash, "Avvio")
    e2e.tasto("Return")
    m = al_menu(p)
    m = impostazioni(p, m)
    m = lettere(p, m)
    m = gruppi(p, m)
    m = lettura(p, m)
    m = resoconto(p, m)
    m = informazioni(p, m)
    # Out of the program: Shift+Tab from the first button reaches "Esci".
    e2e.tasto("shift+Tab")
    fuoco_su(m, "Esci")
    e2e.tasto("Return")
    conferma(p, e2e.TITOLO, "Vuoi uscire dal programma?")
    verifica(p.attendi_fine() == 0, "il programma esce con esito 0")
    report = os.path.join(e2e.cartella_lumetra(p.dati), "utenti", "report", ALUNNO + ".rpt")
    righe = e2e.leggi(report).decode("cp1252").split("\r\n")[:-1]
    verifica(len(righe) == 16, f"due record nel resoconto: {righe}")
    verifica(righe[7] == "no" and righe[15] == "sì", f"lettere lasciate, lettura finita: {righe}")
