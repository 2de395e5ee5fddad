#!/usr/bin/env bash
# End-to-end under a Wayland compositor run headless (sway), natively and through XWayland:
# close requests, the assistant's place, space while it speaks, a second start. Qt's Wayland
# plugin is not installed on the machine: it is unpacked into a folder of the build's own.
# sway refuses to run as root: as root the test runs the session as a user of its own.
#   bash tests/e2e/it_wayland.sh BUILD SRC [wayland] [xcb]
set -euo pipefail
BUILD="$(cd "${1:-build}" && pwd)"
SRC="$(cd "${2:-.}" && pwd)"
shift 2 || true
PIATTAFORME=("$@")
[ ${#PIATTAFORME[@]} -gt 0 ] || PIATTAFORME=(wayland xcb)
source "$SRC/tests/support/processi.sh"

for c in sway swaymsg wtype grim Xwayland xdotool dbus-run-session python3 convert; do
  command -v "$c" >/dev/null || { echo "SKIP: manca $c (scripts/install-deps)"; exit 77; }
done

# Qt's Wayland plugin, from Debian's packages, kept in the build folder between runs.
QTW="$BUILD/wayland-qt"
if [ ! -f "$QTW/pronto" ]; then
  rm -rf "$QTW" && mkdir -p "$QTW/deb"
  if ! (cd "$QTW/deb" && apt-get download qt6-wayland libqt6waylandclient6 libqt6wlshellintegration6) >"$QTW/download.log" 2>&1; then
    cat "$QTW/download.log"
    echo "SKIP: il modulo Wayland di Qt non si scarica (serve il mirror Debian)"
    exit 77
  fi
  for d in "$QTW"/deb/*.deb; do dpkg -x "$d" "$QTW/root"; done
  touch "$QTW/pronto"
fi
LIB="$(dirname "$(find "$QTW/root" -name 'libQt6WaylandClient.so.6' | head -n1)")"
PLUGIN="$LIB/qt6/plugins"
[ -f "$PLUGIN/platforms/libqwayland-generic.so" ] || { echo "modulo Wayland di Qt incompleto in $QTW"; exit 1; }

T="$(mktemp -d /tmp/lumetra-wayland.XXXXXX)"
chmod 755 "$T"
UTENTE=""
# What a session leaves behind for a moment (XWayland, the accessibility bus and its registry,
# which outlive the session's bus by their own timing, without this script's mark): waited for,
# then ended, by process id, among the processes of the test's own user.
fine_sessione() {
  [ -n "$UTENTE" ] || return 0
  local i p
  for i in $(seq 50); do
    pgrep -u "$UTENTE" >/dev/null || return 0
    sleep 0.1
  done
  for p in $(pgrep -u "$UTENTE"); do kill -KILL "$p" 2>/dev/null || true; done
}
processi_trappola
processi_alla_fine 'fine_sessione; rm -rf "$T"'
SCATTI="$BUILD/e2e-wayland"
mkdir -p "$SCATTI" "$T/lavoro"
COME=()
if [ "$(id -u)" -eq 0 ]; then
  UTENTE=lumetra-prova
  id "$UTENTE" >/dev/null 2>&1 || useradd --system --no-create-home --home-dir /nonexistent \
    --shell /usr/sbin/nologin "$UTENTE"
  chown -R "$UTENTE:" "$T/lavoro" "$SCATTI"
  COME=(runuser -u "$UTENTE" --)
fi

# A session of its own for each platform: wtype leaves its own keymap on the compositor's seat,
# which XWayland would then take for its keyboard.
for piattaforma in "${PIATTAFORME[@]}"; do
  mkdir -p "$T/lavoro/$piattaforma" "$T/xdg-$piattaforma"
  chmod 700 "$T/xdg-$piattaforma"
  [ ${#COME[@]} -eq 0 ] || chown "$UTENTE:" "$T/lavoro/$piattaforma" "$T/xdg-$piattaforma"
  processi_esegui "${COME[@]}" env HOME="$T/lavoro" XDG_RUNTIME_DIR="$T/xdg-$piattaforma" \
    QT_PLUGIN_PATH="$PLUGIN" LD_LIBRARY_PATH="$LIB${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" \
    dbus-run-session -- bash "$SRC/tests/e2e/sessione_sway.sh" "$BUILD" "$SRC" "$T/lavoro/$piattaforma" \
    "$SCATTI" "$piattaforma"
  fine_sessione
done
echo "wayland: scenari superati per ${PIATTAFORME[*]}"
