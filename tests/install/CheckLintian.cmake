# Runs Debian's package checker on the package install_debian_package made, at its most pedantic.
# The package is to draw no remark at all: an error or warning fails, and so do an info or a
# pedantic remark, since a deliberate exception belongs in a lintian override with its reason.
#
# Expects -DPACKAGE_DIR=<folder holding the .deb> -DFORTIFIED=<1 when the build checks functions>:
# the sanitizer and debug builds do without glibc's checked functions, and lintian says so.
cmake_minimum_required(VERSION 3.25)

find_program(LINTIAN lintian)
if(NOT LINTIAN)
    message(STATUS "lintian is not installed, so the package goes unchecked (apt install lintian)")
    return()
endif()

file(GLOB deb ${PACKAGE_DIR}/*.deb)
list(LENGTH deb count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "Expected one package in ${PACKAGE_DIR}, found: ${deb}")
endif()

set(suppressed "")
if(NOT FORTIFIED)
    set(suppressed --suppress-tags hardening-no-fortify-functions)
endif()
execute_process(COMMAND ${LINTIAN} --pedantic --display-info --display-experimental
                        --fail-on error,warning,info,pedantic,experimental ${suppressed} ${deb}
                OUTPUT_VARIABLE remarks RESULT_VARIABLE failed)
if(failed OR NOT remarks STREQUAL "")
    message(FATAL_ERROR "lintian finds fault with ${deb}:\n${remarks}")
endif()
message(STATUS "lintian --pedantic has no remark on ${deb}")
