# The Debian package: `cpack -G DEB` in the build folder (or the `package` target) makes
# smekhotvor_<version>_<arch>.deb from the install rules. It carries no maintainer scripts:
# Debian's own triggers refresh the menu and icon caches when the files arrive or leave.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME smekhotvor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Смехотвор developers")
set(CPACK_PACKAGE_CONTACT ${SMEKHOTVOR_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "joke Russian surname generator")
# Debian shows the description as written, so its lines are broken here.
set(CPACK_PACKAGE_DESCRIPTION [[
Smekhotvor glues joke Russian surnames together from three random pieces,
optionally adds a first name that fits, and shows the result in large
letters. Every surname of a session goes into a list that can be saved to a
file and opened again. Many of the surnames are rude: that is the joke.
The program speaks Russian.]])
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Reproducible: every file and the archives themselves carry the time of the last commit, read when
# the package is made (cmake/PackageTime.cmake), so the same commit gives the same bytes.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/PackageTime.cmake)
set(CPACK_SMEKHOTVOR_SOURCE_DIR ${PROJECT_SOURCE_DIR})
# Modes that do not follow the packager's umask: the folders cpack stages the files in are set to
# 0755 before they are packed (cmake/PackageFolders.cmake), the members of the finished archive to
# 0644 (cmake/PackageArchiveModes.cmake).
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageFolders.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageArchiveModes.cmake)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries come from dpkg-shlibdeps; the fonts are looked up by name at run time, so no
# linker can see that the program needs them. DejaVu is the sans face of Qt's own dialogs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-comic-neue, fonts-dejavu-core")
# Qt's dialogs in the desktop's language, and the back end for desktops without X.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, qt6-wayland")

find_program(SMEKHOTVOR_DPKG dpkg)
if(SMEKHOTVOR_DPKG)
    execute_process(COMMAND ${SMEKHOTVOR_DPKG} --print-architecture
                    OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endif()

include(CPack)
