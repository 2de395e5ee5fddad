"""The installed program: `cmake --install` into a scratch root, started from the Exec line of
its desktop entry, finds its own data in share/lumetra (the help document from the menu, the
assistant's voice) and plays its sounds."""

import os
import shlex
import subprocess
import time

import lumetra_e2e as e2e
from lumetra_e2e import verifica
from scenario_2_alunno import dal_splash_al_menu


def scenario_programma_installato_trova_i_suoi_dati(ctx):
    if ctx.manca("app/FormMenu.h") or not os.path.exists(os.path.join(ctx.sorgente, "data", "documentazione.rtf")):
        return "saltato"
    radice = os.path.join(ctx.base, "installato")
    subprocess.run(["cmake", "--install", ctx.build, "--prefix", "/usr"], env=dict(os.environ, DESTDIR=radice),
                   check=True, capture_output=True)
    voce = os.path.join(radice, "usr", "share", "applications", "lumetra.desktop")
    exec_ = next(r[5:].strip() for r in open(voce, encoding="utf-8") if r.startswith("Exec="))
    comando = shlex.split(exec_)
    verifica(comando == ["lumetra"], f"Exec della voce del menù: {exec_!r}")
    # As a desktop does: the command is looked up in PATH, here the scratch root's bin first.
    binario = os.path.join(radice, "usr", "bin", comando[0])
    verifica(os.access(binario, os.X_OK), "il programma installato non è eseguibile")
    ctx.binario = binario
    p = ctx.avvia()
    m = dal_splash_al_menu(ctx, p)
    p.voce_di_menu(m, "Informazioni")
    voce_doc = e2e.attendi(lambda: next((n for n in e2e.cerca(p.applicazione(), "documentazione",
                                                             ("menu item",)) if e2e.visibile(n)), None),
                           "la voce «documentazione»")
    e2e.clic(voce_doc)
    documento = p.controllo(m, "Documento", ("text", "document text", "document frame", "panel", "scroll pane"))
    testo = e2e.attendi(lambda: e2e.testo_di(documento) or None, "il testo della documentazione")
    verifica("non si trova nella cartella del programma" not in testo,
             f"il programma installato non trova i suoi documenti: {testo[:200]!r}")
    verifica("Questa guida è pensata per insegnanti e genitori" in testo,
             f"la documentazione mostrata non è quella installata: {testo[:200]!r}")
    time.sleep(0.3)
    ctx.schermata("documentazione.png")
