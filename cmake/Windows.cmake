# The Windows build's own parts: the art as PNG (no SVG module there), and the program's icon
# and version in its resources.

# The art of src/app as PNG, in a resource of the same name and paths with .png for .svg.
# Sets LUMETRA_QRC_WINDOWS to that resource.
function(lumetra_arte_png cartella_arte)
  find_program(RSVG_CONVERT rsvg-convert REQUIRED)
  set(arte ${CMAKE_BINARY_DIR}/arte)
  file(MAKE_DIRECTORY ${arte})
  foreach(nome icona avvio)
    add_custom_command(OUTPUT ${arte}/${nome}.png
      COMMAND ${RSVG_CONVERT} -w 256 -h 256 -o ${arte}/${nome}.png ${cartella_arte}/${nome}.svg
      DEPENDS ${cartella_arte}/${nome}.svg VERBATIM)
  endforeach()
  file(WRITE ${arte}/app.qrc "<RCC><qresource prefix=\"/app\"><file>icona.png</file><file>avvio.png</file></qresource></RCC>\n")
  set(LUMETRA_QRC_WINDOWS ${arte}/app.qrc PARENT_SCOPE)
endfunction()

# A GUI program (no console window) with the program's icon and version in its resources.
function(lumetra_eseguibile_windows nome)
  find_program(MAGICK_CONVERT convert REQUIRED)
  set(arte ${CMAKE_BINARY_DIR}/arte)
  set(icone ${CMAKE_SOURCE_DIR}/data/packaging/icons/hicolor)
  add_custom_command(OUTPUT ${arte}/lumetra.ico
    COMMAND ${MAGICK_CONVERT} ${icone}/16x16/apps/lumetra.png ${icone}/24x24/apps/lumetra.png
      ${icone}/32x32/apps/lumetra.png ${icone}/48x48/apps/lumetra.png
      ${icone}/64x64/apps/lumetra.png ${icone}/256x256/apps/lumetra.png ${arte}/lumetra.ico
    DEPENDS ${icone}/256x256/apps/lumetra.png VERBATIM)
  set(LUMETRA_ICO ${arte}/lumetra.ico)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/lumetra.rc.in ${CMAKE_BINARY_DIR}/lumetra.rc @ONLY)
  set_source_files_properties(${CMAKE_BINARY_DIR}/lumetra.rc PROPERTIES OBJECT_DEPENDS ${LUMETRA_ICO})
  set_target_properties(${nome} PROPERTIES WIN32_EXECUTABLE ON)
  target_sources(${nome} PRIVATE ${CMAKE_BINARY_DIR}/lumetra.rc)
endfunction()
