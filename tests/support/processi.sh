# shellcheck shell=bash
# Helper processes of a test script (X server, window manager, compositor, D-Bus, sound
# server...), started so that they can always be ended, and ended for good however the script
# ends. Source it from bash (works under set -euo pipefail):
#
#   source "$SRC/tests/support/processi.sh"
#   processi_trappola                       # EXIT/INT/TERM/HUP end everything started below
#   processi_alla_fine 'rm -rf "$T"'        # run after the processes are gone
#   processi_avvia --fd 3="$T/display" "$T/xvfb.log" Xvfb -displayfd 3 ...
#   XVFB=$PROCESSO_PID
#   processi_pronto 20 "$XVFB" test -s "$T/display" || { echo "Xvfb non è partito"; exit 1; }
#
# A helper started with processi_avvia runs in a session (and process group) of its own, with
# stdin from /dev/null, stdout and stderr to its log file and no other descriptor of the script
# (so none keeps the test runner's pipes open). Stopping sends SIGTERM to its whole group, waits
# PROCESSI_GRAZIA seconds (2 unless set) and then sends SIGKILL. Every process started below the
# script carries a variable naming this script's run in its environment: at the end those are
# ended too, even the ones that left the group (daemons forking into a session of their own).
# Each script that sources this file has its own name, so a nested script ends only its own.
# Job control must be off (it is in scripts): setsid would otherwise fork and the pid be lost.

PROCESSI_GRAZIA="${PROCESSI_GRAZIA:-2}"
_PROCESSI_TRACCIA="LUMETRA_TRACCIA_$$_${RANDOM}${RANDOM}"
export "$_PROCESSI_TRACCIA=1"
_PROCESSI_PIDS=()
_PROCESSI_FILTRI=()
_PROCESSI_FINE=()
PROCESSO_PID=""

# Closes every descriptor above 2 of the current (sub)shell: to be called in a subshell just
# before exec.
_processi_chiudi_descrittori() {
  local fd
  for fd in /proc/"$BASHPID"/fd/*; do
    fd="${fd##*/}"
    [ "$fd" -gt 2 ] 2>/dev/null && eval "exec $fd>&-" 2>/dev/null
  done
  return 0
}

# processi_avvia [--fd N=FILE]... LOG COMMAND [ARG...]: starts COMMAND as a helper; its pid is
# left in PROCESSO_PID. --fd opens FILE for writing on descriptor N (e.g. Xvfb -displayfd).
processi_avvia() {
  local fds=()
  while [ "${1:-}" = --fd ]; do
    fds+=("$2")
    shift 2
  done
  local log="$1"
  shift
  case "$-" in *m*)
    echo "processi_avvia: job control attivo, impossibile" >&2
    return 1
    ;;
  esac
  (
    _processi_chiudi_descrittori
    for f in ${fds[@]+"${fds[@]}"}; do
      eval "exec ${f%%=*}>\"\${f#*=}\""
    done
    exec setsid "$@" </dev/null >>"$log" 2>&1
  ) &
  PROCESSO_PID=$!
  disown "$PROCESSO_PID" # no "Killed" line from bash when it ends
  _PROCESSI_PIDS+=("$PROCESSO_PID")
}

# processi_esegui COMMAND [ARG...]: runs COMMAND as the script's main work, with the script's
# stdout and stderr but no other descriptor (stdin is /dev/null); returns its status. The
# script waits for it with the wait builtin, so a signal to the script ends it at once (bash
# runs a trap only after a foreground command has ended).
processi_esegui() {
  (
    _processi_chiudi_descrittori
    exec "$@"
  ) &
  local pid=$! rc=0
  wait "$pid" || rc=$?
  return $rc
}

# processi_filtro FIFO COMMAND [ARG...]: starts a filter (e.g. grep -v) reading FIFO and
# writing to the script's stdout and stderr. It is not ended with the helpers: at the end it is
# given PROCESSI_GRAZIA seconds to read what the helpers wrote, then ended.
processi_filtro() {
  local fifo="$1"
  shift
  (
    _processi_chiudi_descrittori
    exec env -u "$_PROCESSI_TRACCIA" "$@" <"$fifo"
  ) &
  _PROCESSI_FILTRI+=("$!")
}

# True while process $1 exists and is not a zombie.
_processi_vivo() {
  local s
  { read -r s </proc/"$1"/stat; } 2>/dev/null || return 1
  s="${s##*) }"
  case "$s" in Z* | X*) return 1 ;; esac
  return 0
}

# The process group of $1 when $1 leads a group other than the script's own, else nothing.
_processi_gruppo() {
  local s campi
  { read -r s </proc/"$1"/stat; } 2>/dev/null || return 0
  s="${s##*) }"
  read -r -a campi <<<"$s"
  [ "${campi[2]}" = "$1" ] && [ "$1" != "$(_processi_gruppo_mio)" ] && echo "$1"
  return 0
}
_processi_gruppo_mio() {
  local s campi
  read -r s </proc/"$$"/stat
  s="${s##*) }"
  read -r -a campi <<<"$s"
  echo "${campi[2]}"
}

# Every live process started below this script (its environment carries the run's name).
_processi_marcati() {
  local f p
  for f in $(env -u "$_PROCESSI_TRACCIA" grep -laF "$_PROCESSI_TRACCIA=1" /proc/[0-9]*/environ 2>/dev/null); do
    p="${f#/proc/}"
    p="${p%/environ}"
    [ "$p" != "$$" ] && [ "$p" != "$BASHPID" ] && echo "$p"
  done
  return 0
}

_processi_segnala() { # SIGNAL PID...
  local sig="$1" p g
  shift
  for p in "$@"; do
    g="$(_processi_gruppo "$p")"
    [ -n "$g" ] && kill -"$sig" -- -"$g" 2>/dev/null
    kill -"$sig" "$p" 2>/dev/null
  done
  return 0
}

# Waits up to $1 seconds for the given processes to be gone; true when they all are.
_processi_attendi_fine() {
  local limite="$1" p vivi
  shift
  local fine=$((SECONDS + ${limite%.*} + 1))
  local passi
  passi=$(awk "BEGIN { print int($limite * 20) }")
  while :; do
    vivi=0
    for p in "$@"; do _processi_vivo "$p" && { vivi=1; break; }; done
    [ $vivi = 0 ] && return 0
    [ "$passi" -le 0 ] || [ $SECONDS -ge $fine ] && return 1
    passi=$((passi - 1))
    sleep 0.05
  done
}

# processi_attendi SECONDS PID...: true once every given process has ended (within SECONDS).
processi_attendi() { _processi_attendi_fine "$@"; }

# processi_ferma PID...: ends the given helpers (and their groups): SIGTERM, grace, SIGKILL.
processi_ferma() {
  [ $# -gt 0 ] || return 0
  _processi_segnala TERM "$@"
  _processi_segnala CONT "$@"
  if ! _processi_attendi_fine "$PROCESSI_GRAZIA" "$@"; then
    _processi_segnala KILL "$@"
    _processi_attendi_fine 2 "$@" || true
  fi
  return 0
}

# processi_ferma_tutti: ends every helper started here, newest first, then whatever is left
# below the script, then the filters.
processi_ferma_tutti() {
  local i elenco=()
  for ((i = ${#_PROCESSI_PIDS[@]} - 1; i >= 0; i--)); do elenco+=("${_PROCESSI_PIDS[i]}"); done
  for _ in 1 2 3; do
    local marcati=()
    read -r -a marcati <<<"$(_processi_marcati | tr '\n' ' ')"
    elenco+=(${marcati[@]+"${marcati[@]}"})
    [ ${#elenco[@]} -gt 0 ] || break
    processi_ferma "${elenco[@]}"
    elenco=()
  done
  _PROCESSI_PIDS=()
  if [ ${#_PROCESSI_FILTRI[@]} -gt 0 ]; then
    _processi_attendi_fine "$PROCESSI_GRAZIA" "${_PROCESSI_FILTRI[@]}" || processi_ferma "${_PROCESSI_FILTRI[@]}"
    for i in "${_PROCESSI_FILTRI[@]}"; do wait "$i" 2>/dev/null || true; done
    _PROCESSI_FILTRI=()
  fi
}

# processi_alla_fine COMMAND: a command (a string for eval) run at the end after the processes.
processi_alla_fine() { _PROCESSI_FINE+=("$1"); }

_processi_uscita() {
  local rc=$?
  set +e
  processi_ferma_tutti
  local c
  for c in ${_PROCESSI_FINE[@]+"${_PROCESSI_FINE[@]}"}; do eval "$c"; done
  exit $rc
}

# processi_trappola: on exit, and on SIGINT, SIGTERM and SIGHUP, every helper is ended.
processi_trappola() {
  trap _processi_uscita EXIT
  trap 'exit 129' HUP
  trap 'exit 130' INT
  trap 'exit 143' TERM
}

# processi_pronto SECONDS PID CHECK [ARG...]: waits until the command CHECK succeeds (each try
# limited to 2 s; a shell snippet goes through bash -c); fails as soon as PID is gone or after
# SECONDS.
processi_pronto() {
  local limite="$1" pid="$2"
  shift 2
  local fine=$((SECONDS + limite))
  while [ $SECONDS -lt $fine ]; do
    timeout -k 1 2 "$@" >/dev/null 2>&1 && return 0
    _processi_vivo "$pid" || return 1
    sleep 0.1
  done
  timeout -k 1 2 "$@" >/dev/null 2>&1
}

# processi_xvfb DIR [WxH]: a private X server on a display number it picks itself (-displayfd
# writes it once the server accepts connections, so no other server can take the number in
# between); exports DISPLAY, leaves the pid in PROCESSO_PID and its log in DIR/xvfb.log.
processi_xvfb() {
  local dir="$1" schermo="${2:-1280x800}"
  rm -f "$dir/display"
  processi_avvia --fd 3="$dir/display" "$dir/xvfb.log" \
    Xvfb -displayfd 3 -screen 0 "${schermo}x24" -nolisten tcp
  if ! processi_pronto 20 "$PROCESSO_PID" test -s "$dir/display"; then
    echo "Xvfb non è partito" >&2
    cat "$dir/xvfb.log" >&2
    return 1
  fi
  DISPLAY=":$(tr -dc 0-9 <"$dir/display")"
  export DISPLAY
}
