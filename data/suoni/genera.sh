#!/usr/bin/env bash
# Makes the two answer sounds with sox: 44.1 kHz mono 16-bit, each under half a second,
# ending in silence because the audio stack drops the last moment of a clip.
set -euo pipefail
cd "$(dirname "$0")"
# No dither, so that the padding is true digital silence.
fmt=(-D -r 44100 -c 1 -b 16)

# si.wav: a short bright chime, two bell-like notes (E6 then B6) with a soft overtone.
sox -n "${fmt[@]}" /tmp/lumetra-si-1.wav synth 0.16 sine 1318.5 sine 2637 remix 1v0.8,2v0.2 fade q 0.004 0.16 0.14
sox -n "${fmt[@]}" /tmp/lumetra-si-2.wav synth 0.24 sine 1975.5 sine 3951 remix 1v0.8,2v0.15 fade q 0.004 0.24 0.22
sox -D /tmp/lumetra-si-1.wav /tmp/lumetra-si-2.wav -r 44100 -c 1 -b 16 si.wav splice -q 0.12,0.04 gain -n -3 pad 0 0.15
rm -f /tmp/lumetra-si-1.wav /tmp/lumetra-si-2.wav

# no.wav: a soft low tone gliding down (G3 to D3), rounded, quieter than the chime.
sox -n "${fmt[@]}" no.wav synth 0.28 sine 196-147 sine 392-294 remix 1v0.85,2v0.15 fade h 0.03 0.28 0.16 \
  gain -n -8 pad 0 0.15

sox --info -D si.wav
sox --info -D no.wav
