#!/usr/bin/env bash
# The Windows build under Wine: every unit test of it (scripts/test-windows), then the
# installer: a silent install into a fresh Wine prefix, the installed program started (it must
# create its settings tree), a silent uninstall that leaves nothing of the installation.
# Linux-only by nature (Wine). Skipped (77) when there is no Windows build: scripts/test makes
# one before the tests unless LUMETRA_WINDOWS=0.
set -euo pipefail
BUILD=${1:?build dir}
ROOT=${2:?source dir}
WBUILD="${LUMETRA_WIN_BUILD:-$ROOT/build-windows}"
[ -f "$WBUILD/prefisso-windows.txt" ] || { echo "Nessuna compilazione per Windows in $WBUILD: salto"; exit 77; }
export LUMETRA_WIN_BUILD="$WBUILD"
fail() { echo "FALLITO: $*" >&2; exit 1; }

"$ROOT/scripts/test-windows"
"$ROOT/scripts/package-windows" >/dev/null
[ -s "$WBUILD/lumetra-setup.exe" ] || fail "manca lumetra-setup.exe"

T=$(mktemp -d)
trap 'chiudi_wine; rm -rf "$T"' EXIT
BUILD="$WBUILD" source "$ROOT/scripts/windows/wine.sh"
BUILD="$WBUILD" prepara_wine "$T/prefisso"
# The program must find everything it loads in its own folder: nothing from the build, and its
# own platform plugin (Windows's, which Wine runs without a display on its null driver).
unset WINEPATH
for v in QT_PLUGIN_PATH QT_QPA_PLATFORM QT_QPA_FONTDIR; do
  timeout -k 10 120 "$WINE" reg delete 'HKCU\Environment' /v "$v" /f >/dev/null 2>&1 || true
done

C="$WINEPREFIX/drive_c"
DEST="$C/Program Files/Lumetra"
MENU="$C/ProgramData/Microsoft/Windows/Start Menu/Programs/Lumetra"
CHIAVE='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Lumetra'

timeout -k 10 300 "$WINE" "$WBUILD/lumetra-setup.exe" /S || fail "l'installazione silenziosa non riesce"
timeout -k 10 120 /usr/lib/wine/wineserver -w || true
for f in lumetra.exe Qt6Core.dll Qt6Widgets.dll platforms/qwindows.dll suoni/si.wav suoni/no.wav \
  documentazione.rtf uso.rtf espeak-ng-data/it_dict espeak-ng-data/phondata disinstalla.exe; do
  [ -f "$DEST/$f" ] || fail "l'installazione non ha messo $f in Program Files\\Lumetra"
done
[ -f "$MENU/Lumetra.lnk" ] || fail "manca la voce Lumetra nel menù Start"
[ -f "$MENU/Disinstalla Lumetra.lnk" ] || fail "manca la voce per disinstallare nel menù Start"
timeout -k 10 120 "$WINE" reg query "$CHIAVE" /v UninstallString >/dev/null 2>&1 || fail "manca la registrazione per disinstallare"

# The installed program, started from another folder, builds its settings tree on C:.
RADICE="$C/ImpostazioniProgrammiOrsel"
(cd "$T" && exec timeout -k 5 120 "$WINE" "$DEST/lumetra.exe" > "$T/programma.txt" 2>&1) &
PROGRAMMA=$!
for _ in $(seq 300); do
  [ -d "$RADICE/Lumetra/dati/esercizi/es3" ] && [ -f "$RADICE/leggimi.txt" ] && break
  sleep 0.2
done
[ -d "$RADICE/Lumetra/dati/esercizi/es3" ] || { cat "$T/programma.txt"; fail "il programma installato non ha creato le impostazioni"; }
grep -q "Non cancellare questo file." "$RADICE/leggimi.txt" || fail "leggimi.txt non ha il suo testo"
sleep 2
# It waits on its splash screen: still running, until it is stopped here.
kill -0 "$PROGRAMMA" 2>/dev/null || { cat "$T/programma.txt"; fail "il programma installato non è rimasto aperto"; }
kill "$PROGRAMMA" 2>/dev/null || true
wait "$PROGRAMMA" 2>/dev/null || true
timeout -k 10 60 /usr/lib/wine/wineserver -w || true

timeout -k 10 300 "$WINE" "$DEST/disinstalla.exe" /S || fail "la disinstallazione silenziosa non riesce"
# The uninstaller runs from a copy of itself and returns at once: wait until it is done.
timeout -k 10 300 /usr/lib/wine/wineserver -w || true
[ ! -e "$DEST" ] || { find "$DEST"; fail "la disinstallazione ha lasciato Program Files\\Lumetra"; }
[ ! -e "$MENU" ] || fail "la disinstallazione ha lasciato la voce del menù Start"
! timeout -k 10 120 "$WINE" reg query "$CHIAVE" >/dev/null 2>&1 || fail "la disinstallazione ha lasciato la registrazione"
[ -f "$RADICE/leggimi.txt" ] || fail "la disinstallazione ha tolto le impostazioni degli alunni"
echo "OK: test sotto Wine, installazione, avvio e disinstallazione"
