#!/usr/bin/env bash
# Inside a session bus, as an unprivileged user: starts sway headless with XWayland, runs the
# Wayland scenarios in it, and ends it. Called by it_wayland.sh.
set -euo pipefail
BUILD="$1" SRC="$2" LAVORO="$3" SCATTI="$4"
shift 4
source "$SRC/tests/support/processi.sh"
processi_trappola

cat >"$LAVORO/sway.conf" <<CONF
output HEADLESS-1 resolution 1366x768 position 0,0
xwayland enable
exec sh -c 'echo "\$DISPLAY" > "$LAVORO/display.tmp" && mv "$LAVORO/display.tmp" "$LAVORO/display"'
CONF
unset DISPLAY WAYLAND_DISPLAY SWAYSOCK
export WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman
processi_avvia "$LAVORO/sway.log" sway -c "$LAVORO/sway.conf"
SWAY=$PROCESSO_PID
processi_pronto 20 "$SWAY" test -s "$LAVORO/display" || { echo "sway non è partito"; cat "$LAVORO/sway.log"; exit 1; }
export WAYLAND_DISPLAY
WAYLAND_DISPLAY="$(basename "$(ls "$XDG_RUNTIME_DIR"/wayland-* | grep -v lock | head -n1)")"
export SWAYSOCK
SWAYSOCK="$(ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock | head -n1)"
export DISPLAY
DISPLAY="$(cat "$LAVORO/display")"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# XWayland starts with the first X client: wait for it to answer.
processi_pronto 20 "$SWAY" xdotool getmouselocation || { echo "XWayland non risponde"; cat "$LAVORO/sway.log"; exit 1; }
processi_esegui python3 "$SRC/tests/e2e/scenario_wayland.py" "$BUILD/lumetra" "$LAVORO" "$SCATTI" "$@"
