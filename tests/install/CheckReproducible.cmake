# Builds the package of one source tree twice, in two folders of different names, a few seconds
# apart and at two umasks, 022 and 077, and expects the same bytes: file times are those of the last
# commit, no folder of the build machine shows in the program, and no mode follows the umask. Only
# the program is built, to keep the test short. Each package is left in <build>/package for lintian
# (install_package_lintian_umask_*).
#
# Expects -DSOURCE_DIR=<source tree> -DOUTPUT=<scratch folder> -DGENERATOR=<CMake generator>
# -DCPACK=<cpack>.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${OUTPUT})
cmake_host_system_information(RESULT jobs QUERY NUMBER_OF_LOGICAL_CORES)
set(debs "")
foreach(umask 022 077)
    if(umask STREQUAL "022")
        set(build ${OUTPUT}/umask-022)
    else()
        set(build ${OUTPUT}/second-build/of-the-same-sources/umask-077)
    endif()
    # Without SOURCE_DATE_EPOCH from outside, the package takes the time of the last commit.
    set(clean_env sh -c "umask ${umask} && exec \"$@\"" sh
                  ${CMAKE_COMMAND} -E env --unset=SOURCE_DATE_EPOCH)
    execute_process(COMMAND ${clean_env} ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${build} -G ${GENERATOR}
                            -DCMAKE_BUILD_TYPE=Release -DSMEKHOTVOR_TESTS=OFF
                            -DSMEKHOTVOR_BENCHMARKS=OFF
                    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${clean_env} ${CMAKE_COMMAND} --build ${build} --parallel ${jobs}
                    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${clean_env} ${CPACK} -G DEB -B ${build}/package
                    WORKING_DIRECTORY ${build} OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(GLOB deb ${build}/package/*.deb)
    list(APPEND debs ${deb})
endforeach()

list(GET debs 0 first)
list(GET debs 1 second)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${first} ${second}
                RESULT_VARIABLE differ)
if(differ)
    # Name what differs, so the cause can be found without unpacking by hand.
    set(listings "")
    foreach(deb ${first} ${second})
        execute_process(COMMAND dpkg-deb --contents ${deb} OUTPUT_VARIABLE listing)
        execute_process(COMMAND dpkg-deb --extract ${deb} ${deb}.root)
        string(APPEND listings "${deb}:\n${listing}\n")
    endforeach()
    execute_process(COMMAND diff -rq ${first}.root ${second}.root OUTPUT_VARIABLE changed)
    message(FATAL_ERROR "Two packages of the same sources differ.\nFiles that differ:\n${changed}\n"
                        "${listings}")
endif()

# The modes as the archive holds them: an extracting user's umask would hide a fault here.
execute_process(COMMAND dpkg-deb --contents ${second} OUTPUT_VARIABLE listing
                COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" ";" listing "${listing}")
set(wrong "")
foreach(line IN LISTS listing)
    if(line MATCHES "^([-d])([-rwxsStT]+) .* (\\./[^ ]*)$")
        set(kind ${CMAKE_MATCH_1})
        set(mode ${CMAKE_MATCH_2})
        if(kind STREQUAL "d" OR CMAKE_MATCH_3 STREQUAL "./usr/games/smekhotvor")
            set(expected rwxr-xr-x)
        else()
            set(expected rw-r--r--)
        endif()
        if(NOT mode STREQUAL expected)
            list(APPEND wrong "${line}")
        endif()
    endif()
endforeach()
if(wrong)
    list(JOIN wrong "\n  " wrong)
    message(FATAL_ERROR "Built at umask 077, the package holds modes other than 0755 and 0644:\n"
                        "  ${wrong}")
endif()

execute_process(COMMAND dpkg-deb --extract ${first} ${OUTPUT}/root COMMAND_ERROR_IS_FATAL ANY)
set(folders "")
foreach(folder ${SOURCE_DIR} ${OUTPUT})
    string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" folder "${folder}")
    list(APPEND folders "${folder}")
endforeach()
list(JOIN folders "|" folders)
file(STRINGS ${OUTPUT}/root/usr/games/smekhotvor paths REGEX "${folders}")
if(paths)
    message(FATAL_ERROR "The program names folders of the build machine: ${paths}")
endif()
