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
