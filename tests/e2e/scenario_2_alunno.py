"""A teacher's and a pupil's session from start to end: the settings screen creates a pupil
with tracking on, a faster speed and a coloured background; the pupil runs a generated letter
exercise with the space bar (hits and a wrong press), leaves it with Yes, the report viewer
shows the run, a reading exercise is run from a saved text, and the program is left from the
menu. What the screens show and what is left on disk (the report and the per-answer log beside
it) are checked at every step."""

import csv
import io
import os
import re
import time

import lumetra_e2e as e2e
from lumetra_e2e import verifica

ALUNNO = "Marco"
SFONDO = (0xC0, 0xE0, 0xFF)  # the pupil's background, light blue
TESTO_LETTURA = "La lumaca#è lenta#ma arriva#sempre."
DATA_ORA = re.compile(r"^\d{2}/\d{2}/\d{4} \d{2}:\d{2}:\d{2}$")
ISTRUZIONE = "Premi spazio tutte le volte che vedi apparire una '{}'"


def schermo_con_pulsante(p, pulsante):
    for w in p.finestre():
        if any(e2e.visibile(b) for b in e2e.cerca(w, pulsante, ("push button",))):
            return w
    return None


def menu(p):
    return e2e.attendi(lambda: schermo_con_pulsante(p, "sostituzioni di lettere simili"), "il menù principale")


def dal_splash_al_menu(ctx, p):
    f = p.finestra(e2e.TITOLO)
    e2e.clic(p.controllo(f, "Avvio"))
    return menu(p)


def colore_sfondo(ctx, nome_file, finestra):
    """The commonest colour of a band in the middle of the left edge of a screen."""
    shot = ctx.schermata(nome_file)
    x, y, w, h = e2e.riquadro(finestra)
    return shot, e2e.colore_dominante(shot, x + 2, y + h // 3, 40, h // 3)


def crea_alunno(ctx, p, m):
    p.voce_di_menu(m, "Configurazioni")
    conf = p.finestra("Configurazioni")
    p.clicca(conf, "Nuovo utente", ("radio button",))
    casella = p.controllo(conf, "Nome del nuovo utente", ("text",))
    e2e.attendi(lambda: e2e.testo_di(casella) == "Nuovo Utente", "il nome proposto «Nuovo Utente»")
    p.metti_a_fuoco("Configurazioni")
    e2e.scrivi(ALUNNO)  # over the selected proposal, as a teacher types
    e2e.attendi(lambda: e2e.testo_di(casella) == ALUNNO, f"il nome {ALUNNO} nella casella")
    e2e.attendi(lambda: ALUNNO in e2e.testi(conf), f"l'intestazione con il nome {ALUNNO}")
    traccia = p.controllo(conf, "Tieni traccia dell'attività eseguita", ("check box",))
    verifica(not traccia.getState().contains(e2e.pyatspi.STATE_CHECKED),
             "per un nuovo utente la traccia dell'attività parte spenta")
    e2e.clic(traccia)
    e2e.attendi(lambda: traccia.getState().contains(e2e.pyatspi.STATE_CHECKED), "la casella di traccia spuntata")

    # Speed: from 1,50 to 1,00 seconds, two clicks on the bar's left arrow.
    p.clicca(conf, "Velocità", ("page tab",))
    barra = p.controllo(conf, "Velocità di presentazione", ("scroll bar",))
    verifica(barra.queryValue().currentValue == 6, f"velocità iniziale {barra.queryValue().currentValue}")
    x, y, w, h = e2e.riquadro(barra)
    # One move: a synchronous move to where the pointer already is waits for a motion that never comes.
    e2e.xdotool("mousemove", "--sync", x + min(8, w // 10), y + h // 2)
    for _ in range(2):
        e2e.xdotool("click", 1)
        time.sleep(0.15)
    e2e.attendi(lambda: barra.queryValue().currentValue == 4, "la velocità a 4 quarti di secondo")
    e2e.attendi(lambda: "Velocità  1,00 secondi" in e2e.testi(conf), "la didascalia «Velocità  1,00 secondi»")

    # Background colour through the colour dialog, typed as a person types it.
    p.clicca(conf, "Fonts e Colori", ("page tab",))
    p.clicca(conf, "Colore sfondo")
    dialogo = p.finestra("Colore", ruoli=("dialog",))
    html = e2e.attendi(lambda: next((t for t in e2e.cerca(dialogo, ruoli=("text",))
                                     if e2e.testo_di(t).startswith("#")), None), "la casella HTML del colore")
    e2e.clic(html)
    e2e.tasto("ctrl+a")
    e2e.scrivi("#%02x%02x%02x" % SFONDO)
    e2e.tasto("Tab")
    time.sleep(0.2)
    p.clicca(dialogo, "OK")
    time.sleep(0.5)
    ctx.schermata("configurazioni.png", giro=True)
    p.voce_di_menu(conf, "Menu")
    m = menu(p)
    ini = os.path.join(e2e.cartella_lumetra(p.dati), "utenti", ALUNNO + ".ini")
    atteso = e2e.profilo(SalvaUtente=True, Velocita=4, ColoreSfondo=e2e.bgr(*SFONDO))
    e2e.attendi(lambda: os.path.isfile(ini), f"il profilo {ALUNNO}.ini")
    verifica(e2e.leggi(ini) == atteso, f"profilo di {ALUNNO} diverso:\n{e2e.leggi(ini)!r}\natteso\n{atteso!r}")
    verifica(not os.path.exists(os.path.join(e2e.cartella_lumetra(p.dati), "utenti", "_predefinito.ini")),
             "il profilo predefinito non va scritto")
    return m


def esercizio_lettere(ctx, p, m, bersaglio="m", altra="i"):
    """A generated exercise of 10 letters: space on every target and on the first other letter.
    Returns (menu, hits, errors, [(stimulus, target, pressed) of each stimulus seen])."""
    p.clicca(m, "sostituzioni di lettere simili")
    titolo = "sostituzioni di lettere simili"
    f1 = p.finestra(titolo)
    time.sleep(0.3)
    _, sfondo = colore_sfondo(ctx, "lettere-vuoto.png", f1)
    verifica(sfondo == SFONDO, f"l'esercizio non ha lo sfondo dell'alunno: {sfondo}")

    p.metti_a_fuoco(titolo)
    e2e.tasto("ctrl+g")
    t1 = p.controllo(f1, "Inserisci la lettera da riconoscere", ("text",))
    e2e.clic(t1)
    e2e.scrivi(bersaglio)
    t2 = p.controllo(f1, "Inserisci la seconda lettera", ("text",))
    e2e.clic(t2)
    e2e.scrivi(altra)
    voce = e2e.Registrazione(os.path.join(ctx.base, "voce.wav"))
    p.clicca(f1, "Conferma")
    avvio = p.controllo(f1, ISTRUZIONE.format(bersaglio))
    # The assistant comes in with its balloon and speaks the instruction aloud.
    for finestra in ("Merlino", "Fumetto"):
        p.finestra(finestra)
    time.sleep(1.5)
    ctx.schermata("assistente.png", giro=True)
    time.sleep(2.0)
    ampiezza = voce.ferma()
    print(f"  ampiezza della voce dell'assistente: {ampiezza}")
    verifica(ampiezza is None or ampiezza > 0.1, f"l'istruzione non si è sentita (ampiezza {ampiezza})")

    suoni = e2e.Registrazione(os.path.join(ctx.base, "suoni.wav"))
    e2e.clic(avvio)
    visti, colpiti, errori, sbagliata_premuta = 0, 0, 0, False
    stimoli = []
    precedente = ""
    fine = time.monotonic() + 60
    shot_fatto = False
    while visti < 10 or precedente:
        verifica(time.monotonic() < fine, f"l'esercizio non è finito: {visti} stimoli visti")
        lettere = [e2e.nome(n) for n in e2e.discendenti(f1)
                   if e2e.ruolo(n) == "label" and len(e2e.nome(n)) == 1 and e2e.nome(n).isalpha()
                   and e2e.visibile(n)]
        ora = lettere[0] if lettere else ""
        if ora and not precedente:
            visti += 1
            giusto = ora.lower() == bersaglio
            verifica(giusto or ora.lower() == altra, f"stimolo inatteso {ora!r}")
            if not shot_fatto and giusto:
                # The target as the pupil sees it: in the profile's text colour (black).
                shot = ctx.schermata("esercizio.png", giro=True)
                shot_fatto = True
                stimolo = next((n for n in e2e.cerca(f1, ora, ("label",)) if e2e.visibile(n)), None)
                if stimolo is not None:
                    x, y, w, h = e2e.riquadro(stimolo)
                    neri = sum(n for (r, g, b), n in e2e.istogramma(shot, x, y, w, h).items() if r + g + b < 90)
                    verifica(neri > 30, f"lo stimolo {ora!r} non è scritto in nero ({neri} punti)")
            stimoli.append((ora, giusto, giusto or not sbagliata_premuta))
            if giusto or not sbagliata_premuta:
                p.metti_a_fuoco(titolo)
                e2e.tasto("space")
                icona = "risposta giusta" if giusto else "risposta sbagliata"
                altra_icona = "risposta sbagliata" if giusto else "risposta giusta"
                e2e.attendi(lambda: any(e2e.visibile(n) for n in e2e.cerca(f1, icona)) and
                            not any(e2e.visibile(n) for n in e2e.cerca(f1, altra_icona)),
                            f"l'icona «{icona}» dopo lo spazio su {ora!r}")
                if giusto:
                    colpiti += 1
                else:
                    errori += 1
                    sbagliata_premuta = True
        precedente = ora
        time.sleep(0.04)
    # The end: the presentation stops (no "Interrompi" any more) and the counts are shown.
    e2e.attendi(lambda: not any(e2e.visibile(n) for n in e2e.cerca(f1, "Interrompi")), "la fine dell'esercizio")
    ampiezza = suoni.ferma()
    print(f"  ampiezza dei suoni delle risposte: {ampiezza}")
    verifica(ampiezza is None or ampiezza > 0.05, f"i suoni delle risposte non si sono sentiti ({ampiezza})")
    stato_atteso = (f"Lettere nell'esercizio = 10       Lettere individuate = {colpiti}       "
                    f"Errori = {errori}")
    e2e.attendi(lambda: stato_atteso in e2e.testi(f1), f"la barra di stato {stato_atteso!r}; "
                                                      f"mostra {e2e.testi(f1)}")
    e2e.attendi(lambda: f"Punti: {colpiti - errori}" in e2e.testi(f1), f"i punti {colpiti - errori}")

    p.voce_di_menu(f1, "Esci")
    righe = p.rispondi(e2e.TITOLO, *e2e.SI)
    verifica(righe == ["Vuoi tornare al menù?"], f"domanda all'uscita: {righe}")
    return menu(p), colpiti, errori, stimoli


def record(righe):
    return [righe[i:i + 8] for i in range(0, len(righe), 8)]


def leggi_report(p):
    percorso = os.path.join(e2e.cartella_lumetra(p.dati), "utenti", "report", ALUNNO + ".rpt")
    dati = e2e.leggi(percorso)
    verifica(dati.endswith(b"\r\n"), "il resoconto termina con CR LF")
    righe = dati.decode("cp1252").split("\r\n")[:-1]
    verifica(e2e.righe_cp1252(*righe) == dati, "il resoconto ha righe che non terminano con CR LF")
    verifica(len(righe) % 8 == 0, f"il resoconto non è fatto di record di 8 righe: {righe}")
    return record(righe)


def leggi_prove(p):
    """The rows of the per-answer log beside the report, header first."""
    percorso = os.path.join(e2e.cartella_lumetra(p.dati), "utenti", "report", ALUNNO + ".prove.csv")
    dati = e2e.leggi(percorso)
    verifica(dati.startswith(b"\xef\xbb\xbf"), "il registro delle prove comincia con il BOM di UTF-8")
    verifica(dati.endswith(b"\r\n") and b"\n" not in dati.replace(b"\r\n", b""),
             "le righe del registro delle prove terminano con CR LF")
    righe = list(csv.reader(io.StringIO(dati[3:].decode("utf-8"), newline=""), delimiter=";"))
    verifica(righe[0] == ["Data", "Esercizio", "Tipo", "Prova", "Stimolo", "Bersaglio", "Risposta", "Esito",
                          "Tempo (ms)", "Sillabe", "Parole"], f"intestazione del registro delle prove: {righe[0]}")
    return righe


def verifica_prove_lettere(righe, data, esercizio, stimoli):
    """One row per stimulus seen, outcome and reaction time as the presses were made."""
    verifica(len(righe) == len(stimoli), f"{len(stimoli)} righe di prove invece di {righe}")
    for i, (riga, (ora, bersaglio, premuto)) in enumerate(zip(righe, stimoli), start=1):
        ultimo = i == len(stimoli)
        if premuto:
            esito = "colpito" if bersaglio else "falso allarme"
        elif bersaglio:
            esito = "" if ultimo else "mancato"
        else:
            esito = "corretto rifiuto"
        atteso = [data, esercizio, "lettere", str(i), ora, "sì" if bersaglio else "no",
                  "sì" if premuto else "no", esito]
        verifica(riga[:8] == atteso, f"prova {i}: {riga} invece di {atteso}")
        verifica(len(riga) == 9, f"una prova di lettere non ha sillabe né parole: {riga}")
        # A press counts from the stimulus's onset; each stimulus stays on screen for one second.
        if premuto:
            verifica(riga[8].isdigit() and 0 < int(riga[8]) < 1000, f"tempo di reazione della prova {i}: {riga}")
        else:
            verifica(riga[8] == "", f"tempo di una prova senza risposta: {riga}")


def resoconto(ctx, p, m, attesi):
    p.voce_di_menu(m, "Esercizi eseguiti")
    f = p.finestra("Esercizi eseguiti")
    griglia = p.controllo(f, "Esercizi eseguiti", ("table", "tree table"))
    tabella = griglia.queryTable()

    def cella(r, c):
        return e2e.testo_di(tabella.getAccessibleAt(r, c))

    intestazioni = ["Data", "Esercizio", "Velocità", "Font", "Stimoli presentati", "Corretti", "Scorretti",
                    "Completato"]

    def righe_visibili():
        if tabella.nRows < len(attesi) or tabella.nColumns < 8:
            return None
        testi = [[cella(r, c) for c in range(tabella.nColumns)] for r in range(tabella.nRows)]
        return testi
    testi = e2e.attendi(righe_visibili, "le righe del resoconto nella griglia")
    piatto = [t for riga in testi for t in riga]
    for h in intestazioni:
        verifica(h in piatto or any(h == tabella.getColumnDescription(c) for c in range(tabella.nColumns)),
                 f"manca l'intestazione {h!r}: {testi}")
    for rec in attesi:
        verifica(any(all(v in riga for v in rec) for riga in testi), f"la griglia non mostra {rec}: {testi}")
    time.sleep(0.3)
    ctx.schermata("resoconto.png", giro=True)
    p.voce_di_menu(f, "Esci")
    return menu(p)


def lettura(ctx, p, m):
    """The reading exercise on a text the teacher saved; returns the recorded seconds."""
    es3 = os.path.join(e2e.cartella_lumetra(p.dati), "dati", "esercizi", "es3", "lumaca.es3")
    e2e.scrivi_file(es3, e2e.righe_cp1252(TESTO_LETTURA))
    p.clicca(m, "lettura mirata")
    f3 = p.finestra("Lettura mirata")
    p.metti_a_fuoco("Lettura mirata")
    e2e.tasto("ctrl+e")
    dialogo = p.finestra("Open", ruoli=("dialog",))
    time.sleep(0.3)
    e2e.scrivi("lumaca.es3")
    e2e.tasto("Return")
    e2e.attendi(lambda: not any(e2e.nome(w) == "Open" for w in p.finestre()), "la chiusura della scelta del file")
    avvio = p.controllo(f3, "Inizia la lettura")
    e2e.clic(avvio)
    gruppi = [" " + g + " " for g in TESTO_LETTURA.split("#")]
    e2e.attendi(lambda: all(g in e2e.testi(f3) for g in gruppi), f"i gruppi {gruppi} sullo schermo")
    p.metti_a_fuoco("Lettura mirata")
    for i in range(len(gruppi)):
        e2e.tasto("space")
        if i == 0:
            # The highlight is drawn in the profile's rectangle colour (red) around the first group.
            time.sleep(0.3)
            shot = ctx.schermata("lettura.png", giro=True)
            g0 = p.controllo(f3, gruppi[0], ("label",))
            x, y, w, h = e2e.riquadro(g0)
            rossi = sum(n for (r, g, b), n in e2e.istogramma(shot, max(0, x - 12), max(0, y - 12), w + 24,
                                                                 h + 24).items() if r > 200 and g < 60 and b < 60)
            verifica(rossi > 2 * (w + h), f"nessuna evidenziatura rossa intorno a {gruppi[0]!r} ({rossi} punti)")
        time.sleep(1.2)
    e2e.tasto("space")
    e2e.attendi(lambda: not any(g in e2e.testi(f3) for g in gruppi), "la fine della lettura (testo nascosto)")
    # The status bar keeps the time of the end, which is the one recorded; read before the last
    # space it could be a tick behind.
    barra = e2e.attendi(lambda: next((t for t in e2e.testi(f3) if t.startswith("Tempo trascorso: ")), ""),
                        "il tempo trascorso nella barra di stato")
    minuti, secondi = barra[len("Tempo trascorso: "):].split(".")
    p.voce_di_menu(f3, "Esci")
    p.rispondi(e2e.TITOLO, *e2e.SI)
    return menu(p), str(int(minuti) * 60 + int(secondi))


def scenario_alunno_esercizi_e_resoconto(ctx):
    if ctx.manca("app/FormMenu.h", "settings/FormConfigura.h", "exercises/letters/Form1.h"):
        return "saltato"
    p = ctx.avvia()
    m = dal_splash_al_menu(ctx, p)
    m = crea_alunno(ctx, p, m)
    e2e.attendi(lambda: any(e2e.visibile(n) for n in e2e.cerca(m, "Esercizi eseguiti", ("menu item",))),
                "la voce «Esercizi eseguiti» per un alunno con la traccia")
    m, colpiti, errori, stimoli = esercizio_lettere(ctx, p, m)
    rec = leggi_report(p)
    verifica(len(rec) == 1, f"un record dopo un esercizio: {rec}")
    verifica(DATA_ORA.match(rec[0][0]), f"data e ora del record: {rec[0][0]!r}")
    atteso = ["Casuale - m i", "4", "arial 36", "10", str(colpiti), str(errori), "sì"]
    verifica(rec[0][1:] == atteso, f"record dell'esercizio {rec[0]} invece di {atteso}")
    prove = leggi_prove(p)
    verifica_prove_lettere(prove[1:], rec[0][0], "Casuale - m i", stimoli)

    if not ctx.manca("report/FormReport.h"):
        m = resoconto(ctx, p, m, [["Casuale - m i", str(colpiti), str(errori), "sì"]])
    if not ctx.manca("exercises/reading/Form3.h"):
        m, secondi = lettura(ctx, p, m)
        rec = leggi_report(p)
        verifica(len(rec) == 2, f"due record dopo la lettura: {rec}")
        atteso = ["lumaca.es3", secondi, "arial 36", "3", "", "", "sì"]
        verifica(rec[1][1:] == atteso, f"record della lettura {rec[1]} invece di {atteso}")
        # The log keeps the letter run's rows and adds one per group read, whose times make up
        # the recorded reading time.
        righe = leggi_prove(p)[1:]
        attese = [[rec[1][0], "lumaca.es3", "lettura", str(i), g, "", "sì", ""]
                  for i, g in enumerate(TESTO_LETTURA.split("#"), start=1)]
        verifica(len(righe) == len(stimoli) + len(attese),
                 f"le righe della lettura dopo quelle delle lettere: {righe}")
        gruppi = righe[len(stimoli):]
        verifica([r[:8] for r in gruppi] == attese, f"righe della lettura {gruppi} invece di {attese}")
        # Syllables and words of each group, counted by hand: la lu-ma-ca, è len-ta, ma ar-ri-va, sem-pre.
        conti = [r[9:] for r in gruppi]
        verifica(conti == [["4", "2"], ["3", "2"], ["4", "2"], ["2", "1"]], f"sillabe e parole dei gruppi: {conti}")
        totale = sum(int(r[8]) for r in gruppi) / 1000
        # The recorded time is the whole seconds the clock showed at its last tick before the last
        # space, a tick that can come up to a second before it: less than two seconds behind the
        # groups' sum, never ahead of it by more than the last key's way into the program.
        verifica(-0.5 < totale - int(secondi) < 2, f"i tempi dei gruppi ({totale} s) non fanno i {secondi} s")

    # Leaving the program from the menu; nothing more is written.
    prima = e2e.leggi(os.path.join(e2e.cartella_lumetra(p.dati), "utenti", ALUNNO + ".ini"))
    p.clicca(m, "Esci")
    righe = p.rispondi(e2e.TITOLO, *e2e.SI)
    verifica(righe == ["Vuoi uscire dal programma?"], f"domanda di uscita: {righe}")
    verifica(p.attendi_fine() == 0, "il programma esce con esito 0")
    verifica(e2e.leggi(os.path.join(e2e.cartella_lumetra(p.dati), "utenti", ALUNNO + ".ini")) == prima,
             "l'uscita non riscrive il profilo")
