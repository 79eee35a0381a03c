# Where the program lands on a desktop: the executable, its menu entry, its icon in every size the
# menus and docks ask for, the software-centre description and the licence. The .deb is made from
# exactly these rules (cmake/Package.cmake), so a plain `cmake --install` and the package agree.
include(GNUInstallDirs)

# One id names the menu entry, the icon, the software-centre record and the desktop file name
# the running program announces, so that the desktop ties its windows to the entry.
set(SMEKHOTVOR_APP_ID io.github.smekhotvor.smekhotvor)
set(SMEKHOTVOR_ICON_SIZES 16 22 24 32 48 64 128 256 512)

install(TARGETS smekhotvor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${PROJECT_SOURCE_DIR}/packaging/${SMEKHOTVOR_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${SMEKHOTVOR_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

foreach(size ${SMEKHOTVOR_ICON_SIZES})
    install(FILES ${PROJECT_SOURCE_DIR}/src/resources/icons/smekhotvor-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${SMEKHOTVOR_APP_ID}.png)
endforeach()

# Debian looks for a package's licence under this name; other systems read it just as well.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION ${CMAKE_INSTALL_DOCDIR}
        RENAME copyright)

include(${CMAKE_CURRENT_LIST_DIR}/Package.cmake)
