#!/bin/bash
# Regenerates the two help documents shipped beside the program (data/documentazione.rtf and
# data/uso.rtf) from their Markdown sources in this folder. Needs pandoc.
set -euo pipefail
cd "$(dirname "$0")"
for doc in documentazione uso; do
    pandoc -s -f markdown -t rtf --template=modello.rtf "$doc.md" -o "../$doc.rtf"
done
