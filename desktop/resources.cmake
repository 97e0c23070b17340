# Files the desktop program carries besides its code: the help document beside the program
# (bin/help/index.html, opened from the main window's help picture; installed copies keep it in
# share/kestrion/help), the desktop entry and the
# application icon for installed copies.
configure_file(${PROJECT_SOURCE_DIR}/docs/help/index.html ${CMAKE_BINARY_DIR}/bin/help/index.html COPYONLY)

include(GNUInstallDirs)
install(FILES ${PROJECT_SOURCE_DIR}/docs/help/index.html DESTINATION ${CMAKE_INSTALL_DATADIR}/kestrion/help)
install(FILES ${PROJECT_SOURCE_DIR}/desktop/app/dorvanta.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/desktop/gui/resources/dorvanta.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
