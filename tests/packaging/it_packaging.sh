#!/usr/bin/env bash
# Installation and the Debian package, as a user gets them: the desktop entry and the AppStream
# metadata validate, `cmake --install` puts every file in its standard place with the data
# unchanged, CPack's .deb declares real Debian 12 packages as dependencies, holds the same files
# as the install, passes lintian, and its program starts from its desktop entry.
# Usage: it_packaging.sh <build-dir> <source-dir>
set -euo pipefail
BUILD="$(cd "$1" && pwd)"
SRC="$(cd "$2" && pwd)"
PKG="$SRC/data/packaging"
T="$(mktemp -d)"
source "$SRC/tests/support/processi.sh"
processi_trappola
processi_alla_fine 'rm -rf "$T"'
fail() { echo "FALLITO: $*" >&2; exit 1; }
ok() { echo "ok: $*"; }

# --- Desktop entry and AppStream metadata
desktop-file-validate "$PKG/lumetra.desktop" || fail "lumetra.desktop non valido"
grep -qx 'Categories=Education;' "$PKG/lumetra.desktop" || fail "manca Categories=Education;"
grep -qx 'Exec=lumetra' "$PKG/lumetra.desktop" || fail "Exec deve avviare lumetra"
grep -qx 'Icon=lumetra' "$PKG/lumetra.desktop" || fail "Icon deve essere lumetra"
grep -qx 'Comment=Esercizi di lettura e di attenzione per alunni con dislessia' "$PKG/lumetra.desktop" ||
  fail "commento italiano mancante"
ok "voce del menù delle applicazioni valida"
META=("$PKG"/*.metainfo.xml)
if [ ${#META[@]} -ne 1 ] || [ ! -f "${META[0]}" ]; then fail "serve un solo file metainfo"; fi
appstreamcli validate --no-net "${META[0]}" || fail "metainfo non valido"
id="$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "${META[0]}")"
[ "$(basename "${META[0]}")" = "$id.metainfo.xml" ] || fail "il file metainfo deve chiamarsi $id.metainfo.xml"
grep -q '<launchable type="desktop-id">lumetra.desktop</launchable>' "${META[0]}" ||
  fail "il metainfo deve indicare lumetra.desktop"
ok "metadati AppStream validi ($id)"

# --- Icons: the PNG sizes of the hicolor theme, each really of its size
SIZES=(16 22 24 32 48 64 128 256)
for s in "${SIZES[@]}"; do
  f="$PKG/icons/hicolor/${s}x${s}/apps/lumetra.png"
  [ -f "$f" ] || fail "manca l'icona $s"
  file -b "$f" | grep -q "PNG image data, $s x $s," || fail "l'icona $f non è ${s}x${s}: $(file -b "$f")"
done
grep -q '<svg' "$PKG/icons/lumetra.svg" || fail "manca l'icona SVG"
ok "icone ${SIZES[*]} e SVG"

# --- cmake --install into a scratch root
DEST="$T/dest"
DESTDIR="$DEST" cmake --install "$BUILD" --prefix /usr >"$T/install.log" || { cat "$T/install.log"; fail "installazione"; }
U="$DEST/usr"
expected=(
  bin/lumetra
  share/applications/lumetra.desktop
  "share/metainfo/$id.metainfo.xml"
  share/icons/hicolor/scalable/apps/lumetra.svg
  share/man/man1/lumetra.1.gz
  share/doc/lumetra/copyright
  share/doc/lumetra/changelog.Debian.gz
)
for s in "${SIZES[@]}"; do expected+=("share/icons/hicolor/${s}x${s}/apps/lumetra.png"); done
for f in "${expected[@]}"; do [ -f "$U/$f" ] || fail "cmake --install non ha messo $f"; done
[ -x "$U/bin/lumetra" ] || fail "lumetra non è eseguibile"
cmp -s "$PKG/lumetra.desktop" "$U/share/applications/lumetra.desktop" || fail "voce del menù alterata"
gzip -t "$U/share/man/man1/lumetra.1.gz" || fail "pagina di manuale non compressa bene"
# Every shipped data file lands unchanged in share/lumetra; build-only files stay out.
n=0
while IFS= read -r -d '' f; do
  rel="${f#"$SRC/data/"}"
  case "$rel" in packaging/* | docs-src/* | *.py | *.sh | *.md | CMakeLists.txt | */CMakeLists.txt) continue ;; esac
  cmp -s "$f" "$U/share/lumetra/$rel" || fail "dato $rel assente o diverso in share/lumetra"
  n=$((n + 1))
done < <(find "$SRC/data" -type f -print0)
for escluso in packaging docs-src; do
  [ ! -e "$U/share/lumetra/$escluso" ] || fail "data/$escluso serve solo alla compilazione: non va installata"
done
ok "cmake --install: ${#expected[@]} file di sistema e $n file di dati al loro posto"

# --- The .deb
cpack -G DEB -B "$T/cpack" --config "$BUILD/CPackConfig.cmake" >"$T/cpack.log" 2>&1 || { cat "$T/cpack.log"; fail "cpack"; }
DEBS=("$T"/cpack/lumetra_*.deb)
[ -f "${DEBS[0]}" ] || fail "cpack non ha prodotto il .deb"
[ ${#DEBS[@]} -eq 1 ] || fail "cpack ha prodotto più di un .deb: ${DEBS[*]}"
DEB="${DEBS[0]}"
dpkg-deb --info "$DEB" >"$T/info" || fail "dpkg-deb --info"
field() { dpkg-deb --field "$DEB" "$1"; }
[ "$(field Package)" = lumetra ] || fail "nome del pacchetto"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "architettura"
[ "$(field Section)" = education ] || fail "sezione"
depends="$(field Depends)"
for d in libespeak-ng1 espeak-ng-data libqt6core6 libqt6gui6 libqt6widgets6 libqt6multimedia6 libqt6svg6 \
  qt6-translations-l10n fonts-liberation2 fonts-comic-neue fonts-dejavu-core fonts-opendyslexic hyphen-it; do
  grep -Eq "(^|, )$d( |,|$)" <<<"$depends" || fail "il pacchetto non dipende da $d: $depends"
done
# Each dependency names a package that Debian knows here (installed, or available to apt).
IFS=',' read -ra groups <<<"$depends, $(field Recommends)"
for g in "${groups[@]}"; do
  found=0
  IFS='|' read -ra alts <<<"$g"
  for a in "${alts[@]}"; do
    name="$(awk '{print $1}' <<<"$a")"
    [ -n "$name" ] || continue
    if dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q 'install ok installed' ||
      apt-cache show "$name" >/dev/null 2>&1; then found=1; fi
  done
  [ $found -eq 1 ] || fail "dipendenza sconosciuta a Debian: $g"
done
# A Wayland session runs the program through XWayland: Qt's Wayland plugin is never pulled in.
grep -q "qt6-wayland\|libqt6wayland" <<<"$depends, $(field Recommends)" && fail "il pacchetto porta con sé il modulo Wayland di Qt"
grep -Eq "(^|, )xwayland( |,|$)" <<<"$(field Suggests)" || fail "il pacchetto non suggerisce xwayland: $(field Suggests)"
ok "dipendenze del .deb: $depends"
# The package holds exactly what cmake --install puts under /usr.
ROOT="$T/root"
dpkg-deb -x "$DEB" "$ROOT"
(cd "$DEST" && find . -type f | sort) >"$T/installati"
(cd "$ROOT" && find . -type f | sort) >"$T/pacchetto"
diff "$T/installati" "$T/pacchetto" || fail "il .deb e cmake --install non hanno gli stessi file"
file -b "$ROOT/usr/bin/lumetra" | grep -q ', stripped' || fail "il programma nel .deb non è ridotto (strip)"
dpkg-deb --contents "$DEB" | awk '$2 != "root/root" {bad=1} END {exit bad}' || fail "file del .deb non di root"
ok "contenuto del .deb ($(wc -l <"$T/pacchetto") file)"

# dpkg itself installs and removes it in a scratch root of its own (the dependencies are this
# machine's, so they are not looked for there): every file registered, none left behind.
DR="$T/dpkgroot"
mkdir -p "$DR/var/lib/dpkg/info" "$DR/var/lib/dpkg/updates" "$DR/var/lib/dpkg/triggers"
: >"$DR/var/lib/dpkg/status"
dpkg --root="$DR" --force-depends --force-script-chrootless -i "$DEB" >"$T/dpkg.log" 2>&1 ||
  { cat "$T/dpkg.log"; fail "dpkg -i nella radice di prova"; }
[ "$(dpkg-query --root="$DR" -W -f='${Status}' lumetra)" = "install ok installed" ] || fail "dpkg non lo dà installato"
for f in $(cd "$ROOT" && find . -type f | sed 's/^\.//'); do
  dpkg-query --root="$DR" -S "$f" >/dev/null 2>&1 || fail "dpkg non registra $f"
  [ -f "$DR$f" ] || fail "dpkg non ha installato $f"
done
dpkg --root="$DR" --force-script-chrootless -r lumetra >>"$T/dpkg.log" 2>&1 || { cat "$T/dpkg.log"; fail "dpkg -r"; }
rimasti="$(cd "$DR" && find . -path ./var -prune -o -type f -print)"
[ -z "$rimasti" ] || fail "dopo la rimozione restano: $rimasti"
ok "dpkg lo installa e lo rimuove senza lasciare nulla"

if command -v lintian >/dev/null 2>&1; then
  # A package built outside the archive closes no bug report and has no source package.
  lintian --suppress-tags initial-upload-closes-no-bugs "$DEB" >"$T/lintian" 2>&1 || true
  if grep -E '^[EW]: ' "$T/lintian"; then fail "lintian segnala errori o avvertimenti"; fi
  ok "lintian senza errori né avvertimenti"
else
  echo "lintian assente: controllo saltato"
fi

# --- The packaged program starts from its desktop entry and finds its data in share/lumetra.
exec_line="$(sed -n 's/^Exec=//p' "$ROOT/usr/share/applications/lumetra.desktop")"
export XDG_RUNTIME_DIR="$T/run" XDG_DATA_HOME="$T/home"
mkdir -m 700 "$XDG_RUNTIME_DIR"
cat >"$T/avvia.sh" <<EOF
#!/usr/bin/env bash
PATH="$ROOT/usr/bin:\$PATH" $exec_line &
pid=\$!
for i in \$(seq 150); do
  if xdotool search --name '^Esercizi per la lumetra\$' >/dev/null 2>&1; then kill \$pid; wait \$pid 2>/dev/null; exit 0; fi
  kill -0 \$pid 2>/dev/null || exit 2
  sleep 0.1
done
kill \$pid; exit 3
EOF
rc=0
# The caller's display and desktop never decide where the program shows itself: a private Xvfb.
unset QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME WAYLAND_DISPLAY XDG_SESSION_TYPE XDG_CURRENT_DESKTOP DESKTOP_SESSION
processi_xvfb "$T" 1280x800 || fail "Xvfb non è partito"
processi_esegui bash "$T/avvia.sh" || rc=$?
[ $rc -eq 0 ] || fail "il programma installato non ha mostrato la schermata iniziale (esito $rc)"
[ -f "$XDG_DATA_HOME/ImpostazioniProgrammiOrsel/leggimi.txt" ] || fail "il programma installato non ha creato le impostazioni"
ok "il programma del .deb parte dalla sua voce del menù ($exec_line)"
echo "pacchetto: $(basename "$DEB"), $(stat -c %s "$DEB") byte"
