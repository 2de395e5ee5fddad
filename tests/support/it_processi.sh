#!/usr/bin/env bash
# The helper processes of the test scripts end for good and in seconds, however their script
# ends: helpers that ignore SIGTERM, that leave their process group, that never get ready, a
# window manager that hangs under the end-to-end launcher. None keeps the caller's pipe open.
# Usage: it_processi.sh <build-dir> <source-dir>
set -uo pipefail # not -e: every check runs and reports
BUILD="$(cd "$1" && pwd)"
SRC="$(cd "$2" && pwd)"
LIB="$SRC/tests/support/processi.sh"
T="$(mktemp -d /tmp/lumetra-processi.XXXXXX)"
# Everything this test starts carries this variable; it is how leftovers are found here.
export PROVA_PROCESSI_ID="$$-$RANDOM$RANDOM"
trap 'rm -rf "$T"' EXIT

fallito=0
ok() { echo "ok: $*"; }
ko() { echo "FALLITO: $*" >&2; fallito=1; }
rimasti() { # processes left over by this test, as "pid command" lines
  local f p
  for f in $(env -u PROVA_PROCESSI_ID grep -laF "PROVA_PROCESSI_ID=$PROVA_PROCESSI_ID" /proc/[0-9]*/environ 2>/dev/null); do
    p="${f#/proc/}"
    p="${p%/environ}"
    [ "$p" = $$ ] && continue
    grep -q '^State:[[:space:]]*Z' /proc/"$p"/status 2>/dev/null && continue
    echo "$p $(tr '\0' ' ' </proc/"$p"/cmdline 2>/dev/null)"
  done
}
# Runs a command with its output through a pipe, as CTest does; leaves the output in $T/$1.out,
# the seconds until the pipe closed in $DURATA and the command's status in $RC.
attraverso_tubo() {
  local nome="$1"
  shift
  local inizio fine
  inizio=$(date +%s.%N)
  timeout -k 5 120 bash -c '"$@" 2>&1 | cat; exit ${PIPESTATUS[0]}' _ "$@" >"$T/$nome.out"
  RC=$?
  fine=$(date +%s.%N)
  DURATA=$(awk "BEGIN { printf \"%.1f\", $fine - $inizio }")
}
controlla_fine() { # name, seconds allowed, expected status
  local nome="$1" massimo="$2" atteso="$3" r
  if awk "BEGIN { exit !($DURATA <= $massimo) }"; then ok "$nome: finito in $DURATA s"; else
    ko "$nome: $DURATA s (al più $massimo)"; cat "$T/$nome.out" >&2
  fi
  if [ "$RC" = "$atteso" ]; then ok "$nome: uscita $RC"; else ko "$nome: uscita $RC, attesa $atteso"; cat "$T/$nome.out" >&2; fi
  sleep 0.2
  r="$(rimasti)"
  if [ -z "$r" ]; then ok "$nome: nessun processo rimasto"; else ko "$nome: processi rimasti:"; echo "$r" >&2; fi
  # Leave nothing behind for the next case, whatever happened.
  for p in $(echo "$r" | cut -d' ' -f1); do kill -KILL "$p" 2>/dev/null; done
}

# A stubborn helper: ignores SIGTERM, lists what its descriptors point to, starts a child in a session of its
# own that ignores SIGTERM too, and never ends.
cat >"$T/testardo.sh" <<'SH'
#!/usr/bin/env bash
trap '' TERM HUP INT
for f in /proc/$$/fd/*; do readlink "$f"; done >"$1"
setsid bash -c 'trap "" TERM; while :; do sleep 0.2; done' &
while :; do sleep 0.2; done
SH
chmod +x "$T/testardo.sh"

# 1. The script ends normally (status 3) holding an extra descriptor on the caller's pipe: the
#    helper inherits none of it, and it and its escaped child are gone in seconds.
cat >"$T/normale.sh" <<SH
set -euo pipefail
source "$LIB"
processi_trappola
exec 7>&1
processi_avvia "$T/testardo.log" "$T/testardo.sh" "$T/fd"
processi_pronto 5 "\$PROCESSO_PID" test -s "$T/fd"
sleep 0.3
exit 3
SH
attraverso_tubo normale bash "$T/normale.sh"
controlla_fine normale 8 3
if [ -s "$T/fd" ] && ! grep -q '^pipe:' "$T/fd"; then ok "l'aiutante non tiene il tubo del chiamante"; else
  ko "descrittori dell'aiutante: $(tr '\n' ' ' <"$T/fd" 2>/dev/null)"
fi

# 2. The script is sent SIGTERM in the middle of its work: it ends at once, with its helpers.
cat >"$T/segnale.sh" <<SH
set -euo pipefail
source "$LIB"
processi_trappola
processi_avvia "$T/testardo2.log" "$T/testardo.sh" "$T/fd2"
processi_esegui sleep 300
SH
( sleep 1.5; pkill -TERM -f "^bash $T/segnale.sh" ) &
attraverso_tubo segnale bash "$T/segnale.sh"
wait
controlla_fine segnale 8 143

# 3. A helper that dies, and one that never gets ready: processi_pronto says so in time.
cat >"$T/pronto.sh" <<SH
set -uo pipefail
source "$LIB"
processi_trappola
processi_avvia "$T/muore.log" bash -c 'exit 1'
inizio=\$SECONDS
processi_pronto 30 "\$PROCESSO_PID" test -e "$T/mai" && exit 10
[ \$((SECONDS - inizio)) -le 3 ] || exit 11
processi_avvia "$T/testardo3.log" "$T/testardo.sh" "$T/fd3"
processi_pronto 2 "\$PROCESSO_PID" test -e "$T/mai" && exit 12
exit 0
SH
attraverso_tubo pronto bash "$T/pronto.sh"
controlla_fine pronto 10 0

# 4. The end-to-end launcher with a window manager that ignores SIGTERM and never announces
#    itself: a clear failure in seconds, and the private desktop (X server, D-Bus, sound
#    server) gone with it.
if command -v Xvfb >/dev/null 2>&1 && command -v dbus-run-session >/dev/null 2>&1 && [ -x "$BUILD/lumetra" ]; then
  cat >"$T/gestore_muto.sh" <<SH
#!/usr/bin/env bash
exec "$T/testardo.sh" "$T/fd4"
SH
  chmod +x "$T/gestore_muto.sh"
  LUMETRA_E2E_WM="$T/gestore_muto.sh" attraverso_tubo e2e_muto bash "$SRC/tests/e2e/it_e2e.sh" "$BUILD" "$SRC" nessuno
  controlla_fine e2e_muto 25 1
  if grep -q "non è partito" "$T/e2e_muto.out"; then ok "e2e_muto: il gestore che non parte è detto"; else
    ko "e2e_muto: manca il messaggio"; cat "$T/e2e_muto.out" >&2
  fi

  # 5. A window manager that works (openbox) but whose launcher ignores SIGTERM and hangs.
  if command -v openbox >/dev/null 2>&1; then
    cat >"$T/gestore_sordo.sh" <<'SH'
#!/usr/bin/env bash
trap '' TERM HUP INT
openbox --sm-disable &
while :; do sleep 0.2; done
SH
    chmod +x "$T/gestore_sordo.sh"
    LUMETRA_E2E_WM="$T/gestore_sordo.sh" attraverso_tubo e2e_sordo bash "$SRC/tests/e2e/it_e2e.sh" "$BUILD" "$SRC" nessuno_scenario
    controlla_fine e2e_sordo 25 1
    if grep -q "nessuno scenario trovato" "$T/e2e_sordo.out"; then ok "e2e_sordo: il desktop privato era pronto"; else
      ko "e2e_sordo: il desktop privato non era pronto"; cat "$T/e2e_sordo.out" >&2
    fi
  else
    echo "SALTATO: manca openbox"
  fi
else
  echo "SALTATO: manca Xvfb, dbus-run-session o il programma: nessuna prova del lanciatore"
fi

exit $fallito
