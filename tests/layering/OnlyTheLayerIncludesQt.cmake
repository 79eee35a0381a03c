# Fails when a source under SOURCE_DIR/src includes a Qt header outside the layer (src/vcl/) and the
# entry point (src/Project1.cpp), naming each such include:
#
#   cmake -DSOURCE_DIR=<top of a source tree> -P OnlyTheLayerIncludesQt.cmake
#
# The build already keeps Qt's include paths from the other libraries; this also catches a header
# of theirs that only a Qt-linked unit happens to include.

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/src/*.cpp")
set(qt_include "^[ \t]*#[ \t]*include[ \t]*[<\"](Q[A-Za-z0-9_]*|Qt[A-Za-z]*/[^>\"]*|q[a-z0-9_]*\\.h|qpa/[^>\"]*)[>\"]")
set(found "")
foreach(source IN LISTS sources)
    if(source MATCHES "^src/vcl/" OR source STREQUAL "src/Project1.cpp")
        continue()
    endif()
    file(STRINGS "${SOURCE_DIR}/${source}" lines REGEX "${qt_include}")
    foreach(line IN LISTS lines)
        string(STRIP "${line}" line)
        string(APPEND found "\n  ${source}: ${line}")
    endforeach()
endforeach()
if(found)
    message(FATAL_ERROR "Qt is included outside src/vcl/ and src/Project1.cpp:${found}")
endif()
