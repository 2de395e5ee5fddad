# shellcheck shell=bash
# Shared by scripts/test-windows and scripts/package-windows: a Wine prefix of our own, set up
# for Qt programs that run headless.
WINE=/usr/lib/wine/wine64
[ -x "$WINE" ] || WINE=$(command -v wine64 || command -v wine)

# Wine passes no QT_* variable from the Unix environment to Windows programs: they go into the
# prefix's registry.
prepara_wine() {
  export WINEPREFIX="$1" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  # No desktop of the caller's: Wine runs without a display, Qt draws offscreen.
  unset DISPLAY WAYLAND_DISPLAY
  local qt
  qt=$(sed -n 's/^LUMETRA_WINDOWS_PREFIX=//p' "$BUILD/prefisso-windows.txt")
  WINEPATH="$(winepath_di "$qt/bin");$(winepath_di "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")");$(winepath_di /usr/x86_64-w64-mingw32/lib)"
  export WINEPATH
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    timeout -k 10 300 "$WINE" wineboot -i >/dev/null 2>&1 || true
  fi
  # Qt's offscreen platform on Windows reads the fonts of one folder: the ones the program's
  # profiles name, as on Linux (scripts/install-deps installs them).
  local caratteri="$WINEPREFIX-caratteri" f
  rm -rf "$caratteri"
  mkdir -p "$caratteri"
  for f in $(dpkg -L fonts-liberation2 fonts-comic-neue fonts-opendyslexic fonts-dejavu-core | grep -E '\.(ttf|otf)$'); do
    ln -s "$f" "$caratteri/"
  done
  local k v
  for kv in "QT_QPA_PLATFORM=offscreen" "QT_FORCE_STDERR_LOGGING=1" "QT_PLUGIN_PATH=$(winepath_di "$qt/plugins")" \
    "QT_QPA_FONTDIR=$(winepath_di "$caratteri")"; do
    k=${kv%%=*}; v=${kv#*=}
    timeout -k 10 120 "$WINE" reg add 'HKCU\Environment' /v "$k" /d "$v" /f >/dev/null 2>&1
  done
}

# A Unix path as Wine's Z: drive sees it.
winepath_di() { printf 'Z:%s' "${1//\//\\}"; }

chiudi_wine() { timeout -k 5 60 /usr/lib/wine/wineserver -k 2>/dev/null || true; }
