# Makes the Debian package the way a user is told to and checks what apt will see: the file name,
# the control fields, the libraries and fonts it pulls in, no maintainer scripts, and exactly the
# files of the install tree.
#
# Expects -DCPACK=<cpack> -DBUILD_DIR=<build folder> -DOUTPUT=<scratch folder> -DAPP_ID=<id>
# -DVERSION=<project version>.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/ExpectedFiles.cmake)

file(REMOVE_RECURSE ${OUTPUT})
execute_process(COMMAND ${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${OUTPUT}
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)

execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE arch
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(deb ${OUTPUT}/smekhotvor_${VERSION}_${arch}.deb)
if(NOT EXISTS ${deb})
    file(GLOB made ${OUTPUT}/*.deb)
    message(FATAL_ERROR "No ${deb}; cpack made: ${made}")
endif()

function(expect_field name pattern)
    execute_process(COMMAND dpkg-deb --field ${deb} ${name} OUTPUT_VARIABLE value
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(NOT value MATCHES "${pattern}")
        message(FATAL_ERROR "${name}: \"${value}\" does not match \"${pattern}\"")
    endif()
endfunction()
expect_field(Package "^smekhotvor$")
expect_field(Version "^${VERSION}$")
expect_field(Architecture "^${arch}$")
expect_field(Section "^games$")
expect_field(Maintainer ".+ <.+@.+>")
expect_field(Description "^joke Russian surname generator\n .+")
# libc6 and Qt are there only when dpkg-shlibdeps has read the program's libraries; the fonts come
# from the package's own list.
foreach(dependency libc6 libqt6widgets6 fonts-liberation2 fonts-comic-neue)
    expect_field(Depends "(^|, )${dependency}( |,|$)")
endforeach()
expect_field(Recommends "^qt6-translations-l10n, qt6-wayland$")

# Debian's triggers refresh the menu and icon caches; scripts of our own would only add risk.
execute_process(COMMAND dpkg-deb --control ${deb} ${OUTPUT}/control COMMAND_ERROR_IS_FATAL ANY)
file(GLOB control_files RELATIVE ${OUTPUT}/control ${OUTPUT}/control/*)
list(SORT control_files)
if(NOT control_files STREQUAL "control;md5sums")
    message(FATAL_ERROR "The package carries more than its control data: ${control_files}")
endif()

execute_process(COMMAND dpkg-deb --extract ${deb} ${OUTPUT}/root COMMAND_ERROR_IS_FATAL ANY)
expect_exactly_the_expected_files(${OUTPUT}/root)
