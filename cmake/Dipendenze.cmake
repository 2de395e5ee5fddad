# The libraries the program builds on. Each lands in one of the variables the targets of src/
# link: LUMETRA_LIBS_MODELLO for the widget-free code, LUMETRA_LIBS_SCHERMI for the screens.

if(WIN32)
  # The Windows build needs only Qt's base modules: sound goes to the waveform API (WinMM) and
  # the SVG art is rendered to PNG here. libespeak-ng is the static library built for it.
  find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets PrintSupport Test)
  find_path(ESPEAK_INCLUDE_DIR espeak-ng/speak_lib.h REQUIRED)
  find_library(ESPEAK_LIBRARY NAMES libespeak-ng.a espeak-ng REQUIRED)
  find_library(ESPEAK_UCD_LIBRARY NAMES libucd.a ucd)
  add_library(lumetra_espeak INTERFACE)
  target_include_directories(lumetra_espeak INTERFACE ${ESPEAK_INCLUDE_DIR})
  target_compile_definitions(lumetra_espeak INTERFACE LIBESPEAK_NG_EXPORT)
  target_link_libraries(lumetra_espeak INTERFACE ${ESPEAK_LIBRARY})
  if(ESPEAK_UCD_LIBRARY)
    target_link_libraries(lumetra_espeak INTERFACE ${ESPEAK_UCD_LIBRARY})
  endif()
  set(LUMETRA_LIBS_MODELLO Qt6::Core Qt6::Gui lumetra_espeak winmm)
  set(LUMETRA_LIBS_SCHERMI Qt6::Widgets Qt6::PrintSupport)
else()
  find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets PrintSupport Multimedia Svg SvgWidgets Test)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(ESPEAK REQUIRED IMPORTED_TARGET espeak-ng)
  # SoundTouch slows the voice below espeak-ng's slowest rate by time-stretching, keeping its
  # pitch; the Windows build, without it, slows the voice by pauses between words instead.
  pkg_check_modules(SOUNDTOUCH REQUIRED IMPORTED_TARGET soundtouch)
  set(LUMETRA_LIBS_MODELLO Qt6::Core Qt6::Gui Qt6::Multimedia PkgConfig::ESPEAK)
  set(LUMETRA_LIBS_SCHERMI Qt6::Widgets Qt6::PrintSupport Qt6::Svg Qt6::SvgWidgets)
endif()

# The charts of the report viewer's "Andamento" page (Debian: qt6-charts-dev); a Windows Qt
# built without them shows that page's tables alone.
if(WIN32)
  find_package(Qt6 6.4 QUIET OPTIONAL_COMPONENTS Charts)
else()
  find_package(Qt6 6.4 REQUIRED COMPONENTS Charts)
endif()

# With an X server the stimulus paint waits for the server to draw it (platform/display).
if(UNIX AND NOT APPLE)
  pkg_check_modules(XCB IMPORTED_TARGET xcb)
endif()
