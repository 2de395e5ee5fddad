"""Runs every end-to-end scenario: the functions named scenario_* of tests/e2e/scenario_*.py, in
file order and then in the order they are written. Each gets a Contesto: the program to start,
fresh settings roots, a folder for screenshots. A failing scenario leaves a screenshot and the
program's output; the others still run.

Usage (inside Xvfb and a D-Bus session, see it_e2e.sh):
    python3 run_e2e.py <build-dir> <source-dir> [text that scenario names must contain]
"""

import importlib.util
import inspect
import os
import sys
import tempfile
import time
import traceback

QUI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, QUI)

import lumetra_e2e as e2e  # noqa: E402


class Contesto:
    def __init__(self, build, sorgente, base, schermate):
        self.build = build
        self.sorgente = sorgente
        self.base = base
        self.schermate = schermate
        self.binario = os.environ.get("LUMETRA_E2E_BINARY") or os.path.join(build, "lumetra")
        self.programmi = []
        self._n = 0

    def nuovi_dati(self):
        """A data folder for a settings root that does not exist yet, as on a fresh account."""
        self._n += 1
        return os.path.join(self.base, f"dati{self._n}", "share")

    def avvia(self, dati=None, ambiente=None):
        p = e2e.Programma(self.binario, dati or self.nuovi_dati(), ambiente)
        self.programmi.append(p)
        return p

    def manca(self, *intestazioni):
        """True while a screen of the program is not built yet (its header under src/ is absent)."""
        return not all(os.path.exists(os.path.join(self.sorgente, "src", h)) for h in intestazioni)

    def schermata(self, nome_file, giro=False):
        """A screenshot of the whole display, kept in the screenshot folder; giro=True marks
        one of the README tour's pictures (copied to LUMETRA_SCREENSHOTS_DIR when set)."""
        percorso = e2e.schermata(os.path.join(self.schermate, nome_file))
        if giro:
            e2e.copia_schermata(percorso, nome_file)
        return percorso

    def chiudi_tutto(self):
        uscite = []
        for p in self.programmi:
            uscite.append((p.pid, p.chiudi()))
        self.programmi = []
        return uscite


def scenari(filtro):
    for nome_file in sorted(os.listdir(QUI)):
        if not (nome_file.startswith("scenario_") and nome_file.endswith(".py")):
            continue
        definizione = importlib.util.spec_from_file_location(nome_file[:-3], os.path.join(QUI, nome_file))
        modulo = importlib.util.module_from_spec(definizione)
        definizione.loader.exec_module(modulo)
        funzioni = [f for n, f in inspect.getmembers(modulo, inspect.isfunction)
                    if n.startswith("scenario_") and f.__module__ == modulo.__name__]
        funzioni.sort(key=lambda f: f.__code__.co_firstlineno)
        for f in funzioni:
            nome = f"{nome_file[:-3]}.{f.__name__}"
            if filtro and filtro not in nome:
                continue
            yield nome, f


def main():
    build, sorgente = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    filtro = sys.argv[3] if len(sys.argv) > 3 else ""
    schermate = os.path.join(build, "e2e-schermate")
    os.makedirs(schermate, exist_ok=True)
    base = tempfile.mkdtemp(prefix="scenari-", dir=os.environ.get("LUMETRA_E2E_TMP"))
    # Every read asks the program afresh (see senza_cache). Bring the accessibility bus and its registry up before the first program starts, so that
    # no program announces itself to a registry that is still starting.
    e2e.senza_cache()
    e2e.figli(e2e.pyatspi.Registry.getDesktop(0))
    time.sleep(0.5)
    falliti, eseguiti, saltati = [], 0, 0
    for nome, f in scenari(filtro):
        # Each scenario has folders of its own: no settings root is ever shared.
        ctx = Contesto(build, sorgente, tempfile.mkdtemp(prefix=nome.split(".")[-1] + "-", dir=base), schermate)
        inizio = time.monotonic()
        eseguiti += 1
        try:
            esito = f(ctx)
            durata = time.monotonic() - inizio
            if isinstance(esito, str) and esito.startswith("saltato"):
                saltati += 1
                motivo = esito.partition(":")[2].strip() or "schermata non ancora presente"
                print(f"saltato: {nome} ({motivo})", flush=True)
            else:
                print(f"ok: {nome} ({durata:.1f} s)", flush=True)
        except Exception as ex:
            falliti.append(nome)
            print(f"FALLITO: {nome}: {ex}", flush=True)
            traceback.print_exc()
            try:
                print("  schermata:", ctx.schermata(f"FALLITO-{nome}.png"))
            except Exception:
                pass
        finally:
            for pid, uscita in ctx.chiudi_tutto():
                if falliti and falliti[-1] == nome and uscita.strip():
                    print(f"  uscita del programma {pid}:\n{uscita}")
    print(f"{eseguiti - len(falliti) - saltati} scenari riusciti, {len(falliti)} falliti, {saltati} saltati")
    if eseguiti == 0:
        print("nessuno scenario trovato")
        return 1
    return 1 if falliti else 0


if __name__ == "__main__":
    sys.exit(main())
