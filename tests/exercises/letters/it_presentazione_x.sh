#!/usr/bin/env bash
# The presentation's tests on a real X server (xcb) instead of the offscreen platform: there Qt
# reads the X connection in a thread of its own, whose priority the presentation raises too.
# Usage: it_presentazione_x.sh <build-dir> <source-dir>
set -euo pipefail
BUILD="$(cd "$1" && pwd)"
command -v Xvfb >/dev/null 2>&1 || { echo "manca Xvfb: eseguire scripts/install-deps" >&2; exit 1; }
T="$(mktemp -d /tmp/lumetra-presentazione.XXXXXX)"
source "$2/tests/support/processi.sh"
processi_trappola
processi_alla_fine 'rm -rf "$T"'
mkdir -m 700 "$T/run"
export XDG_RUNTIME_DIR="$T/run" QT_QPA_PLATFORM=xcb
unset DISPLAY WAYLAND_DISPLAY
processi_xvfb "$T" 1280x800 || exit 1
processi_esegui "$BUILD/tests/test_exercises_letters_presentazione"
