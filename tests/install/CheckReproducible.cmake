# Builds the package of one source tree twice, in two folders of different names and a few seconds
# apart, and expects the same bytes: file times are those of the last commit, and no folder of the
# build machine shows in the program. Only the program is built, to keep the test short.
#
# Expects -DSOURCE_DIR=<source tree> -DOUTPUT=<scratch folder> -DGENERATOR=<CMake generator>
# -DCPACK=<cpack>.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${OUTPUT})
cmake_host_system_information(RESULT jobs QUERY NUMBER_OF_LOGICAL_CORES)
set(builds ${OUTPUT}/one ${OUTPUT}/second-build/of-the-same-sources)
set(debs "")
foreach(build ${builds})
    # Without SOURCE_DATE_EPOCH from outside, the package takes the time of the last commit.
    set(clean_env ${CMAKE_COMMAND} -E env --unset=SOURCE_DATE_EPOCH)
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
