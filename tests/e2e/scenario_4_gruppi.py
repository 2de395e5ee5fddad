"""The group exercise ("inversioni") for the default user, from an exercise file the teacher
saved: a known sequence, so every outcome is planned — hits, a wrong press, a target left
unanswered (an error one interval later) and an unanswered last stimulus (no error). With
tracking off, leaving writes no report and no profile."""

import os
import time

import lumetra_e2e as e2e
from lumetra_e2e import verifica
from scenario_2_alunno import dal_splash_al_menu, menu

TITOLO = "inversioni"
# Stimulus by stimulus: the group shown and whether the pupil presses space.
PIANO = [("al", True), ("la", True), ("al", False), ("AL", True), ("la", False)]


def scenario_inversioni_da_file_senza_traccia(ctx):
    if ctx.manca("app/FormMenu.h", "exercises/groups/Form2.h"):
        return "saltato"
    p = ctx.avvia()
    m = dal_splash_al_menu(ctx, p)
    es2 = os.path.join(e2e.cartella_lumetra(p.dati), "dati", "esercizi", "es2", "inversioni.es2")
    e2e.scrivi_file(es2, e2e.righe_cp1252("[al]", *[g for g, _ in PIANO]))

    p.clicca(m, "inversioni")
    f2 = p.finestra(TITOLO)
    p.metti_a_fuoco(TITOLO)
    e2e.tasto("ctrl+e")
    p.finestra("Open", ruoli=("dialog",))
    time.sleep(0.3)
    e2e.scrivi("inversioni.es2")
    e2e.tasto("Return")
    avvio = p.controllo(f2, "Premi spazio tutte le volte che vedi apparire il gruppo 'al'")
    e2e.attendi(lambda: "Gruppi nell'esercizio = 5       Gruppi individuati = 0       Errori = 0" in e2e.testi(f2),
                "la barra di stato del file caricato")
    # Started at once, while the assistant is still speaking: the keys of the run must still
    # reach the exercise (the hidden start button once kept the focus and swallowed them).
    e2e.clic(avvio)

    gruppi = {g for g, _ in PIANO}
    visti, precedente = [], ""
    fine = time.monotonic() + 60
    while len(visti) < len(PIANO) or precedente:
        verifica(time.monotonic() < fine, f"l'esercizio non è finito: visti {visti}")
        mostrati = [e2e.nome(n) for n in e2e.discendenti(f2)
                    if e2e.ruolo(n) == "label" and e2e.nome(n) in gruppi and e2e.visibile(n)]
        ora = mostrati[0] if mostrati else ""
        if ora and not precedente:
            verifica(len(visti) < len(PIANO), f"uno stimolo di troppo: {ora!r}")
            atteso, premere = PIANO[len(visti)]
            verifica(ora == atteso, f"stimolo {len(visti) + 1}: {ora!r} invece di {atteso!r}")
            visti.append(ora)
            if premere:
                p.metti_a_fuoco(TITOLO)
                e2e.tasto("space")
                giusto = ora.lower() == "al"
                icona, altra = ("risposta giusta", "risposta sbagliata") if giusto else \
                    ("risposta sbagliata", "risposta giusta")
                e2e.attendi(lambda: any(e2e.visibile(n) for n in e2e.cerca(f2, icona)) and
                            not any(e2e.visibile(n) for n in e2e.cerca(f2, altra)),
                            f"l'icona «{icona}» dopo lo spazio su {ora!r}")
        precedente = ora
        time.sleep(0.04)
    e2e.attendi(lambda: not any(e2e.visibile(n) for n in e2e.cerca(f2, "Interrompi")), "la fine dell'esercizio")
    # Two hits (al, AL), two errors: the wrong press on "la" and the "al" left unanswered; the
    # last "la" left alone counts nothing.
    atteso = "Gruppi nell'esercizio = 5       Gruppi individuati = 2       Errori = 2"
    e2e.attendi(lambda: atteso in e2e.testi(f2), f"la barra di stato {atteso!r}; mostra {e2e.testi(f2)}")
    verifica("Punti: 0" in e2e.testi(f2), f"i punti 2 - 2 = 0: {e2e.testi(f2)}")

    p.voce_di_menu(f2, "Esci")
    p.rispondi(e2e.TITOLO, *e2e.SI)
    menu(p)
    utenti = os.path.join(e2e.cartella_lumetra(p.dati), "utenti")
    report = os.listdir(os.path.join(utenti, "report"))
    verifica(report == [], f"senza traccia non si scrive nessun resoconto: {report}")
    verifica(sorted(os.listdir(utenti)) == ["report"], f"nessun profilo scritto: {os.listdir(utenti)}")
