"""A teacher looks at the whole class: the settings tree holds four pupils (one who worked this
week with letters and readings, one whose report is damaged, one who never worked, one who
worked last month), the report viewer's "Classe" shows one row each, the teacher sorts it by
the runs in all with clicks on the column's title and opens a pupil's "Andamento" with a double
click on the row, where the plain lines come first."""

import datetime
import os
import time

import lumetra_e2e as e2e
from lumetra_e2e import verifica

BOM = b"\xef\xbb\xbf"
INTESTAZIONE = b"Data;Esercizio;Tipo;Prova;Stimolo;Bersaglio;Risposta;Esito;Tempo (ms);Sillabe;Parole\r\n"


def data(d):
    return d.strftime("%d/%m/%Y %H:%M:%S")


def prepara(p):
    """Profiles, reports and logs as the program writes them."""
    utenti = os.path.join(e2e.cartella_lumetra(p.dati), "utenti")
    report = os.path.join(utenti, "report")
    # The default user keeps track, so that the menu offers the report viewer at once.
    e2e.scrivi_file(os.path.join(utenti, "_predefinito.ini"), e2e.profilo(SalvaUtente=True))
    e2e.scrivi_file(os.path.join(report, "_predefinito.rpt"), b"")
    for nome in ("Anna", "Bruno", "Carla", "Dario"):
        e2e.scrivi_file(os.path.join(utenti, nome + ".ini"), e2e.profilo(SalvaUtente=True))
    oggi = datetime.datetime.now().replace(hour=9, minute=0, second=0, microsecond=0)
    anna, log = b"", BOM + INTESTAZIONE
    # Five letter runs over the last days (hits 2, 3, 3, 4, 4 of 4) and three readings of
    # "Il#so#le" getting quicker; the last three runs today.
    for i in range(5):
        quando = data(oggi - datetime.timedelta(days=4 - i, minutes=30))
        colpiti = [2, 3, 3, 4, 4][i]
        anna += e2e.righe_cp1252(quando, "b-d.es1", "6", "arial 36", "8", str(colpiti), str(4 - colpiti), "sì")
        for k in range(8):
            bersaglio = k < 4
            esito = ("colpito" if k < colpiti else "mancato") if bersaglio else "corretto rifiuto"
            tempo = "420" if esito == "colpito" else ""
            log += (f"{quando};b-d.es1;lettere;{k + 1};{'b' if bersaglio else 'd'};{'sì' if bersaglio else 'no'};"
                    f"{'sì' if esito == 'colpito' else 'no'};{esito};{tempo}\r\n").encode()
    for i, ms in enumerate((1400, 1100, 800)):
        quando = data(oggi + datetime.timedelta(minutes=i))
        anna += e2e.righe_cp1252(quando, "1_sole_sill.es3", str(3 * ms // 1000), "arial 36", "2", "", "", "sì")
        for k, s in enumerate(("Il", "so", "le")):
            log += f"{quando};1_sole_sill.es3;lettura;{k + 1};{s};;sì;;{ms};1;\r\n".encode()
    e2e.scrivi_file(os.path.join(report, "Anna.rpt"), anna)
    e2e.scrivi_file(os.path.join(report, "Anna.prove.csv"), log)
    # Bruno's report: one good record, then rubbish and a record cut short.
    e2e.scrivi_file(os.path.join(report, "Bruno.rpt"),
                    e2e.righe_cp1252(data(oggi - datetime.timedelta(days=40)), "p-q.es1", "6", "arial 36", "10",
                                     "7", "1", "sì") + b"\x01\x02rotto\r\n?\r\n\r\n" + b"22/12/2026 08:00:00\r\n")
    e2e.scrivi_file(os.path.join(report, "Dario.rpt"), b"".join(
        e2e.righe_cp1252(data(oggi - datetime.timedelta(days=35 - i)), "il-li.es2", "6", "arial 36", "20", "9", "2",
                         "sì") for i in range(2)))


def righe_della_tabella(tabella, colonne=4):
    return [[e2e.testo_di(tabella.getAccessibleAt(r, c)) for c in range(colonne)] for r in range(tabella.nRows)]


def scenario_classe_ordinata_e_andamento(ctx):
    if ctx.manca("report/FormClasse.h"):
        return "saltato"
    p = ctx.avvia()
    prepara(p)
    f = p.finestra(e2e.TITOLO)
    e2e.clic(p.controllo(f, "Avvio"))
    m = e2e.attendi(lambda: next((w for w in p.finestre() if e2e.cerca(w, "Esercizi eseguiti", ("menu item",))),
                                 None), "il menù con «Esercizi eseguiti»")
    p.voce_di_menu(m, "Esercizi eseguiti")
    r = p.finestra("Esercizi eseguiti")
    p.voce_di_menu(r, "Classe")
    c = p.finestra("Classe")
    tabella = p.controllo(c, "Alunni della classe", ("table", "tree table")).queryTable()
    righe = e2e.attendi(lambda: (lambda t: t if len(t) == 4 else None)(righe_della_tabella(tabella)),
                        "le quattro righe della classe")
    verifica([r[0] for r in righe] == ["Anna", "Bruno", "Carla", "Dario"], f"alunni in ordine di nome: {righe}")
    anna = righe[0]
    verifica(anna[1] in ("3", "4", "5", "6", "7", "8") and anna[2] == "8", f"la riga di Anna: {anna}")
    testi = [e2e.testo_di(tabella.getAccessibleAt(r, c)) for r in range(4) for c in range(tabella.nColumns)]
    verifica("↑ 0,7 · 0,9 · 1,3 sill./s" in testi, f"l'andamento della lettura di Anna: {testi}")
    verifica(any("record illeggibil" in t for t in testi), f"la nota del resoconto danneggiato: {testi}")
    verifica("Nessun esercizio registrato" in testi, f"la nota di chi non ha lavorato: {testi}")

    # Two clicks on the title of "In tutto" (just above the column's first cell: Qt tells no
    # position of its header sections): fewest first, then most first.
    p.controllo(c, "In tutto", ("column header", "table column header"))
    x, y, w, h = e2e.riquadro(tabella.getAccessibleAt(0, 2))

    def clic_sul_titolo():
        e2e.xdotool("mousemove", "--sync", x + w // 2, y - h // 2)
        e2e.xdotool("click", "1")
    clic_sul_titolo()
    e2e.attendi(lambda: [e2e.testo_di(tabella.getAccessibleAt(r, 0)) for r in range(4)] ==
                ["Carla", "Bruno", "Dario", "Anna"], "la classe in ordine di esercizi, dai meno ai più")
    time.sleep(0.2)
    clic_sul_titolo()
    e2e.attendi(lambda: e2e.testo_di(tabella.getAccessibleAt(0, 0)) == "Anna", "Anna in cima, con più esercizi")
    time.sleep(0.3)
    ctx.schermata("classe.png", giro=True)

    # A double click on Anna's row opens her progress, plain lines first.
    cella = tabella.getAccessibleAt(0, 0)
    x, y, w, h = e2e.riquadro(cella)
    e2e.xdotool("mousemove", "--sync", x + w // 2, y + h // 2)
    e2e.xdotool("click", "--repeat", "2", "--delay", "80", "1")
    a = p.finestra("Andamento – Anna")
    breve = p.controllo(a, "In breve: Lettere", ("list", "list box"))
    voci = e2e.attendi(lambda: (lambda v: v if len(v) == 5 else None)([e2e.nome(n) for n in e2e.figli(breve)]),
                       "le cinque righe «In breve» delle lettere")
    verifica(voci[-1].endswith("4 su 4 trovate, nessun errore"), f"l'ultima riga in breve: {voci}")
    verifica(voci[0].endswith("2 su 4 trovate, 2 errori"), f"la prima riga in breve: {voci}")
    p.clicca(a, "Lettura", ("page tab",))
    time.sleep(0.4)
    ctx.schermata("andamento-lettura.png", giro=True)
    p.clicca(a, "Chiudi")
    p.clicca(c, "Chiudi")
    p.voce_di_menu(r, "Esci")
