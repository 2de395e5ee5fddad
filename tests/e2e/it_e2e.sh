#!/usr/bin/env bash
# End-to-end tests: the real lumetra program in a real X window. Starts a private desktop
# (Xvfb, a D-Bus session with the accessibility bus, PulseAudio with a null sink when it is
# installed, a private XDG_RUNTIME_DIR) and runs the Python scenarios of this folder.
# Usage: it_e2e.sh <build-dir> <source-dir> [scenario name filter]
#   LUMETRA_E2E_BINARY=/usr/bin/lumetra   drive an installed program instead of the build's
#   LUMETRA_SCREENSHOTS_DIR=docs/screenshots   also keep the tour's screenshots there
#   LUMETRA_E2E_WM=openbox|xfwm4|icewm   run a real window manager on the private display
#   LUMETRA_E2E_SCHERMO=1366x768   the display's size (1280x800 unless told)
set -euo pipefail
BUILD="$(cd "$1" && pwd)"
SRC="$(cd "$2" && pwd)"
FILTRO="${3:-}"
QUI="$SRC/tests/e2e"

if [ "${LUMETRA_E2E_DENTRO:-}" != 1 ]; then
  for c in Xvfb dbus-run-session xdotool import /usr/bin/python3; do
    command -v "$c" >/dev/null 2>&1 || { echo "manca $c: eseguire scripts/install-deps" >&2; exit 1; }
  done
  /usr/bin/python3 -c 'import pyatspi' || { echo "manca python3-pyatspi" >&2; exit 1; }
  [ -x "${LUMETRA_E2E_BINARY:-$BUILD/lumetra}" ] || { echo "manca il programma lumetra" >&2; exit 1; }
  T="$(mktemp -d /tmp/lumetra-e2e.XXXXXX)"
  mkdir -m 700 "$T/run"
  export XDG_RUNTIME_DIR="$T/run" LUMETRA_E2E_DENTRO=1 LUMETRA_E2E_TMP="$T"
  # No user-wide configuration leaks in: settings, caches and the home folder are private too.
  export HOME="$T/home" XDG_CONFIG_HOME="$T/home/.config" XDG_CACHE_HOME="$T/home/.cache"
  mkdir -p "$HOME"
  unset QT_QPA_PLATFORM DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS XAUTHORITY
  export LANG=C.UTF-8 LC_ALL=C.UTF-8
  source "$SRC/tests/support/processi.sh"
  processi_trappola
  processi_alla_fine 'rm -rf "$T"'
  processi_xvfb "$T" "${LUMETRA_E2E_SCHERMO:-1280x800}" || exit 1
  # The bus's chatter is filtered out of stderr by a filter of its own (a process substitution
  # would leave its pipe open in every process started below).
  mkfifo "$T/errori"
  processi_filtro "$T/errori" grep --line-buffered -v -E 'dbus-daemon|SpiRegistry' >&2
  rc=0
  processi_esegui dbus-run-session -- bash "${BASH_SOURCE[0]}" "$BUILD" "$SRC" "$FILTRO" 2>"$T/errori" || rc=$?
  exit $rc
fi

# Inside the private desktop.
T="$LUMETRA_E2E_TMP"
source "$SRC/tests/support/processi.sh"
processi_trappola
if command -v pulseaudio >/dev/null 2>&1 && command -v pactl >/dev/null 2>&1; then
  processi_avvia "$T/pulse.out" pulseaudio -n --daemonize=no --exit-idle-time=-1 --system=false \
    --log-target="file:$T/pulse.log" --load=module-native-protocol-unix \
    --load="module-null-sink sink_name=test_sink" --load=module-always-sink
  if processi_pronto 5 "$PROCESSO_PID" pactl info; then pactl set-default-sink test_sink 2>/dev/null || true; fi
fi
# LUMETRA_E2E_WM may also name an executable of the tests' own, started in the same way.
case "${LUMETRA_E2E_WM:-}" in
  "") ;;
  openbox) processi_avvia "$T/gestore.log" openbox --sm-disable ;;
  xfwm4) processi_avvia "$T/gestore.log" xfwm4 --compositor=off --sm-client-disable ;;
  icewm) processi_avvia "$T/gestore.log" icewm ;;
  /*) processi_avvia "$T/gestore.log" "$LUMETRA_E2E_WM" ;;
  *) echo "gestore di finestre sconosciuto: $LUMETRA_E2E_WM" >&2; exit 1 ;;
esac
if [ -n "${LUMETRA_E2E_WM:-}" ]; then
  # Ready once it announces itself on the root window (EWMH).
  processi_pronto 10 "$PROCESSO_PID" bash -c "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'" ||
    { echo "il gestore $LUMETRA_E2E_WM non è partito" >&2; cat "$T/gestore.log" >&2; exit 1; }
  sleep 0.5
fi
rc=0
processi_esegui /usr/bin/python3 "$QUI/run_e2e.py" "$BUILD" "$SRC" "$FILTRO" || rc=$?
exit $rc
