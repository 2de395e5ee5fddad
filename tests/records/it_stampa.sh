#!/usr/bin/env bash
# Printing on a real printer: starts a private CUPS scheduler with the cups-pdf printer as its
# default, prints a 200-record report through the report viewer's own print handler (the
# program's printer service, answering Yes to its question), then checks that the job
# completes and that cups-pdf wrote a landscape PDF with the pages the viewer painted.
# Usage: it_stampa.sh <build-dir> <source-dir>
set -euo pipefail
BUILD="$(cd "$1" && pwd)"
PROVA="$BUILD/tests/test_records_stampa"

salta() { echo "SALTATO: $*"; exit 0; }
for c in cupsd lpadmin lpstat pdfinfo; do
  command -v "$c" >/dev/null 2>&1 || { echo "manca $c: eseguire scripts/install-deps" >&2; exit 1; }
done
[ -x /usr/lib/cups/backend/cups-pdf ] || { echo "manca printer-driver-cups-pdf: eseguire scripts/install-deps" >&2; exit 1; }
[ -x "$PROVA" ] || { echo "manca $PROVA: compilare prima i test" >&2; exit 1; }
# cups-pdf writes its files only when the scheduler runs it as root.
[ "$(id -u)" -eq 0 ] || salta "la stampante cups-pdf funziona solo con CUPS avviato da root"

PPD=lsb/usr/cups-pdf/CUPS-PDF_opt.ppd
[ -f /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd ] || PPD=lsb/usr/cups-pdf/CUPS-PDF_noopt.ppd

T="$(mktemp -d /tmp/lumetra-stampa.XXXXXX)"
# The scheduler runs its filters as the user lp, which must reach the spool below.
chmod 755 "$T"
mkdir -p "$T/conf/ppd" "$T/spool/tmp" "$T/cache" "$T/state" "$T/log" "$T/home"
UTENTE="ProvaCups$$"
source "$2/tests/support/processi.sh"
processi_trappola
ferma() {
  if [ -n "${USCITA:-}" ] && [ -z "${TIENI:-}" ]; then rm -f "$USCITA"/*"$UTENTE"*.pdf 2>/dev/null || true; fi
  rm -rf "$T"
}
processi_alla_fine ferma

# A scheduler of our own, on a private socket: the system's CUPS (if any) is left alone.
cat > "$T/conf/cupsd.conf" <<CONF
Listen $T/cups.sock
LogLevel info
WebInterface No
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
    Allow all
  </Limit>
</Policy>
CONF
cat > "$T/conf/cups-files.conf" <<CONF
ServerRoot $T/conf
RequestRoot $T/spool
TempDir $T/spool/tmp
CacheDir $T/cache
StateDir $T/state
ServerBin /usr/lib/cups
DataDir /usr/share/cups
AccessLog $T/log/access_log
ErrorLog $T/log/error_log
PageLog $T/log/page_log
FileDevice No
CONF
cp /etc/cups/raw.* "$T/conf/" 2>/dev/null || true

export CUPS_SERVER="$T/cups.sock"
processi_avvia "$T/log/cupsd.out" cupsd -f -c "$T/conf/cupsd.conf" -s "$T/conf/cups-files.conf"
if ! processi_pronto 10 "$PROCESSO_PID" bash -c "lpstat -r | grep -q 'scheduler is running'"; then
  cat "$T/log/cupsd.out" "$T/log/error_log" 2>/dev/null | tail -20
  salta "il servizio di stampa CUPS non si avvia su questa macchina"
fi
lpadmin -p PDF -E -v cups-pdf:/ -m "$PPD" 2>&1 | grep -v 'deprecated' || true
lpadmin -d PDF
lpstat -d | grep -q 'PDF' || { echo "ERRORE: la stampante PDF non è la predefinita" >&2; exit 1; }

# Where cups-pdf puts the files of the job's user (its configuration, as installed).
HOME_UTENTE="$(getent passwd "$(id -un)" | cut -d: -f6)"
USCITA="$(sed -n 's/^[[:space:]]*Out[[:space:]]\+//p' /etc/cups/cups-pdf.conf 2>/dev/null | tail -1)"
[ -n "$USCITA" ] || USCITA='/var/spool/cups-pdf/${USER}'
USCITA="${USCITA//\$\{HOME\}/$HOME_UTENTE}"
USCITA="${USCITA//\$\{USER\}/$(id -un)}"
rm -f "$USCITA"/*"$UTENTE"*.pdf 2>/dev/null || true

# The viewer's print handler, with the program's printer service, on the default printer.
mkdir -m 700 "$T/run"
if ! processi_esegui env -u PRINTER -u LPDEST HOME="$T/home" XDG_RUNTIME_DIR="$T/run" QT_QPA_PLATFORM=offscreen \
    LUMETRA_PROVA_CUPS=PDF LUMETRA_PROVA_CUPS_ESITO="$T/esito" LUMETRA_PROVA_CUPS_UTENTE="$UTENTE" \
    "$PROVA" stampaSuCups -o "$T/prova.txt,txt"; then
  cat "$T/prova.txt"; exit 1
fi
grep -q '^PASS   : TestStampa::stampaSuCups' "$T/prova.txt" || { cat "$T/prova.txt"; exit 1; }
read -r PAGINE FOGLIO < "$T/esito"
echo "pagine dipinte: $PAGINE ($FOGLIO)"

# The job completes...
for _ in $(seq 600); do
  [ -z "$(lpstat -o PDF 2>/dev/null)" ] && break
  sleep 0.1
done
[ -z "$(lpstat -o PDF 2>/dev/null)" ] || { echo "ERRORE: il lavoro di stampa non è terminato" >&2; lpstat -l -o; exit 1; }
LAVORI="$(lpstat -W completed -o PDF)"
echo "$LAVORI"
[ "$(echo "$LAVORI" | grep -c '^PDF-')" -eq 1 ] || { echo "ERRORE: atteso un lavoro completato" >&2; exit 1; }
if grep -E '\[Job [0-9]+\] (.*(error|Error|aborted|stopped))' "$T/log/error_log"; then
  echo "ERRORE: il lavoro di stampa ha dato errori" >&2; exit 1
fi

# ... and cups-pdf has written its PDF with the same pages, in landscape.
FILE=""
for _ in $(seq 100); do
  FILE="$(find "$USCITA" -maxdepth 1 -name "*$UTENTE*.pdf" 2>/dev/null | head -1)"
  [ -n "$FILE" ] && [ -s "$FILE" ] && break
  sleep 0.1
done
[ -n "$FILE" ] || { echo "ERRORE: cups-pdf non ha scritto il file in $USCITA" >&2; exit 1; }
pdfinfo "$FILE" | grep -E '^(Pages|Page size|Page rot)'
PAGINE_PDF="$(pdfinfo "$FILE" | sed -n 's/^Pages:[[:space:]]*//p')"
[ "$PAGINE_PDF" = "$PAGINE" ] || { echo "ERRORE: $PAGINE_PDF pagine stampate, attese $PAGINE" >&2; exit 1; }
[ "$PAGINE" -ge 2 ] || { echo "ERRORE: 200 record in una pagina sola" >&2; exit 1; }
# Landscape: the table's rows run along the long side of the sheet. A landscape job comes
# out of cups-pdf either on a landscape sheet or turned by a quarter on a portrait one, so
# the check is on the drawing: the many row rules must be parallel to the sheet's long side.
pdftoppm -r 50 -gray -f 1 -l 1 -singlefile "$FILE" "$T/pagina" 2>/dev/null
/usr/bin/python3 - "$T/pagina.pgm" <<'PY' || { echo "ERRORE: la tabella non è stampata in orizzontale" >&2; exit 1; }
import sys
dati = open(sys.argv[1], 'rb').read()
campi = dati.split(maxsplit=4)
assert campi[0] == b'P5'
w, h = int(campi[1]), int(campi[2])
pix = campi[4][-w * h:]
scuro = lambda x, y: pix[y * w + x] < 128
righe = [y for y in range(h) if any(scuro(x, y) for x in range(w))]
colonne = [x for x in range(w) if any(scuro(x, y) for y in range(h))]
alto, largo = righe[-1] - righe[0] + 1, colonne[-1] - colonne[0] + 1
def linee(n, lunghezza, conta):
    piene = [i for i in range(n) if conta(i) > 0.9 * lunghezza]
    return sum(1 for j, i in enumerate(piene) if j == 0 or i != piene[j - 1] + 1)
orizzontali = linee(h, largo, lambda y: sum(scuro(x, y) for x in range(w)))
verticali = linee(w, alto, lambda x: sum(scuro(x, y) for y in range(h)))
print(f"foglio {w}x{h} px, regole orizzontali {orizzontali}, verticali {verticali}")
lungo_orizzontale = w > h
regole_righe = max(orizzontali, verticali)
sys.exit(0 if (orizzontali > verticali) == lungo_orizzontale and regole_righe >= 20 else 1)
PY
echo "OK: stampa su CUPS completata, $PAGINE pagine in orizzontale"
