# Installation: the program, its data in share/lumetra, and the desktop integration (entry,
# AppStream metadata, icons, manual page) in their standard places.
install(TARGETS lumetra RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
set(lumetra_filtri_dati)
foreach(escluso ${LUMETRA_DATI_ESCLUSI})
  list(APPEND lumetra_filtri_dati PATTERN "${escluso}" EXCLUDE)
endforeach()
install(DIRECTORY data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/lumetra ${lumetra_filtri_dati})
set(LUMETRA_PKG ${CMAKE_SOURCE_DIR}/data/packaging)
install(FILES ${LUMETRA_PKG}/lumetra.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${LUMETRA_PKG}/it.lumetra.Lumetra.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${LUMETRA_PKG}/icons/lumetra.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${LUMETRA_PKG}/icons/hicolor/${size}x${size}/apps/lumetra.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
# Manual page and Debian changelog go compressed, as Debian's policy asks (-n: reproducible).
set(LUMETRA_PKG_GEN ${CMAKE_BINARY_DIR}/packaging-gen)
add_custom_command(OUTPUT ${LUMETRA_PKG_GEN}/lumetra.1.gz ${LUMETRA_PKG_GEN}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${LUMETRA_PKG_GEN}
  COMMAND gzip -9nc ${LUMETRA_PKG}/lumetra.1 > ${LUMETRA_PKG_GEN}/lumetra.1.gz
  COMMAND gzip -9nc ${LUMETRA_PKG}/changelog > ${LUMETRA_PKG_GEN}/changelog.gz
  DEPENDS ${LUMETRA_PKG}/lumetra.1 ${LUMETRA_PKG}/changelog VERBATIM)
add_custom_target(lumetra_packaging ALL DEPENDS ${LUMETRA_PKG_GEN}/lumetra.1.gz ${LUMETRA_PKG_GEN}/changelog.gz)
install(FILES ${LUMETRA_PKG_GEN}/lumetra.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${LUMETRA_PKG}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${LUMETRA_PKG_GEN}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR}
  RENAME changelog.Debian.gz)

# CPack: a .deb for Debian 12 (cpack -G DEB in the build folder). Library dependencies (Qt,
# libespeak-ng) come from dpkg-shlibdeps; the rest are what the program loads at run time
# without linking it: the Italian voice, the SVG image plugin, Qt's Italian texts, the audio
# back end's plugins, the fonts the profiles and the presets name, and the Italian hyphenation
# patterns that divide reading texts into syllables.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumetra)
set(CPACK_PACKAGE_VENDOR "Progetto Lumetra")
set(CPACK_PACKAGE_CONTACT "Progetto Lumetra <info@lumetra.it>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "esercizi di lettura e attenzione per alunni con dislessia")
set(CPACK_PACKAGE_DESCRIPTION "Lumetra propone esercizi di lettura e di attenzione per alunni
con dislessia: sostituzioni di lettere simili, inversioni di gruppi di lettere
e lettura mirata cronometrata. Il mago Merlino legge le istruzioni ad alta voce
in italiano; ogni esecuzione può essere registrata nel resoconto dell'alunno.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://lumetra.it/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "espeak-ng-data, libqt6svg6, qt6-translations-l10n, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, fonts-liberation2, fonts-comic-neue, fonts-dejavu-core, fonts-opendyslexic, hyphen-it")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pulseaudio | pipewire-pulse, cups-client")
# In a Wayland session the program runs through XWayland, which Wayland desktops already bring;
# Qt's Wayland plugin (qt6-wayland) is neither needed nor pulled in.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xwayland")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
