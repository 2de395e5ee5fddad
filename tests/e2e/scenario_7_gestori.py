"""The program on a desktop with a real window manager (openbox, xfwm4, icewm with its panel;
it_e2e_gestori.sh starts one per run): a close from the manager on every screen takes that
screen's own way out, minimising, restoring or a desktop switch during a run changes nothing,
every screen is full screen over the panel, the assistant stays above the exercise without
covering the start button or the voice page's controls and has no task-bar entry, with
animations off it shows no window at all, the settings screen has no task-bar entry and the
report viewer keeps its title bar on the display."""

import os
import time

import finestre_x as fx
import lumetra_e2e as e2e
from lumetra_e2e import verifica
from scenario_2_alunno import dal_splash_al_menu, menu

LETTERE = "sostituzioni di lettere simili"
BIANCO = (255, 255, 255)


def _nome(base):
    return f"gestore-{fx.gestore()}-{base}.png"


def _avvia_con_profilo(ctx, **campi):
    dati = ctx.nuovi_dati()
    utenti = os.path.join(e2e.cartella_lumetra(dati), "utenti")
    e2e.scrivi_file(os.path.join(utenti, "_predefinito.ini"), e2e.profilo(**campi))
    return ctx.avvia(dati)


def _chiudi_e_rispondi(p, titolo, risposta=None, schermo_intero=True):
    """Closes the screen through the manager (once it has checked that the screen is in full-
    screen state); answers its question when one is expected and returns the question's texts."""
    wid = fx.schermo(p.pid, titolo)
    if schermo_intero:
        st = fx.attendi_stati(wid, {"FULLSCREEN"})
        verifica("FULLSCREEN" in st, f"«{titolo}» non è a schermo intero: {sorted(st)}")
    fx.chiudi_da_gestore(wid)
    if risposta is None:
        return None
    return p.rispondi(e2e.TITOLO, *risposta)


def _genera(p, f1):
    p.metti_a_fuoco(LETTERE)
    e2e.tasto("ctrl+g")
    e2e.clic(p.controllo(f1, "Inserisci la lettera da riconoscere", ("text",)))
    e2e.scrivi("b")
    e2e.clic(p.controllo(f1, "Inserisci la seconda lettera", ("text",)))
    e2e.scrivi("d")
    p.clicca(f1, "Conferma")
    return p.controllo(f1, "Premi spazio tutte le volte che vedi apparire una 'b'")


def _finestre_assistente(p):
    return fx.mappate(p.pid, "Merlino") + fx.mappate(p.pid, "Fumetto")


def _voce_libera_dall_assistente(ctx, p, conf):
    """On the voice page the character shows itself and speaks in its balloon when a balloon
    option changes: neither covers a control of the page."""
    p.clicca(conf, "Suoni e voci", ("page tab",))
    e2e.clic(p.controllo(conf, "Fumetto che contiene tutto il testo", ("check box",)))
    personaggio = e2e.attendi(lambda: (fx.mappate(p.pid, "Merlino") or [None])[0], "la finestra del personaggio")
    fumetto = e2e.attendi(lambda: (fx.mappate(p.pid, "Fumetto") or [None])[0], "la finestra del fumetto")
    time.sleep(0.5)
    ctx.schermata(_nome("configurazioni-voce"))
    for nome_, ruolo in (("Attiva parlato", "check box"), ("Visualizza animazioni", "check box"),
                         ("Fumetto visibile", "check box"), ("Fumetto che contiene tutto il testo", "check box"),
                         ("Font fumetto", "push button"), ("Attiva suoni", "check box"),
                         ("Prova voce", "push button")):
        r = e2e.riquadro(p.controllo(conf, nome_, (ruolo,)))
        for chi, w in (("personaggio", personaggio), ("fumetto", fumetto)):
            g = fx.geometria(w)
            verifica(not fx.si_intersecano(g, r), f"il {chi} {g} copre «{nome_}» {r}")


def scenario_7_gestori_chiusura_su_ogni_schermata(ctx):
    salta = fx.verifica_gestore()
    if salta:
        return salta
    dati = ctx.nuovi_dati()
    lumetra = e2e.cartella_lumetra(dati)
    # Tracking on and one record, so that the menu offers the report viewer.
    e2e.scrivi_file(os.path.join(lumetra, "utenti", "_predefinito.ini"), e2e.profilo(SalvaUtente=True))
    e2e.scrivi_file(os.path.join(lumetra, "utenti", "report", "_predefinito.rpt"),
                    e2e.righe_cp1252("22/12/2026 10:01:00", "es.es1", "3", "arial 36", "20", "18", "2", "sì"))
    p = ctx.avvia(dati)
    p.finestra(e2e.TITOLO)
    # The splash goes on to the menu, as "Avvio" does.
    _chiudi_e_rispondi(p, e2e.TITOLO)
    m = menu(p)

    # The menu asks whether to leave; No leaves it as it was.
    righe = _chiudi_e_rispondi(p, e2e.TITOLO, e2e.NO)
    verifica(righe == ["Vuoi uscire dal programma?"], f"domanda del menù: {righe}")
    time.sleep(0.5)
    verifica(p.vivo(), "il programma è terminato dopo No")
    m = menu(p)

    # An exercise asks whether to go back; No keeps it, Yes goes back to the menu.
    p.clicca(m, LETTERE)
    p.finestra(LETTERE)
    righe = _chiudi_e_rispondi(p, LETTERE, e2e.NO)
    verifica(righe == ["Vuoi tornare al menù?"], f"domanda dell'esercizio: {righe}")
    time.sleep(0.5)
    p.finestra(LETTERE)
    _chiudi_e_rispondi(p, LETTERE, e2e.SI)
    m = menu(p)

    # The reading screen too.
    p.clicca(m, "lettura mirata")
    p.finestra("Lettura mirata")
    righe = _chiudi_e_rispondi(p, "Lettura mirata", e2e.SI)
    verifica(righe == ["Vuoi tornare al menù?"], f"domanda della lettura: {righe}")
    m = menu(p)

    # The settings screen: out of the task bar, full screen; closed, it goes back as "&Menu".
    p.voce_di_menu(m, "Configurazioni")
    conf = p.finestra("Configurazioni")
    wid = fx.schermo(p.pid, "Configurazioni")
    st = fx.attendi_stati(wid, {"SKIP_TASKBAR", "FULLSCREEN"})
    verifica({"SKIP_TASKBAR", "FULLSCREEN"} <= st, f"stato delle configurazioni: {st}")
    print(f"  configurazioni: {sorted(st)}")
    _voce_libera_dall_assistente(ctx, p, conf)
    _chiudi_e_rispondi(p, "Configurazioni")
    m = menu(p)
    verifica(os.path.isfile(os.path.join(lumetra, "utenti", "_predefinito.ini")), "il profilo è stato scritto")

    # The report viewer keeps its title bar on the display; closed, it goes back as "Esci".
    p.voce_di_menu(m, "Esercizi eseguiti")
    p.finestra("Esercizi eseguiti")
    wid = fx.schermo(p.pid, "Esercizi eseguiti")
    time.sleep(0.8)
    x, y, w, h = fx.geometria(wid)
    sx, dx, alto, basso = fx.bordi(wid)
    larghezza, altezza = fx.display()
    print(f"  visore: interno {x},{y} {w}x{h}, cornice {sx},{dx},{alto},{basso}, display {larghezza}x{altezza}")
    ctx.schermata(_nome("resoconto"))
    verifica(y - alto >= 0 and x - sx >= 0, f"la barra del titolo esce dal display: y={y}, cornice in alto {alto}")
    verifica(y + h + basso <= altezza and x + w + dx <= larghezza, "il visore esce dal display")
    # And it takes the display, frame included, above any panel at the bottom.
    verifica((x - sx, y - alto, x + w + dx) == (0, 0, larghezza) and y + h + basso >= altezza - 64,
             "il visore non occupa il display")
    _chiudi_e_rispondi(p, "Esercizi eseguiti", schermo_intero=False)
    m = menu(p)

    # The about screen goes back as "Chiudi".
    p.voce_di_menu(m, "Informazioni")
    p.voce_di_menu(m, "about")
    p.finestra("Informazioni")
    _chiudi_e_rispondi(p, "Informazioni")
    m = menu(p)

    # A help document shown on the menu is hidden; no question, the menu stays.
    p.voce_di_menu(m, "Informazioni")
    voce = e2e.attendi(lambda: next((n for n in e2e.cerca(p.applicazione(), "uso", ("menu item",))
                                     if e2e.visibile(n)), None), "la voce «uso»")
    e2e.clic(voce)
    p.controllo(m, "Documento", ("text", "document text", "document frame", "panel", "scroll pane"))
    _chiudi_e_rispondi(p, e2e.TITOLO)
    e2e.attendi(lambda: not any(e2e.visibile(n) for n in e2e.cerca(m, "Documento")),
                "che il documento si nasconda")
    time.sleep(0.5)
    verifica(not any(e2e.ruolo(f) in ("alert", "dialog") for f in p.finestre()),
             f"chiudendo il documento è comparsa una domanda: {p.titoli()}")
    m = menu(p)

    # Only the menu's question answered Yes ends the program.
    _chiudi_e_rispondi(p, e2e.TITOLO, e2e.SI)
    verifica(p.attendi_fine() == 0, "il programma esce con esito 0")


def scenario_7_gestori_assistente_sopra_e_fuori_dalle_barre(ctx):
    salta = fx.verifica_gestore()
    if salta:
        return salta
    # The panel's colour where the status line will be, before anything covers it.
    larghezza, altezza = fx.display()
    vuoto = e2e.schermata(os.path.join(ctx.base, "vuoto.png"))
    sotto_vuoto = e2e.colore_dominante(vuoto, larghezza // 4, altezza - 6, larghezza // 2, 5)

    p = ctx.avvia()
    m = dal_splash_al_menu(ctx, p)
    p.clicca(m, LETTERE)
    f1 = p.finestra(LETTERE)
    wid = fx.schermo(p.pid, LETTERE)
    st = fx.attendi_stati(wid, {"FULLSCREEN"})
    verifica("FULLSCREEN" in st, f"l'esercizio non è a schermo intero: {st}")
    verifica(fx.geometria(wid) == (0, 0, larghezza, altezza), f"l'esercizio non copre il display: {fx.geometria(wid)}")
    avvio = _genera(p, f1)

    # The assistant comes in above the exercise, beside the start button and not over it.
    personaggio = e2e.attendi(lambda: (fx.mappate(p.pid, "Merlino") or [None])[0], "la finestra del personaggio")
    fumetto = e2e.attendi(lambda: (fx.mappate(p.pid, "Fumetto") or [None])[0], "la finestra del fumetto")
    time.sleep(1.2)
    shot = ctx.schermata(_nome("assistente"))
    pulsante = e2e.riquadro(avvio)
    for nome_, w in (("personaggio", personaggio), ("fumetto", fumetto)):
        g = fx.geometria(w)
        st = fx.attendi_stati(w, {"SKIP_TASKBAR", "SKIP_PAGER"})
        print(f"  {nome_}: {g}, stato {sorted(st)}, transitoria per {fx.transitoria_per(w)}")
        verifica({"SKIP_TASKBAR", "SKIP_PAGER"} <= st, f"il {nome_} ha una voce nella barra: {st}")
        verifica(fx.transitoria_per(w) == int(wid), f"il {nome_} non appartiene all'esercizio")
        verifica(not fx.si_intersecano(g, pulsante), f"il {nome_} {g} copre il pulsante d'avvio {pulsante}")
    # Seen on the display: the character's pixels, not the exercise's white background.
    x, y, w, h = fx.geometria(personaggio)
    colori = e2e.istogramma(shot, x + w // 4, y + h // 4, w // 2, h // 2)
    bianchi = colori.get(BIANCO, 0) / max(1, sum(colori.values()))
    verifica(bianchi < 0.8, f"il personaggio non si vede sopra l'esercizio ({bianchi:.0%} bianco)")
    pila = fx.impilamento()
    if int(personaggio) in pila and int(wid) in pila:
        verifica(pila.index(int(personaggio)) > pila.index(int(wid)), "il personaggio è sotto l'esercizio")

    # The status line is on the display, over any panel.
    sotto = e2e.colore_dominante(shot, larghezza // 4, altezza - 6, larghezza // 2, 5)
    print(f"  in fondo al display: {sotto} (senza il programma {sotto_vuoto})")
    verifica(sotto == BIANCO, f"in fondo al display non c'è la riga di stato dell'esercizio: {sotto}")
    e2e.attendi(lambda: not _finestre_assistente(p), "che l'assistente se ne vada dopo l'istruzione", 30)


def scenario_7_gestori_animazioni_spente(ctx):
    salta = fx.verifica_gestore()
    if salta:
        return salta
    p = _avvia_con_profilo(ctx, Animazioni=False)
    m = dal_splash_al_menu(ctx, p)
    p.clicca(m, LETTERE)
    f1 = p.finestra(LETTERE)
    voce = e2e.Registrazione(os.path.join(ctx.base, "voce.wav"))
    _genera(p, f1)
    # For the whole instruction no window of the assistant is mapped anywhere on the display.
    fine = time.monotonic() + 4
    while time.monotonic() < fine:
        visti = _finestre_assistente(p)
        verifica(not visti, f"con le animazioni spente si vede una finestra dell'assistente: "
                            f"{[fx.geometria(v) for v in visti]}")
        time.sleep(0.1)
    ctx.schermata(_nome("senza-animazioni"))
    ampiezza = voce.ferma()
    print(f"  ampiezza della voce: {ampiezza}")
    verifica(ampiezza is None or ampiezza > 0.1, f"l'istruzione non si è sentita (ampiezza {ampiezza})")


def scenario_7_gestori_minimizza_durante_la_corsa(ctx):
    salta = fx.verifica_gestore()
    if salta:
        return salta
    # Two ticks a second: ten letters last ten seconds.
    p = _avvia_con_profilo(ctx, Velocita=2)
    m = dal_splash_al_menu(ctx, p)
    p.clicca(m, LETTERE)
    f1 = p.finestra(LETTERE)
    avvio = _genera(p, f1)
    e2e.clic(avvio)
    e2e.attendi(lambda: any(e2e.visibile(n) for n in e2e.cerca(f1, "Interrompi", ("menu item",))),
                "la corsa avviata")
    wid = fx.schermo(p.pid, LETTERE)
    time.sleep(1.5)
    fx.minimizza(wid)
    e2e.attendi(lambda: not fx.mappata(wid), "l'esercizio ridotto a icona", 5)
    time.sleep(1.0)
    fx.ripristina(wid)
    e2e.attendi(lambda: fx.mappata(wid), "l'esercizio ripristinato", 5)
    # To another desktop and back, as a user's pager does.
    corrente, quanti = fx.desktop()
    print(f"  desktop: {quanti}, l'esercizio sul {corrente}")
    if quanti > 1:
        fx.vai_al_desktop((corrente + 1) % quanti)
        e2e.attendi(lambda: not fx.mappata(wid), "l'esercizio nascosto su un altro desktop", 5)
        fx.vai_al_desktop(corrente)
        e2e.attendi(lambda: fx.mappata(wid), "l'esercizio di nuovo sul suo desktop", 5)
    time.sleep(0.5)
    st = fx.attendi_stati(wid, {"FULLSCREEN"})
    verifica("FULLSCREEN" in st and "HIDDEN" not in st, f"stato dopo il ripristino: {st}")
    # The run goes on: its menu item stays, the stimuli still change, and it ends complete.
    verifica(any(e2e.visibile(n) for n in e2e.cerca(f1, "Interrompi", ("menu item",))),
             "dopo il ripristino «Interrompi» non c'è più")
    visti = set()
    fine = time.monotonic() + 30
    while any(e2e.visibile(n) for n in e2e.cerca(f1, "Interrompi", ("menu item",))):
        verifica(time.monotonic() < fine, "la corsa non finisce dopo il ripristino")
        visti.update(e2e.nome(n) for n in e2e.discendenti(f1)
                     if e2e.ruolo(n) == "label" and e2e.nome(n) in ("b", "d") and e2e.visibile(n))
        time.sleep(0.05)
    verifica(visti, "dopo il ripristino non si è visto nessuno stimolo")
    e2e.attendi(lambda: any("Lettere nell'esercizio = 10" in t for t in e2e.testi(f1)),
                f"la riga di stato della corsa intera; mostra {e2e.testi(f1)}")
    verifica(not any(e2e.visibile(n) for n in e2e.cerca(f1, "Premi spazio tutte le volte che vedi apparire una 'b'")),
             "il pulsante d'avvio è tornato durante la corsa")
    ctx.schermata(_nome("dopo-ripristino"))
