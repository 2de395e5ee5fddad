"""A pupil's first day: the empty exercise screen shows what can be done; on "Fonts e Colori"
the teacher picks OpenDyslexic and the cream page with one click each and widens the letter and
word spacing; the profile file stays the eighteen lines every copy reads, the spacings go to the
options file beside it; a reading text of the shipped library, divided into syllables, is then
read in that face on that page."""

import hashlib
import os
import time

import lumetra_e2e as e2e
from lumetra_e2e import verifica
from scenario_2_alunno import dal_splash_al_menu, menu

CREMA = (253, 246, 227)
LETTERE = "sostituzioni di lettere simili"
SILLABE = "1_sole_sill.es3"


def clic_freccia_destra(barra, volte):
    # One move (a synchronous move to where the pointer already is waits for nothing to happen).
    x, y, w, h = e2e.riquadro(barra)
    e2e.xdotool("mousemove", "--sync", x + w - min(8, w // 10), y + h // 2)
    e2e.xdotool("click", "--repeat", str(volte), "--delay", "150", "1")


def esercizio_vuoto(ctx, p, m):
    p.clicca(m, LETTERE)
    f1 = p.finestra(LETTERE)
    for scelta in ("Genera un esercizio", "Carica un esercizio", "Crea un esercizio"):
        verifica(e2e.visibile(p.controllo(f1, scelta)), f"la scelta «{scelta}» sullo schermo vuoto")
    time.sleep(0.3)
    ctx.schermata("esercizio-vuoto.png", giro=True)
    p.voce_di_menu(f1, "Esci")
    p.rispondi(e2e.TITOLO, *e2e.SI)
    return menu(p)


def presentazione(ctx, p, m):
    p.voce_di_menu(m, "Configurazioni")
    conf = p.finestra("Configurazioni")
    p.clicca(conf, "Fonts e Colori", ("page tab",))
    p.clicca(conf, "Carattere OpenDyslexic")
    p.clicca(conf, "Pagina color crema")
    e2e.attendi(lambda: "  OpenDyslexic 36  " in e2e.testi(conf), "l'anteprima «OpenDyslexic 36»")
    clic_freccia_destra(p.controllo(conf, "Spaziatura delle lettere", ("scroll bar",)), 4)
    clic_freccia_destra(p.controllo(conf, "Spaziatura delle parole", ("scroll bar",)), 5)
    e2e.attendi(lambda: "Spaziatura lettere: +20 %" in e2e.testi(conf), "la spaziatura delle lettere a +20 %")
    e2e.attendi(lambda: "Spaziatura parole: +50 %" in e2e.testi(conf), "la spaziatura delle parole a +50 %")
    time.sleep(0.3)
    shot = ctx.schermata("presentazione.png", giro=True)
    anteprima = p.controllo(conf, "  OpenDyslexic 36  ", ("label",))
    x, y, w, h = e2e.riquadro(anteprima)
    # The page around the preview is the preset's cream.
    sfondo = e2e.colore_dominante(shot, x, y + h + 12, w, 20)
    verifica(sfondo == CREMA, f"la pagina non è color crema: {sfondo}")
    p.voce_di_menu(conf, "Menu")
    m = menu(p)

    utenti = os.path.join(e2e.cartella_lumetra(p.dati), "utenti")
    ini = os.path.join(utenti, "_predefinito.INI")
    e2e.attendi(lambda: os.path.isfile(ini), "il profilo _predefinito.INI")
    atteso = e2e.profilo(NomeFont="OpenDyslexic", ColoreSfondo=e2e.bgr(*CREMA))
    verifica(e2e.leggi(ini) == atteso, f"profilo diverso:\n{e2e.leggi(ini)!r}\natteso\n{atteso!r}")
    opzioni = e2e.leggi(os.path.join(utenti, "_predefinito.opzioni.ini"))
    # The options carry the stamp of the profile they were saved with.
    timbro = hashlib.sha1(e2e.leggi(ini)).hexdigest()[:16].encode()
    verifica(opzioni == b"[Presentazione]\r\nSpaziaturaLettere=20\r\nSpaziaturaParole=50\r\nProfilo=" + timbro + b"\r\n",
             f"file delle opzioni: {opzioni!r}")
    return m


def lettura_in_sillabe(ctx, p, m):
    p.clicca(m, "lettura mirata")
    f3 = p.finestra("Lettura mirata")
    p.metti_a_fuoco("Lettura mirata")
    e2e.tasto("ctrl+e")
    p.finestra("Open", ruoli=("dialog",))
    time.sleep(0.3)
    e2e.scrivi(SILLABE)
    e2e.tasto("Return")
    e2e.attendi(lambda: not any(e2e.nome(w) == "Open" for w in p.finestre()), "la chiusura della scelta del file")
    e2e.clic(p.controllo(f3, "Inizia la lettura"))
    e2e.attendi(lambda: {" Il ", " so ", " le "} <= set(e2e.testi(f3)), "le sillabe del testo sullo schermo")
    p.metti_a_fuoco("Lettura mirata")
    for _ in range(3):
        e2e.tasto("space")
        time.sleep(0.3)
    shot = ctx.schermata("lettura-sillabe.png", giro=True)
    x, y, w, h = e2e.riquadro(p.controllo(f3, " so ", ("label",)))
    verifica(e2e.colore_dominante(shot, x, y, w, h) == CREMA, "la lettura non è sulla pagina color crema")
    p.voce_di_menu(f3, "Esci")
    p.rispondi(e2e.TITOLO, *e2e.SI)
    return menu(p)


def scenario_primo_giorno_presentazione_e_sillabe(ctx):
    if ctx.manca("settings/FormConfigura.h", "profile/OpzioniPresentazione.h", "exercises/reading/Form3.h"):
        return "saltato"
    p = ctx.avvia()
    inizio = time.monotonic()
    m = dal_splash_al_menu(ctx, p)
    for passo in (esercizio_vuoto, presentazione, lettura_in_sillabe):
        m = passo(ctx, p, m)
        print(f"  {passo.__name__}: {time.monotonic() - inizio:.1f} s")
    p.clicca(m, "Esci")
    p.rispondi(e2e.TITOLO, *e2e.SI)
    verifica(p.attendi_fine() == 0, "il programma esce con esito 0")
