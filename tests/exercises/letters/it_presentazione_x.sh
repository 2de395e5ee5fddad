#!/usr/bin/env bash
# The presentation's tests on a real X server (xcb) instead of the offscreen platform: there Qt
# reads the X connection in a thread of its own, whose priority the presentation raises too.
# Usage: it_presentazione_x.sh <build-dir> <source-dir>
set -euo pipefail
BUILD="$(cd "$1" && pwd)"
command -v xvfb-run >/dev/null 2>&1 || { echo "manca xvfb-run: eseguire scripts/install-deps" >&2; exit 1; }
T="$(mktemp -d /tmp/lumetra-presentazione.XXXXXX)"
trap 'rm -rf "$T"' EXIT
mkdir -m 700 "$T/run"
export XDG_RUNTIME_DIR="$T/run" QT_QPA_PLATFORM=xcb
unset DISPLAY WAYLAND_DISPLAY
xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" "$BUILD/tests/test_exercises_letters_presentazione"
