# Where the program lands on a desktop: the executable, its manual page, its menu entry, its icon in
# every size the menus and docks ask for, the software-centre description, the changelog and the
# licence. The .deb is made from exactly these rules (cmake/Package.cmake), so a plain
# `cmake --install` and the package agree.
include(GNUInstallDirs)

# One id names the menu entry, the icon, the software-centre record and the desktop file name
# the running program announces, so that the desktop ties its windows to the entry.
set(SMEKHOTVOR_APP_ID io.github.smekhotvor.smekhotvor)
set(SMEKHOTVOR_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(SMEKHOTVOR_MAINTAINER "Смехотвор developers <smekhotvor@users.noreply.github.com>")

# A game goes to games/ beside bin/, as the file-system hierarchy has it: /usr/games for the
# package, /usr/local/games for a local install; Debian puts both on every user's PATH but root's.
set(SMEKHOTVOR_INSTALL_GAMESDIR games)

# Installed folders are 0755 whatever the umask of whoever installs or packages: a folder made at
# umask 077 would hide the files from the other users, one made at 002 would let the group write,
# and either would change the package's bytes. The files' modes are set by the rules below (0644,
# the program 0755), but CMake makes the folders a file needs with the umask applied, so the first
# rule notes which of the folders below are not there yet and the last one sets those to 0755.
# Folders that were there before keep their modes.
set(SMEKHOTVOR_INSTALL_FOLDERS ${CMAKE_INSTALL_MANDIR}/man6 ${CMAKE_INSTALL_DATADIR}/applications
    ${CMAKE_INSTALL_DATADIR}/metainfo ${CMAKE_INSTALL_DOCDIR})
foreach(size ${SMEKHOTVOR_ICON_SIZES})
    list(APPEND SMEKHOTVOR_INSTALL_FOLDERS ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(CODE "
    set(smekhotvor_new_folders \"\")
    foreach(folder ${SMEKHOTVOR_INSTALL_GAMESDIR} ${SMEKHOTVOR_INSTALL_FOLDERS})
        set(folder \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${folder}\")
        while(NOT EXISTS \"\${folder}\")
            list(APPEND smekhotvor_new_folders \"\${folder}\")
            get_filename_component(folder \"\${folder}\" DIRECTORY)
        endwhile()
    endforeach()
    list(REMOVE_DUPLICATES smekhotvor_new_folders)")

install(TARGETS smekhotvor RUNTIME DESTINATION ${SMEKHOTVOR_INSTALL_GAMESDIR})
# The linker copies the compiler's version string from the C start-up files into a .comment
# section that nothing reads; Debian's packaging strips it, and so does this install.
find_program(SMEKHOTVOR_OBJCOPY NAMES ${CMAKE_OBJCOPY} objcopy REQUIRED)
install(CODE "
    execute_process(COMMAND \"${SMEKHOTVOR_OBJCOPY}\" --remove-section=.comment
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${SMEKHOTVOR_INSTALL_GAMESDIR}/smekhotvor\"
                    COMMAND_ERROR_IS_FATAL ANY)")

# Manual page and changelog are installed compressed, as Debian wants them; -n keeps the time and
# name out of the gzip header, so the files depend on their text alone.
find_program(SMEKHOTVOR_GZIP gzip REQUIRED)
set(compressed_docs "")
foreach(doc smekhotvor.6 changelog)
    set(compressed ${PROJECT_BINARY_DIR}/packaging/${doc}.gz)
    add_custom_command(OUTPUT ${compressed}
                       COMMAND ${SMEKHOTVOR_GZIP} -9 -n -c ${PROJECT_SOURCE_DIR}/packaging/${doc}
                               > ${compressed}
                       DEPENDS ${PROJECT_SOURCE_DIR}/packaging/${doc}
                       COMMENT "Compressing ${doc}")
    list(APPEND compressed_docs ${compressed})
endforeach()
add_custom_target(compressed_docs ALL DEPENDS ${compressed_docs})
install(FILES ${PROJECT_BINARY_DIR}/packaging/smekhotvor.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

install(FILES ${PROJECT_SOURCE_DIR}/packaging/${SMEKHOTVOR_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The software-centre record names the web page that the author card shows.
configure_file(${PROJECT_SOURCE_DIR}/packaging/${SMEKHOTVOR_APP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/packaging/${SMEKHOTVOR_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${SMEKHOTVOR_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

foreach(size ${SMEKHOTVOR_ICON_SIZES})
    install(FILES ${PROJECT_SOURCE_DIR}/src/resources/icons/smekhotvor-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${SMEKHOTVOR_APP_ID}.png)
endforeach()

# The licence in the machine-readable form Debian reads, made from LICENSE so the two cannot drift:
# its copyright line, then its text indented as a field, with "." for the empty lines.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE licence_lines ENCODING UTF-8)
set(SMEKHOTVOR_COPYRIGHT "")
set(SMEKHOTVOR_LICENCE_TEXT "")
foreach(line IN LISTS licence_lines)
    if(line MATCHES "^Copyright \\(c\\) (.+)$")
        set(SMEKHOTVOR_COPYRIGHT ${CMAKE_MATCH_1})
    elseif(SMEKHOTVOR_COPYRIGHT STREQUAL "")
        # The licence's title and the empty line below it belong to no field.
    elseif(line STREQUAL "")
        string(APPEND SMEKHOTVOR_LICENCE_TEXT " .\n")
    else()
        string(APPEND SMEKHOTVOR_LICENCE_TEXT " ${line}\n")
    endif()
endforeach()
string(REGEX REPLACE "^ \\.\n" "" SMEKHOTVOR_LICENCE_TEXT "${SMEKHOTVOR_LICENCE_TEXT}")
string(REGEX REPLACE "\n$" "" SMEKHOTVOR_LICENCE_TEXT "${SMEKHOTVOR_LICENCE_TEXT}")
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${PROJECT_BINARY_DIR}/packaging/copyright
               @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/copyright ${PROJECT_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

install(CODE [[
    foreach(folder IN LISTS smekhotvor_new_folders)
        file(CHMOD "${folder}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                           GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    endforeach()]])

include(${CMAKE_CURRENT_LIST_DIR}/Package.cmake)
