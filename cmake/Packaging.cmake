# Installation and the Debian package. `cmake --install build` (after a build) lays out:
#   bin/dorvanta, bin/dorvanta-cli, bin/zipdb-build
#   lib/kestrion/libKestrionPost.so.*        (the programs' run path: $ORIGIN/../lib/kestrion)
#   lib/kestrion/libtelvoradll.so, lib/kestrion/libtelvoradll_window.so   (the update library and
#                                             its window module, loaded from the library's folder)
#   share/kestrion/ZipDB, share/kestrion/db   (the bundled sample, or empty folders: see README)
#   share/kestrion/README.txt, share/kestrion/help/index.html
#   share/applications/dorvanta.desktop, share/icons/hicolor/scalable/apps/dorvanta.svg
# The programs find share/kestrion from bin/ (TdmMain::defaultDataDir). `cpack -G DEB` in the
# build folder makes the package, its programs and libraries stripped (no debug information).
include(GNUInstallDirs)
option(KESTRION_INSTALL_SAMPLE "Install the bundled sample data (otherwise empty data folders)" ON)
# Installing never builds on its own: build first (the package test depends on what it installs).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(KESTRION_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/kestrion)

install(TARGETS dorvanta dorvanta-cli zipdb-build RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS LibKestrionPost LIBRARY DESTINATION lib/kestrion NAMELINK_SKIP)
install(TARGETS telvoradll telvoradll_window LIBRARY DESTINATION lib/kestrion)
install(FILES ${PROJECT_SOURCE_DIR}/data/README.install.txt DESTINATION ${KESTRION_SHARE_DIR} RENAME README.txt)
if(KESTRION_INSTALL_SAMPLE)
  install(DIRECTORY ${CMAKE_BINARY_DIR}/bin/ZipDB ${CMAKE_BINARY_DIR}/bin/db DESTINATION ${KESTRION_SHARE_DIR})
else()
  install(DIRECTORY DESTINATION ${KESTRION_SHARE_DIR}/ZipDB)
  install(DIRECTORY DESTINATION ${KESTRION_SHARE_DIR}/db)
endif()

set(CPACK_PACKAGE_NAME kestrion)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Kestrion <kestrion@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Korean postcode lookup: dorvanta (desktop), dorvanta-cli, zipdb-build")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/bin)
# Loaded at run time, so dpkg-shlibdeps cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, qt6-qpa-plugins, libqt6svg6, fonts-nanum, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
# The .xls export goes through LibreOffice's headless converter.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libreoffice-calc-nogui")
set(CPACK_STRIP_FILES ON)
include(CPack)
