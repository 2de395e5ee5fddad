#!/usr/bin/env bash
# Real sound: the assistant's voice and the two answer sounds played into a PulseAudio null
# sink, recorded from its monitor and measured with sox.
# Usage: it_audio.sh <build-dir> <source-dir>
set -uo pipefail # not -e: every check runs and reports
BUILD="$(cd "$1" && pwd)"
PROVA="$BUILD/tests/test_feedback_audio"
for c in pulseaudio pactl parecord paplay sox soxi; do
  command -v "$c" >/dev/null 2>&1 || { echo "manca $c: eseguire scripts/install-deps" >&2; exit 1; }
done
[ -x "$PROVA" ] || { echo "manca $PROVA" >&2; exit 1; }

T="$(mktemp -d /tmp/lumetra-audio.XXXXXX)"
source "$2/tests/support/processi.sh"
processi_trappola
processi_alla_fine '[ -n "${LUMETRA_AUDIO_TIENI:-}" ] || rm -rf "$T"'
mkdir -m 700 "$T/run"
export XDG_RUNTIME_DIR="$T/run" HOME="$T" QT_QPA_PLATFORM=offscreen LUMETRA_AUDIO_REALE=1
unset PULSE_SERVER

processi_avvia "$T/pulse.out" pulseaudio -n --daemonize=no --exit-idle-time=-1 --system=false \
  --log-target="file:$T/pulse.log" --load=module-native-protocol-unix \
  --load="module-null-sink sink_name=test_sink" --load=module-always-sink
processi_pronto 5 "$PROCESSO_PID" pactl info || true
if ! pactl info >/dev/null 2>&1; then
  echo "SALTATO: PulseAudio non si avvia su questa macchina, nessuna prova di riproduzione reale"
  tail -5 "$T/pulse.log" 2>/dev/null
  exit 0
fi
pactl set-default-sink test_sink
# A newly started recording holds the next stream back for a second or so: after starting one,
# a little silence wakes the sink before the real playing.
sox -n -r 22050 -c 1 -b 16 "$T/zitto.wav" trim 0 0.3

fallito=0
controlla() { # condition message
  if awk "BEGIN { exit !($1) }"; then echo "ok: $2"; else echo "FALLITO: $2" >&2; fallito=1; fi
}

# Plays one test function while recording; leaves the recording in $T/$nome.wav.
registra() { # nome funzione
  local nome="$1" funzione="$2"
  parecord --latency-msec=20 --device=test_sink.monitor --file-format=wav --channels=1 --rate=22050 \
    "$T/$nome.wav" &
  local rec=$!
  sleep 0.3
  paplay "$T/zitto.wav" || true
  if ! processi_esegui "$PROVA" "$funzione" >"$T/$nome.out" 2>&1; then
    echo "FALLITO: $funzione" >&2
    cat "$T/$nome.out" >&2
    fallito=1
  fi
  sleep 0.6
  kill -INT "$rec" 2>/dev/null || true
  processi_attendi 3 "$rec" || processi_ferma "$rec"
  wait "$rec" 2>/dev/null || true
}

# Seconds of sound in a recording, leading and trailing silence left out.
durata_suono() {
  sox "$T/$1.wav" "$T/$1-suono.wav" silence 1 0.005 1% reverse silence 1 0.005 1% reverse 2>/dev/null
  soxi -D "$T/$1-suono.wav" 2>/dev/null || echo 0
}
rms() { # file [effects]
  local f="$1"
  shift
  sox "$f" -n "$@" stat 2>&1 | awk '/RMS +amplitude/ { print $3 }'
}

declare -A durata
for v in 50 80 130 250; do
  registra "voce$v" "parla:$v"
  riga="$(grep '^VOCE' "$T/voce$v.out" || true)"
  echo "$riga"
  atteso=$(echo "$riga" | sed -n 's/.*durata_audio_ms=\([0-9]*\).*/\1/p')
  d=$(durata_suono "voce$v")
  durata[$v]=$d
  echo "voce a $v parole al minuto: $d s di suono registrato (sintesi: ${atteso:-?} ms)"
  controlla "$d > 1.0" "la voce a $v si sente"
  # The recording holds the whole utterance: at least the synthesised length less its pauses at the ends.
  [ -n "$atteso" ] && controlla "$d * 1000 > $atteso * 0.8 && $d * 1000 < $atteso + 1500" "voce a $v registrata per intero"
done
controlla "${durata[50]} > ${durata[130]} && ${durata[130]} > ${durata[250]}" "più bassa la velocità, più lunga la frase"
controlla "${durata[50]} > ${durata[250]} * 2.5" "50 parole al minuto è davvero lenta"
controlla "${durata[50]} > ${durata[80]} * 1.4" "sotto 80 la voce rallenta ancora"

# "Attiva parlato" off: the assistant goes through its words and nothing is heard.
registra muto muto
d=$(durata_suono muto)
r=$(rms "$T/muto.wav")
echo "parlato spento: $d s di suono, RMS $r"
controlla "$d < 0.05 && $r < 0.001" "con il parlato spento non si sente nulla"

for s in si no mancante; do
  registra "suono-$s" "suono:$s"
  d=$(durata_suono "suono-$s")
  r=$(rms "$T/suono-$s-suono.wav")
  echo "suono $s: $d s, RMS $r"
  controlla "$d > 0.12 && $d < 0.7" "il suono $s dura quanto il file"
  controlla "$r > 0.02" "il suono $s si sente"
done

# A second sound cuts the first: past the cut no more of the bright chime (above 1 kHz).
registra taglio taglio
d=$(durata_suono taglio)
acuto_taglio=$(rms "$T/taglio-suono.wav" trim 0.16 0.12 sinc 1000)
acuto_si=$(rms "$T/suono-si-suono.wav" trim 0.16 0.12 sinc 1000)
echo "sì tagliato da no: $d s; acuti dopo il taglio $acuto_taglio (sì intero: $acuto_si)"
controlla "$acuto_si > 0.05" "il sì intero ha i suoi acuti"
controlla "$acuto_taglio < $acuto_si / 10" "il no taglia il sì"
controlla "$d < 0.6" "dopo il taglio suona solo il no"

exit $fallito
