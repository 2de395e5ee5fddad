# cmake -DSORGENTE=<data> -DDESTINAZIONE=<build> -DESCLUSI=<patterns> -P CopiaDati.cmake
# Copies the runtime data of SORGENTE into DESTINAZIONE, leaving out what ESCLUSI names (folder
# names or file patterns, as install(DIRECTORY) takes them). Only changed files are written.
set(filtri)
foreach(escluso ${ESCLUSI})
  list(APPEND filtri PATTERN "${escluso}" EXCLUDE)
endforeach()
file(COPY ${SORGENTE}/ DESTINATION ${DESTINAZIONE} ${filtri})
