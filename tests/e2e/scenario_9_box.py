"""A message box holds its screen still for an assistive technology too: while the menu's
Riprova/Annulla box for a profile that cannot be saved is open, the menu's buttons and commands
pressed through AT-SPI (as switch access and voice control press them) do nothing and the
program stays up; once the box is answered they work again."""

import os
import shutil
import time

import lumetra_e2e as e2e
from lumetra_e2e import verifica
from scenario_5_tastiera import LETTERE, al_menu, schermata


def abilitato(acc):
    try:
        s = acc.getState()
        return s.contains(e2e.pyatspi.STATE_ENABLED) and s.contains(e2e.pyatspi.STATE_SENSITIVE)
    except Exception:
        return False


def scenario_box_aperto_nessuna_azione_accessibile(ctx):
    dati = ctx.nuovi_dati()
    utenti = os.path.join(e2e.cartella_lumetra(dati), "utenti")
    predefinito = os.path.join(utenti, "_predefinito.ini")
    e2e.scrivi_file(predefinito, e2e.profilo(SalvaUtente=True))
    e2e.scrivi_file(os.path.join(utenti, "Anna.ini"), e2e.profilo())
    p = ctx.avvia(dati)
    schermata(p, e2e.TITOLO)
    e2e.tasto("Return")
    m = al_menu(p)
    # The outgoing pupil's profile cannot be written: a folder stands where it goes.
    os.remove(predefinito)
    os.mkdir(predefinito)
    e2e.tasto("shift+Tab", "Down")
    box, righe = p.messaggio(e2e.TITOLO)
    verifica(any("Riprova" in r for r in righe), f"il box di Riprova/Annulla invece di {righe}")

    lettere = p.controllo(m, LETTERE)
    for nome_, ruoli in ((LETTERE, ("push button",)), ("Configurazioni", ("menu item", "menu")),
                         ("Esercizi eseguiti", ("menu item", "menu"))):
        for n in e2e.cerca(m, nome_, ruoli):
            try:
                e2e.premi(n)
            except Exception:
                pass  # an action refused is as good as one that does nothing
    time.sleep(1.0)
    verifica(p.vivo(), f"il programma è terminato (esito {p.processo.returncode}) con il box aperto")
    aperte = [t for _, t in p.titoli()]
    verifica(LETTERE not in aperte and "Configurazioni" not in aperte,
             f"sotto il box si è aperta un'altra schermata: {aperte}")
    # An assistive technology is told the controls cannot be used now.
    verifica(not abilitato(lettere), "sotto il box il pulsante delle lettere risulta utilizzabile")

    p.rispondi(e2e.TITOLO, "Annulla")
    e2e.attendi(lambda: abilitato(p.controllo(m, LETTERE)), "il pulsante delle lettere di nuovo utilizzabile")
    verifica(p.vivo(), "il programma è terminato dopo il box")
    # Free again, the same press opens the exercise.
    shutil.rmtree(predefinito)
    e2e.premi(p.controllo(m, LETTERE))
    p.finestra(LETTERE)
