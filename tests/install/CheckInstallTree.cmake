# Installs the build below a fresh staging root, as the package build does, and checks that the
# desktop finds everything: each file under the name it looks for and readable by every user even
# when installed at umask 077, icons of the size their folder promises, a menu entry whose command
# and icon are among the installed files, and a software-centre record that lists the version
# being installed.
#
# Expects -DBUILD_DIR=<build folder> -DSTAGING=<staging root> -DAPP_ID=<desktop id>
# -DVERSION=<project version>.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/ExpectedFiles.cmake)

# At the strictest umask, so that a mode the install leaves to the umask shows.
file(REMOVE_RECURSE ${STAGING})
execute_process(COMMAND sh -c "umask 077 && exec \"$@\"" sh
                        ${CMAKE_COMMAND} -E env DESTDIR=${STAGING}
                        ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr
                COMMAND_ERROR_IS_FATAL ANY)

expect_exactly_the_expected_files(${STAGING})
expect_standard_modes(${STAGING})

execute_process(COMMAND file -b ${STAGING}/${EXPECTED_PROGRAM} OUTPUT_VARIABLE kind)
execute_process(COMMAND test -x ${STAGING}/${EXPECTED_PROGRAM} RESULT_VARIABLE not_executable)
if(NOT kind MATCHES "^ELF .*executable" OR not_executable)
    message(FATAL_ERROR "${EXPECTED_PROGRAM} is not an executable program: ${kind}")
endif()

foreach(size ${EXPECTED_ICON_SIZES})
    set(icon ${STAGING}/usr/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
    execute_process(COMMAND file -b ${icon} OUTPUT_VARIABLE kind)
    if(NOT kind MATCHES "^PNG image data, ${size} x ${size},")
        message(FATAL_ERROR "The ${size}x${size} icon is not a ${size} x ${size} PNG: ${kind}")
    endif()
endforeach()

# The validators check the entry on its own; whether its command and icon exist is only seen here.
file(STRINGS ${STAGING}/usr/share/applications/${APP_ID}.desktop entry)
foreach(expected "Exec=smekhotvor" "Icon=${APP_ID}")
    if(NOT expected IN_LIST entry)
        message(FATAL_ERROR "The menu entry lacks the line \"${expected}\".")
    endif()
endforeach()

file(READ ${STAGING}/usr/share/metainfo/${APP_ID}.metainfo.xml metainfo)
string(FIND "${metainfo}" "<release version=\"${VERSION}\"" release)
if(release EQUAL -1)
    message(FATAL_ERROR "The software-centre record has no release ${VERSION}.")
endif()
