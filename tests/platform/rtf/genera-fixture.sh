#!/bin/bash
# Regenerates the RTF fixtures written by real word processors from the two small sources.
# Needs LibreOffice Writer (Debian: libreoffice-writer-nogui) and pandoc; run from anywhere.
set -euo pipefail
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
soffice --headless "-env:UserInstallation=file://$tmp/profilo" --convert-to rtf --outdir "$tmp" fonte.fodt >/dev/null
mv "$tmp/fonte.rtf" libreoffice.rtf
pandoc -s -t rtf fonte.md -o pandoc.rtf
