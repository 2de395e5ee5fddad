"""The accessibility tree of every screen, as a screen reader reads it: each screen is a window
named by its title, and no control that is shown or takes the keyboard is left without a name
(an icon, a menu bar, a tab list, a scroll bar, an empty label all count)."""

import os

import lumetra_e2e as e2e
from lumetra_e2e import verifica
from scenario_2_alunno import menu
from scenario_5_tastiera import LETTERE, GRUPPI, LETTURA, al_menu, apri_file, conferma, dal_menu, schermata, tastiera_a

# Roles a person uses or reads; containers (filler, panel) need a name only when they take the
# keyboard, and a grid's data cells may be empty.
CONTROLLI = {"push button", "toggle button", "check box", "radio button", "scroll bar", "slider", "spin button",
             "text", "entry", "label", "combo box", "list", "list item", "table", "tree table", "column header",
             "row header", "menu bar", "menu", "menu item", "page tab list", "page tab", "image", "icon",
             "progress bar"}


def difetti(finestra):
    trovati = []
    for n in e2e.discendenti(finestra):
        if not e2e.visibile(n):
            continue
        r = e2e.ruolo(n)
        try:
            prende = n.getState().contains(e2e.pyatspi.STATE_FOCUSABLE)
        except Exception:
            prende = False
        if (r in CONTROLLI or (prende and r != "table cell")) and not e2e.nome(n).strip():
            trovati.append(f"{r} senza nome")
    return trovati


def controlla(finestra, titolo, dove):
    verifica(e2e.nome(finestra) == titolo, f"{dove}: la finestra si chiama {e2e.nome(finestra)!r}")
    verifica(e2e.ruolo(finestra) in ("frame", "window", "dialog", "alert"),
             f"{dove}: la finestra ha il ruolo {e2e.ruolo(finestra)!r}")
    d = difetti(finestra)
    verifica(not d, f"{dove}: {d}; la finestra mostra {e2e.descrivi(finestra, 200)}")


def scenario_albero_accessibile_di_ogni_schermata(ctx):
    dati = ctx.nuovi_dati()
    utenti = os.path.join(e2e.cartella_lumetra(dati), "utenti")
    # Tracking on and a record, so that the report viewer has a grid to show; two users, so that
    # the menu shows its list.
    e2e.scrivi_file(os.path.join(utenti, "_predefinito.ini"), e2e.profilo(SalvaUtente=True))
    e2e.scrivi_file(os.path.join(utenti, "Anna.ini"), e2e.profilo())
    e2e.scrivi_file(os.path.join(utenti, "report", "_predefinito.rpt"),
                    e2e.righe_cp1252("22/12/2026 10:30:00", "Casuale - b d", "6", "arial 36", "10", "3", "1", "sì"))
    es3 = os.path.join(e2e.cartella_lumetra(dati), "dati", "esercizi", "es3", "gatto.es3")
    e2e.scrivi_file(es3, e2e.righe_cp1252("Il gatto#dorme."))
    p = ctx.avvia(dati)

    splash = schermata(p, e2e.TITOLO)
    controlla(splash, e2e.TITOLO, "schermata iniziale")
    e2e.tasto("Return")
    m = al_menu(p)
    e2e.attendi(lambda: any(e2e.visibile(n) for n in e2e.cerca(m, ruoli=("combo box",))), "l'elenco degli utenti")
    controlla(m, e2e.TITOLO, "menù")
    e2e.tasto("alt+i", "Return")
    p.controllo(m, "Documento", ("text", "document text"))
    controlla(m, e2e.TITOLO, "menù con la documentazione")
    e2e.tasto("Escape")

    # The letter and group screens: empty, each frame, ready.
    for i, titolo in enumerate((LETTERE, GRUPPI)):
        e2e.tasto(*(["Tab"] * i), "Return")
        f = schermata(p, titolo)
        controlla(f, titolo, titolo)
        for tasti, dove in (("ctrl+g", "genera"), ("ctrl+c", "crea")):
            e2e.tasto(tasti)
            p.controllo(f, "Nome del file da salvare" if dove == "crea" else "Conferma",
                        ("text", "push button"))
            controlla(f, titolo, f"{titolo}, {dove}")
            e2e.tasto("Escape")
        e2e.tasto("ctrl+g")
        e2e.scrivi("b" if i == 0 else "al")
        e2e.tasto("Tab")
        e2e.scrivi("d" if i == 0 else "la")
        e2e.tasto("Tab", "Tab", "Return")
        e2e.attendi(lambda: any(e2e.visibile(n) for n in e2e.cerca(f, contiene="Premi spazio")), "l'istruzione")
        controlla(f, titolo, f"{titolo}, pronto")
        e2e.tasto("alt+e")
        box, _ = p.messaggio(e2e.TITOLO)
        controlla(box, e2e.TITOLO, "domanda all'uscita")
        conferma(p, e2e.TITOLO, "Vuoi tornare al menù?")
        m = al_menu(p)

    # The reading screen: authoring frame, then a text ready to read and shown.
    e2e.tasto("Tab", "Tab", "Return")
    f3 = schermata(p, LETTURA)
    e2e.tasto("ctrl+c")
    p.controllo(f3, "Testo dell'esercizio", ("text",))
    controlla(f3, LETTURA, "lettura, crea")
    e2e.tasto("ctrl+e")
    apri_file(p, "gatto.es3")
    tastiera_a(p, f3, LETTURA)
    p.controllo(f3, "Inizia la lettura")
    controlla(f3, LETTURA, "lettura, pronta")
    e2e.tasto("Return")
    e2e.attendi(lambda: " dorme. " in e2e.testi(f3), "il testo sullo schermo")
    e2e.tasto("space")
    controlla(f3, LETTURA, "lettura in corso")
    e2e.tasto("alt+e")
    conferma(p, e2e.TITOLO, "Vuoi tornare al menù?")
    m = al_menu(p)

    # Settings, every tab.
    e2e.tasto("alt+c")
    conf = schermata(p, "Configurazioni")
    e2e.tasto("shift+Tab")
    # The tab list has a name of its own, whichever tab is open.
    p.controllo(conf, "Schede delle impostazioni", ("page tab list",))
    for scheda in ("Utente", "Fonts e Colori", "Velocità", "Suoni e voci"):
        p.controllo(conf, scheda, ("page tab",))
        controlla(conf, "Configurazioni", f"configurazioni, {scheda}")
        e2e.tasto("Right")
    e2e.tasto("alt+m")
    m = al_menu(p)

    # The report viewer and the about screen.
    e2e.tasto("alt+e")
    r = schermata(p, "Esercizi eseguiti")
    p.controllo(r, "Esercizi eseguiti", ("table", "tree table"))
    controlla(r, "Esercizi eseguiti", "resoconto")
    dal_menu("Right", "Right", "Return")
    a = schermata(p, "Andamento – _predefinito")
    controlla(a, "Andamento – _predefinito", "andamento")
    e2e.tasto("Escape")
    e2e.attendi(lambda: not any(e2e.nome(w).startswith("Andamento") for w in p.finestre()),
                "la chiusura dell'andamento con Esc")
    tastiera_a(p, r, "Esercizi eseguiti")
    e2e.tasto("Escape")
    m = al_menu(p)
    e2e.tasto("alt+i", "Down", "Down", "Return")
    info = schermata(p, "Informazioni")
    controlla(info, "Informazioni", "informazioni")
    e2e.tasto("Escape")
    m = al_menu(p)

    # A question box: its icon is named too; Esc answers No.
    e2e.tasto("shift+Tab", "shift+Tab", "Return")
    box, righe = p.messaggio(e2e.TITOLO)
    verifica(righe == ["Vuoi uscire dal programma?"], f"domanda: {righe}")
    controlla(box, e2e.TITOLO, "domanda di uscita")
    verifica(any(e2e.visibile(n) for n in e2e.cerca(box, "Domanda")), f"l'icona della domanda: {e2e.descrivi(box)}")
    conferma(p, e2e.TITOLO, "Vuoi uscire dal programma?", "Escape")
    verifica(p.vivo(), "Esc sulla domanda di uscita risponde No")
    menu(p)
