# Shared by scripts/run and scripts/test: installs what is missing, configures and builds.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${LUMETRA_BUILD_DIR:-$ROOT/build}"

# prepara [target...]: with targets, builds only those (scripts/run builds just the program).
prepara() {
  echo "== Pacchetti Debian necessari" >&2
  "$ROOT/scripts/install-deps"
  local gen=()
  command -v ninja >/dev/null 2>&1 && gen=(-G Ninja)
  if [ ! -f "$BUILD/CMakeCache.txt" ]; then
    echo "== Configurazione in $BUILD" >&2
    cmake -S "$ROOT" -B "$BUILD" "${gen[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo
  fi
  local targets=()
  [ $# -gt 0 ] && targets=(--target "$@")
  echo "== Compilazione${1:+ di $*} ($(nproc) processi)" >&2
  cmake --build "$BUILD" -j "$(nproc)" "${targets[@]}"
}

# The Windows build (scripts/build-windows), made before the tests so that the integration test
# "windows" runs it under Wine; LUMETRA_WINDOWS=0 leaves it out. On a fresh machine it builds Qt
# for Windows from source (about 40 minutes on two cores; minutes once cached), so it has a time
# budget: the whole run should stay within LUMETRA_CI_MINUTI (default 80, CI stops at 90), of
# which LUMETRA_TEST_MINUTI (default 25) are kept for the tests. When the budget is too short,
# or runs out, the Windows test is skipped with a message rather than the run taking too long;
# a build that fails fails the run.
prepara_windows() {
  local inizio=$1 wbuild="${LUMETRA_WIN_BUILD:-$ROOT/build-windows}" trascorsi budget esito=0
  [ "${LUMETRA_WINDOWS:-1}" != 0 ] || { echo "Windows: escluso (LUMETRA_WINDOWS=0)"; return 0; }
  rm -f "$wbuild/prefisso-windows.txt"
  trascorsi=$(( ($(date +%s) - inizio) / 60 ))
  budget=$(( ${LUMETRA_CI_MINUTI:-80} - ${LUMETRA_TEST_MINUTI:-25} - trascorsi ))
  if [ "$budget" -lt 10 ]; then
    echo "Windows: saltato, restano solo $budget minuti per compilarlo"
    return 0
  fi
  echo "Windows: compilazione (al massimo $budget minuti, registro in $wbuild.log)"
  LUMETRA_WIN_BUILD="$wbuild" timeout -k 30 "$((budget * 60))" "$ROOT/scripts/build-windows" > "$wbuild.log" 2>&1 || esito=$?
  if [ "$esito" = 124 ] || [ "$esito" = 137 ]; then
    rm -f "$wbuild/prefisso-windows.txt"
    echo "Windows: compilazione interrotta dopo $budget minuti; il test sotto Wine sarà saltato"
  elif [ "$esito" != 0 ]; then
    tail -40 "$wbuild.log"
    echo "Windows: la compilazione non riesce (registro completo in $wbuild.log)" >&2
    return 1
  else
    echo "Windows: pronto in $(( ($(date +%s) - inizio) / 60 - trascorsi )) minuti"
  fi
}
