#!/usr/bin/env bash
# End-to-end scenarios under real window managers: for each of openbox, xfwm4 and icewm (with
# its panel) the window-manager scenarios run on a private display of their own, each at a
# different display size.
# Usage: it_e2e_gestori.sh <build-dir> <source-dir> [window manager ...]
set -euo pipefail
BUILD="$1"
SRC="$2"
shift 2
GESTORI=("$@")
[ ${#GESTORI[@]} -gt 0 ] || GESTORI=(openbox xfwm4 icewm)
for c in wmctrl xprop "${GESTORI[@]}"; do
  command -v "$c" >/dev/null 2>&1 || { echo "manca $c: eseguire scripts/install-deps" >&2; exit 1; }
done
schermo() {
  case "$1" in
    openbox) echo 1920x1080 ;;
    xfwm4) echo 1024x768 ;;
    *) echo 1366x768 ;;
  esac
}
falliti=()
for g in "${GESTORI[@]}"; do
  echo "=== $g ($(schermo "$g"))"
  LUMETRA_E2E_WM="$g" LUMETRA_E2E_SCHERMO="$(schermo "$g")" \
    bash "$SRC/tests/e2e/it_e2e.sh" "$BUILD" "$SRC" scenario_7_gestori || falliti+=("$g")
done
[ ${#falliti[@]} -eq 0 ] || { echo "falliti sotto: ${falliti[*]}" >&2; exit 1; }
