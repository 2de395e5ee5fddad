#!/usr/bin/env bash
# Time from ./scripts/run on a fresh clone (packages already installed) to the program's first
# window, for each commit given: the user's first experience of the README's command.
# Usage: bench/primo_avvio.sh [-j N] <commit>...   (default: HEAD)
# Every clone is built with the same number of processes (-j, default 6, set through the CPU
# affinity that nproc reads), so that the figures of one run compare.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PROCESSI=6
if [ "${1:-}" = "-j" ]; then
  PROCESSI="$2"
  shift 2
fi
[ $# -gt 0 ] || set -- HEAD
for c in Xvfb xdotool taskset git; do
  command -v "$c" >/dev/null 2>&1 || { echo "manca $c: eseguire scripts/install-deps" >&2; exit 1; }
done

T="$(mktemp -d /tmp/lumetra-primo-avvio.XXXXXX)"
# A display of its own, on the first free number.
exec 3>"$T/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$T/xvfb.log" 2>&1 &
XVFB=$!
exec 3>&-
trap 'kill "$XVFB" 2>/dev/null; rm -rf "$T"' EXIT
for _ in $(seq 100); do [ -s "$T/display" ] && break; sleep 0.05; done
DISPLAY=":$(head -1 "$T/display")"
export DISPLAY

# Waits for the first mapped window of the display, then ends the program.
misura() { # clone
  local clone="$1" inizio fine pid
  mkdir -m 700 "$T/run"
  inizio=$(date +%s.%N)
  # A session of its own, so that the program and its build end together.
  HOME="$T" XDG_RUNTIME_DIR="$T/run" LUMETRA_IMPOSTAZIONI="$T/impostazioni" \
    setsid taskset -c "0-$((PROCESSI - 1))" bash -c 'cd "$1" && exec ./scripts/run' _ "$clone" \
    >"$T/run.log" 2>&1 &
  pid=$!
  until xdotool search --onlyvisible --name . >/dev/null 2>&1; do
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "scripts/run è terminato senza aprire una finestra:" >&2
      tail -20 "$T/run.log" >&2
      return 1
    fi
    sleep 0.05
  done
  fine=$(date +%s.%N)
  kill -TERM -- "-$pid" 2>/dev/null || kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  rm -rf "$T/run" "$T/impostazioni"
  awk -v a="$inizio" -v b="$fine" 'BEGIN { printf "%.1f", b - a }'
}
printf '%-12s %-10s %s\n' commit secondi "compilati (passi di ninja)"
for commit in "$@"; do
  clone="$T/clone"
  rm -rf "$clone"
  git clone -q "$ROOT" "$clone"
  git -C "$clone" checkout -q "$commit"
  secondi=$(misura "$clone")
  passi=$(grep -c '^\[[0-9]*/[0-9]*\]' "$T/run.log" 2>/dev/null || echo 0)
  printf '%-12s %-10s %s\n' "$(git -C "$clone" rev-parse --short HEAD)" "$secondi" "$passi"
done
