"""Start-up as a person sees it: the splash, the settings tree left on disk, a second copy
refused, "Avvio" leading to the main menu."""

import os
import time

import lumetra_e2e as e2e
from lumetra_e2e import verifica

AVVISO = e2e.righe_cp1252(
    "Questa cartella contiene i files di impostazione dei programmi presenti nel sito lumetra.it.",
    " ",
    "Se qualche programma presenta problemi di funzionamento può essere utile cancellare il file "
    "*.ini relativo al programma in quata cartella.",
    " ",
    "Non cancellare questo file.")


# The menu's background colours (red, green, blue).
COLORI_MENU = {(0xFF, 0xC0, 0xC0), (0xFF, 0x80, 0x80), (0xFF, 0x00, 0x00), (0xFF, 0xC0, 0x80), (0xFF, 0x80, 0x00),
               (0xFF, 0xFF, 0xC0), (0xFF, 0xFF, 0x00), (0xC0, 0x40, 0x00), (0x80, 0xFF, 0x80), (0x00, 0xC0, 0x00),
               (0xC0, 0xFF, 0xFF), (0x00, 0xFF, 0xFF), (0xC0, 0xC0, 0xFF), (0xFF, 0xC0, 0xFF), (0xE0, 0xE0, 0xE0),
               (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF)}


def splash(ctx, p):
    f = p.finestra(e2e.TITOLO)
    verifica(e2e.TITOLO in e2e.testi(f), f"la schermata iniziale non mostra il titolo: {e2e.testi(f)}")
    verifica("07 novembre 2004" in e2e.testi(f), f"la schermata iniziale non mostra la data: {e2e.testi(f)}")
    avvio = p.controllo(f, "Avvio")
    return f, avvio


def scenario_primo_avvio_splash_e_impostazioni(ctx):
    p = ctx.avvia()
    f, _ = splash(ctx, p)
    # The splash fills the display, in the default profile's colours: white, black text.
    x, y, w, h = e2e.riquadro(f)
    verifica((x, y, w, h) == (0, 0, 1280, 800), f"la schermata iniziale non occupa lo schermo: {(x, y, w, h)}")
    time.sleep(0.3)
    shot = ctx.schermata("splash.png", giro=True)
    verifica(e2e.pixel(shot, 20, 20) == (255, 255, 255), f"sfondo non bianco: {e2e.pixel(shot, 20, 20)}")
    titolo = p.controllo(f, e2e.TITOLO, ruoli=("label",))
    tx, ty, tw, th = e2e.riquadro(titolo)
    colori = e2e.colore_dominante(shot, tx, ty, tw, th)
    verifica(colori == (255, 255, 255), f"il titolo non è su bianco: {colori}")
    verifica(e2e.istogramma(shot, tx, ty, tw, th).get((0, 0, 0), 0) > 50, "il titolo non è scritto in nero")
    # The settings tree exists, with the notice byte for byte and no profile.
    for c in e2e.ALBERO:
        verifica(os.path.isdir(os.path.join(e2e.radice(p.dati), c)), f"manca la cartella {c or 'radice'}")
    avviso = e2e.leggi(os.path.join(e2e.radice(p.dati), "leggimi.txt"))
    verifica(avviso == AVVISO, f"leggimi.txt diverso: {avviso!r}")
    utenti = os.path.join(e2e.cartella_lumetra(p.dati), "utenti")
    verifica(sorted(os.listdir(utenti)) == ["report"], f"all'avvio non si scrive nessun profilo: {os.listdir(utenti)}")
    verifica(os.listdir(os.path.join(utenti, "report")) == [], "nessun resoconto all'avvio")


def scenario_seconda_copia_rifiutata(ctx):
    primo = ctx.avvia()
    splash(ctx, primo)
    # The second copy shares the runtime folder (the lock lives there) but has a settings root
    # of its own, which must stay untouched.
    secondo = ctx.avvia()
    box, righe = secondo.messaggio("Error")
    verifica(righe == ["E' già stata avviata una copia di questo programma!"], f"testo del rifiuto: {righe}")
    verifica(e2e.ruolo(box) in ("alert", "dialog"), f"il rifiuto non è un messaggio: {e2e.ruolo(box)}")
    verifica(not os.path.exists(secondo.dati), "la seconda copia ha creato cartelle")
    secondo.clicca(box, "OK")
    esito = secondo.attendi_fine()
    verifica(esito != 0, "la seconda copia rifiutata termina con un esito di errore")
    verifica(not os.path.exists(secondo.dati), "la seconda copia ha creato cartelle dopo OK")
    # The first copy goes on, on its splash.
    verifica(primo.vivo(), "la prima copia è terminata")
    primo.finestra(e2e.TITOLO)


def scenario_avvio_porta_al_menu(ctx):
    if ctx.manca("app/FormMenu.h"):
        return "saltato"
    p = ctx.avvia()
    f, avvio = splash(ctx, p)
    e2e.clic(avvio)
    menu = e2e.attendi(lambda: cerca_menu(p), "il menù principale")
    e2e.attendi(lambda: not any(e2e.nome(w) == e2e.TITOLO and e2e.cerca(w, "Avvio", ("push button",))
                                for w in p.finestre()), "che la schermata iniziale si chiuda")
    for b in ("sostituzioni di lettere simili", "inversioni", "lettura mirata", "Esci"):
        p.controllo(menu, b)
    x, y, w, h = e2e.riquadro(menu)
    verifica((x, y, w, h) == (0, 0, 1280, 800), f"il menù non occupa lo schermo: {(x, y, w, h)}")
    time.sleep(0.3)
    shot = ctx.schermata("menu.png", giro=True)
    # The menu comes up in one of the colours of its table.
    sfondo = e2e.colore_dominante(shot, 4, h // 3, 40, h // 3)
    verifica(sfondo in COLORI_MENU, f"colore del menù fuori tabella: {sfondo}")


def cerca_menu(p):
    for w in p.finestre():
        if e2e.cerca(w, "sostituzioni di lettere simili", ("push button",)):
            return w
    return None
