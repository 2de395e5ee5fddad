# The program's runtime data: data/ holds it together with what only the build and the
# packaging read (the help documents' sources, the desktop files, the scripts that made the
# sounds and the icons). LUMETRA_DATI_ESCLUSI names what is not runtime data, for both the
# copy beside the binary and the installation.
set(LUMETRA_DATI_ESCLUSI packaging docs-src "*.py" "*.sh" "*.md" CMakeLists.txt)

# The runtime data copied beside the binary, so that the build tree runs as installed.
add_custom_target(lumetra_data ALL
  COMMAND ${CMAKE_COMMAND} -DSORGENTE=${CMAKE_SOURCE_DIR}/data -DDESTINAZIONE=${CMAKE_BINARY_DIR}
    "-DESCLUSI=${LUMETRA_DATI_ESCLUSI}" -P ${CMAKE_SOURCE_DIR}/cmake/CopiaDati.cmake
  COMMENT "Copia dei dati del programma" VERBATIM)
