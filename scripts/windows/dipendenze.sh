# The Windows libraries Lumetra is built on, from Debian's sources: Qt's base modules and
# libespeak-ng. Sourced by scripts/build-windows, whose cache of the result is keyed by this
# file's text: a change here rebuilds them, a change to the rest of the build does not.
# Expects QTBASE_TAR, ESPEAK_TAR, LAVORO (scratch), PREFIX, TOOLCHAIN, JOBS and passo().

ESPEAK_VERSION=1.52.0
ESPEAK_ORIG="espeak-ng_${ESPEAK_VERSION}+dfsg.orig.tar.gz"
# Debian 12 does not serve the orig tarball of its espeak-ng 1.51; the next release's is.
ESPEAK_URL="http://deb.debian.org/debian/pool/main/e/espeak-ng/$ESPEAK_ORIG"
ESPEAK_SHA256=d2a886bae3547a15c52801cb37e415230834a7ee7f9a57352b98d60454d97cea

compila_dipendenze() {
  passo "qtbase per Windows"
  tar -xf "$QTBASE_TAR" -C "$LAVORO"
  local QTBASE_SRC ESPEAK_SRC
  QTBASE_SRC=$(echo "$LAVORO"/qtbase-*)
  export LUMETRA_WINDOWS_ROOTS="$PREFIX"
  # Only what the program uses, to keep the build short (CI may have two cores): no network,
  # SQL, XML, OpenGL, D-Bus, concurrency module, and none of the widgets and text formats the
  # program never shows; the bundled third-party libraries; -O1 without debug info (a quarter
  # less compile time than -O2, and the program paints little). FreeType stays: the offscreen
  # platform the tests run on needs it. Debian's +dfsg tarball drops wintab, hence no tablet
  # events; no ICU exists for mingw here.
  cmake -S "$QTBASE_SRC" -B "$LAVORO/qtbase-build" -G Ninja -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_BUILD_TYPE=Release \
    -DQT_USE_DEFAULT_CMAKE_OPTIMIZATION_FLAGS=ON -DCMAKE_C_FLAGS_RELEASE="-O1 -DNDEBUG" \
    -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG" -DBUILD_SHARED_LIBS=ON -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_icu=OFF -DFEATURE_tabletevent=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
    -DFEATURE_system_doubleconversion=OFF \
    -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_vulkan=OFF -DFEATURE_openssl=OFF -DFEATURE_network=OFF \
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF \
    -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_sql_sqlite=OFF -DFEATURE_movie=OFF \
    -DFEATURE_textodfwriter=OFF -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF \
    -DFEATURE_graphicsview=OFF -DFEATURE_graphicseffect=OFF -DFEATURE_mdiarea=OFF -DFEATURE_dockwidget=OFF \
    -DFEATURE_toolbox=OFF -DFEATURE_wizard=OFF \
    -DFEATURE_undocommand=OFF -DFEATURE_undostack=OFF -DFEATURE_undogroup=OFF -DFEATURE_undoview=OFF \
    -DFEATURE_columnview=OFF -DFEATURE_lcdnumber=OFF -DFEATURE_dial=OFF -DFEATURE_keysequenceedit=OFF \
    -DFEATURE_splashscreen=OFF -DFEATURE_syntaxhighlighter=OFF -DFEATURE_systemtrayicon=OFF \
    -DFEATURE_sessionmanager=OFF
  # What the program shows must be there before the long build starts (the print dialog, for
  # one, needs the date editor).
  local f
  for f in printdialog filedialog colordialog fontdialog progressdialog messagebox tabwidget textedit; do
    grep -rqs "define QT_FEATURE_$f 1" "$LAVORO/qtbase-build/src/widgets/qtwidgets-config.h" \
      "$LAVORO/qtbase-build/src/printsupport/qtprintsupport-config.h" \
      || { echo "Qt per Windows sarebbe senza la funzione $f che il programma usa" >&2; return 1; }
  done
  cmake --build "$LAVORO/qtbase-build" -j "$JOBS"
  cmake --install "$LAVORO/qtbase-build" >/dev/null

  passo "libespeak-ng per Windows"
  tar -xf "$ESPEAK_TAR" -C "$LAVORO"
  ESPEAK_SRC=$(echo "$LAVORO"/espeak-ng-*)
  # The library only, synchronous, no audio output of its own; sonic is named so that the
  # build does not fetch it (it is not used). The voice data is Debian's espeak-ng-data.
  cmake -S "$ESPEAK_SRC" -B "$LAVORO/espeak-build" -G Ninja -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DUSE_ASYNC=OFF -DUSE_MBROLA=OFF -DUSE_LIBSONIC=OFF -DSONIC_LIB=nessuna -DSONIC_INC=nessuna \
    -DUSE_LIBPCAUDIO=OFF -DUSE_KLATT=ON -DUSE_SPEECHPLAYER=OFF -DESPEAK_BUILD_MANPAGES=OFF \
    -DFETCHCONTENT_FULLY_DISCONNECTED=ON
  cmake --build "$LAVORO/espeak-build" -j "$JOBS" --target espeak-ng
  mkdir -p "$PREFIX/lib" "$PREFIX/include/espeak-ng"
  cp "$LAVORO/espeak-build/src/libespeak-ng/libespeak-ng.a" "$LAVORO/espeak-build/src/ucd-tools/libucd.a" "$PREFIX/lib/"
  cp "$ESPEAK_SRC"/src/include/espeak-ng/*.h "$PREFIX/include/espeak-ng/"
}
