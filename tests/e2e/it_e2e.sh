#!/usr/bin/env bash
# End-to-end tests: the real lumetra program in a real X window. Starts a private desktop
# (Xvfb, a D-Bus session with the accessibility bus, PulseAudio with a null sink when it is
# installed, a private XDG_RUNTIME_DIR) and runs the Python scenarios of this folder.
# Usage: it_e2e.sh <build-dir> <source-dir> [scenario name filter]
#   LUMETRA_E2E_BINARY=/usr/bin/lumetra   drive an installed program instead of the build's
#   LUMETRA_SCREENSHOTS_DIR=docs/screenshots   also keep the tour's screenshots there
set -euo pipefail
BUILD="$(cd "$1" && pwd)"
SRC="$(cd "$2" && pwd)"
FILTRO="${3:-}"
QUI="$SRC/tests/e2e"

if [ "${LUMETRA_E2E_DENTRO:-}" != 1 ]; then
  for c in xvfb-run Xvfb xauth dbus-run-session xdotool import /usr/bin/python3; do
    command -v "$c" >/dev/null 2>&1 || { echo "manca $c: eseguire scripts/install-deps" >&2; exit 1; }
  done
  /usr/bin/python3 -c 'import pyatspi' || { echo "manca python3-pyatspi" >&2; exit 1; }
  [ -x "${LUMETRA_E2E_BINARY:-$BUILD/lumetra}" ] || { echo "manca il programma lumetra" >&2; exit 1; }
  T="$(mktemp -d /tmp/lumetra-e2e.XXXXXX)"
  trap 'rm -rf "$T"' EXIT
  mkdir -m 700 "$T/run"
  export XDG_RUNTIME_DIR="$T/run" LUMETRA_E2E_DENTRO=1 LUMETRA_E2E_TMP="$T"
  # No user-wide configuration leaks in: settings, caches and the home folder are private too.
  export HOME="$T/home" XDG_CONFIG_HOME="$T/home/.config" XDG_CACHE_HOME="$T/home/.cache"
  mkdir -p "$HOME"
  unset QT_QPA_PLATFORM DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
  export LANG=C.UTF-8 LC_ALL=C.UTF-8
  exec xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" \
    dbus-run-session -- bash "${BASH_SOURCE[0]}" "$BUILD" "$SRC" "$FILTRO" \
    2> >(grep --line-buffered -v -E 'dbus-daemon|SpiRegistry' >&2)
fi

# Inside the private desktop.
T="$LUMETRA_E2E_TMP"
if command -v pulseaudio >/dev/null 2>&1 && command -v pactl >/dev/null 2>&1; then
  pulseaudio -D -n --exit-idle-time=-1 --system=false --log-target="file:$T/pulse.log" \
    --load=module-native-protocol-unix --load="module-null-sink sink_name=test_sink" \
    --load=module-always-sink 2>/dev/null || true
  for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
  pactl set-default-sink test_sink 2>/dev/null || true
fi
ferma_pulse() { [ -f "$XDG_RUNTIME_DIR/pulse/pid" ] && kill "$(cat "$XDG_RUNTIME_DIR/pulse/pid")" 2>/dev/null || true; }
trap ferma_pulse EXIT
rc=0
/usr/bin/python3 "$QUI/run_e2e.py" "$BUILD" "$SRC" "$FILTRO" || rc=$?
exit $rc
