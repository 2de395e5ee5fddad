# shellcheck shell=bash
# Shared by scripts/run and scripts/test: installs what is missing, configures and builds.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${LUMETRA_BUILD_DIR:-$ROOT/build}"

# prepara [target...]: with targets, builds only those (scripts/run builds just the program).
prepara() {
  pacchetti
  compila "$@"
}

pacchetti() {
  echo "== Pacchetti Debian necessari" >&2
  "$ROOT/scripts/install-deps"
}

configura() {
  local gen=()
  command -v ninja >/dev/null 2>&1 && gen=(-G Ninja)
  if [ ! -f "$BUILD/CMakeCache.txt" ]; then
    echo "== Configurazione in $BUILD" >&2
    cmake -S "$ROOT" -B "$BUILD" "${gen[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo
  fi
}

compila() {
  configura
  local targets=()
  [ $# -gt 0 ] && targets=(--target "$@")
  echo "== Compilazione${1:+ di $*} ($(nproc) processi)" >&2
  cmake --build "$BUILD" -j "$(nproc)" "${targets[@]}"
}

# The Windows build (scripts/build-windows) for the test "integration_windows", which runs its
# tests under Wine. On a fresh machine it builds Qt for Windows from source (the longest step of
# a CI run on two cores; minutes once cached), so it runs in the background at the lowest CPU
# and disk priority while the Linux build and tests run: it takes the time the tests spend
# waiting (on Xvfb, the sound server, the printer) and slows nothing else. A deadline keeps the
# whole run within LUMETRA_CI_MINUTI (default 80; CI stops at 90), of which LUMETRA_WINE_MINUTI
# (default 10) are kept for the tests under Wine: a build that cannot end in time is stopped
# and the Windows test skipped with a message, so the run never overruns; a build that fails
# fails the run. LUMETRA_WINDOWS=0 leaves it out.
WIN_BUILD="${LUMETRA_WIN_BUILD:-$ROOT/build-windows}"
WIN_PID=""

# avvia_windows <start of the run, epoch seconds>
avvia_windows() {
  local inizio=$1 budget
  rm -f "$WIN_BUILD/prefisso-windows.txt" "$WIN_BUILD.esito"
  [ "${LUMETRA_WINDOWS:-1}" != 0 ] || { echo "== Windows: escluso (LUMETRA_WINDOWS=0)" >&2; return 0; }
  budget=$(( $(scadenza_windows "$inizio") - $(date +%s) ))
  if [ "$budget" -lt 600 ]; then
    echo "== Windows: saltato, restano solo $((budget / 60)) minuti per compilarlo" >&2
    return 0
  fi
  echo "== Windows: compilazione in sottofondo (al massimo $((budget / 60)) minuti, registro in $WIN_BUILD.log)" >&2
  mkdir -p "$(dirname "$WIN_BUILD")"
  ( esito=0
    LUMETRA_WIN_BUILD="$WIN_BUILD" timeout -k 30 "$budget" nice -n 19 ionice -c 3 -t \
      "$ROOT/scripts/build-windows" < /dev/null > "$WIN_BUILD.log" 2>&1 || esito=$?
    echo "$esito" > "$WIN_BUILD.esito" ) &
  WIN_PID=$!
  # Also when the run is stopped by a signal (a cancelled CI job): the build has a process
  # group of its own, which the signal does not reach.
  trap ferma_windows EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM HUP
}

# When the build must end for the tests under Wine to end by LUMETRA_CI_MINUTI.
scadenza_windows() {
  echo $(( $1 + (${LUMETRA_CI_MINUTI:-80} - ${LUMETRA_WINE_MINUTI:-10}) * 60 ))
}

# An interrupted run takes its background build with it.
ferma_windows() {
  [ -n "$WIN_PID" ] && kill -0 "$WIN_PID" 2>/dev/null || return 0
  pkill -TERM -P "$WIN_PID" 2>/dev/null || true
}

# attendi_windows <start of the run>: waits for the background build; without a finished
# build, or without time left for the tests under Wine, "integration_windows" is skipped.
attendi_windows() {
  local inizio=$1 esito
  [ -n "$WIN_PID" ] || return 0
  echo "== Windows: attesa della compilazione" >&2
  wait "$WIN_PID" || true
  WIN_PID=""
  esito=$(cat "$WIN_BUILD.esito" 2>/dev/null || echo 1)
  if [ "$esito" = 124 ] || [ "$esito" = 137 ]; then
    rm -f "$WIN_BUILD/prefisso-windows.txt"
    echo "== Windows: compilazione interrotta allo scadere del tempo; il test sotto Wine sarà saltato" >&2
  elif [ "$esito" != 0 ]; then
    tail -40 "$WIN_BUILD.log"
    echo "== Windows: la compilazione non riesce (registro completo in $WIN_BUILD.log)" >&2
    return 1
  elif [ "$(date +%s)" -gt "$(scadenza_windows "$inizio")" ]; then
    rm -f "$WIN_BUILD/prefisso-windows.txt"
    echo "== Windows: non restano ${LUMETRA_WINE_MINUTI:-10} minuti per i test sotto Wine; saltati" >&2
  else
    echo "== Windows: pronto dopo $(( ($(date +%s) - inizio) / 60 )) minuti dall'inizio" >&2
  fi
}
