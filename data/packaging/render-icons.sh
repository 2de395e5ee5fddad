#!/usr/bin/env bash
# Renders the PNG sizes of the hicolor theme from icons/lumetra.svg (our own art).
# Run after changing the SVG and commit the PNGs: the build and the package use them as they are.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/icons"
command -v rsvg-convert >/dev/null || { echo "Serve rsvg-convert (pacchetto librsvg2-bin)" >&2; exit 1; }
for s in 16 22 24 32 48 64 128 256; do
  mkdir -p "hicolor/${s}x${s}/apps"
  rsvg-convert -w "$s" -h "$s" -o "hicolor/${s}x${s}/apps/lumetra.png" lumetra.svg
done
