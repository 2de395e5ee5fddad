#!/usr/bin/env bash
# The shared-folder test through a real network file system: a Samba server in a network
# namespace of the test's own, its share mounted twice with cifs over two connections of their
# own (as two computers mount it), and the two appending programs of records_cartellacondivisa
# each on its own mount: the byte-range locks must travel to the server and back for no record
# to be lost, shifted or doubled. Skipped, saying why, where the kernel has no cifs client,
# modules cannot be loaded, or the test is not root (cifs is mounted only from the first user
# namespace).
# Usage: it_cartella_di_rete.sh <build-dir> <source-dir>
set -euo pipefail
BUILD="$(cd "$1" && pwd)"
PROVA="$BUILD/tests/test_records_cartellacondivisa"

salta() { echo "SALTATO: $*"; exit 77; }
[ -x "$PROVA" ] || { echo "manca $PROVA: compilare prima i test" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || salta "montare cifs richiede root"
if ! grep -qw cifs /proc/filesystems; then
  modprobe -q cifs 2>/dev/null || true
  grep -qw cifs /proc/filesystems ||
    salta "il kernel $(uname -r) non ha il client cifs e non carica moduli (nessun file system di rete si può montare qui)"
fi
for c in smbd mount.cifs unshare ip; do
  command -v "$c" >/dev/null 2>&1 || salta "manca $c (pacchetti samba, cifs-utils, util-linux, iproute2)"
done
unshare --net --mount --pid --fork true 2>/dev/null || salta "unshare non può creare spazi di rete e di processi propri"

T="$(mktemp -d /tmp/lumetra-rete.XXXXXX)"
trap 'rm -rf "$T"' EXIT
mkdir -p "$T/condivisa" "$T/smb/private" "$T/smb/lock" "$T/smb/state" "$T/smb/cache" "$T/smb/log" "$T/a" "$T/b"
cat > "$T/smb.conf" <<CONF
[global]
  server role = standalone server
  map to guest = Bad User
  interfaces = lo
  bind interfaces only = yes
  smb ports = 445
  private dir = $T/smb/private
  lock directory = $T/smb/lock
  state directory = $T/smb/state
  cache directory = $T/smb/cache
  pid directory = $T/smb
  log file = $T/smb/log/%m.log
  load printers = no
  disable spoolss = yes
  server min protocol = SMB3
[prova]
  path = $T/condivisa
  read only = no
  guest ok = yes
  force user = root
CONF

# Inside a network namespace with only the loopback, a mount namespace (the mounts go with
# it) and a process namespace: when its first process ends, the kernel ends smbd and all else.
set +e
timeout -k 5 170 unshare --net --mount --pid --fork --mount-proc bash -euo pipefail -c '
  T="$1"; PROVA="$2"
  ip link set lo up
  smbd --foreground --no-process-group -s "$T/smb.conf" </dev/null >"$T/smb/log/smbd.out" 2>&1 &
  for _ in $(seq 100); do (exec 3<>/dev/tcp/127.0.0.1/445) 2>/dev/null && break; sleep 0.1; done
  for m in a b; do
    mount -t cifs //127.0.0.1/prova "$T/$m" -o guest,vers=3.0,nosharesock,cache=strict
  done
  trap "umount -l \"$T/a\" \"$T/b\" 2>/dev/null || true" EXIT
  LUMETRA_CARTELLE_CONDIVISE="$T/a:$T/b" QT_QPA_PLATFORM=offscreen "$PROVA"
' lumetra-rete "$T" "$PROVA"
esito=$?
set -e
if [ $esito -ne 0 ]; then
  echo "--- smbd" >&2
  tail -n 30 "$T"/smb/log/*.out "$T"/smb/log/*.log 2>/dev/null >&2 || true
fi
exit $esito
