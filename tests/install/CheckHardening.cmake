# Checks that the built program carries the protections of a hardened Debian build, as readelf
# shows them: a position-independent executable, relocations resolved at start-up (BIND_NOW) into
# a read-only segment (GNU_RELRO), the stack protector, and glibc's checked functions.
#
# Expects -DPROGRAM=<executable> -DFORTIFIED=<1 when the build checks functions, else 0>; the
# sanitizer and debug builds do without the checked functions.
cmake_minimum_required(VERSION 3.25)

function(readelf option out)
    execute_process(COMMAND readelf --wide ${option} ${PROGRAM} OUTPUT_VARIABLE text
                    COMMAND_ERROR_IS_FATAL ANY)
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

readelf(--file-header header)
readelf(--program-headers segments)
readelf(--dynamic dynamic)
readelf(--dyn-syms symbols)

set(missing "")
# Notes `what` as missing unless `text` matches `pattern`.
function(expect text pattern what)
    if(NOT text MATCHES "${pattern}")
        list(APPEND missing "${what}")
        set(missing "${missing}" PARENT_SCOPE)
    endif()
endfunction()
expect("${header}" "Type: +DYN " "PIE (the file is no position-independent executable)")
expect("${dynamic}" "\\(FLAGS_1\\) +Flags:[^\n]* PIE" "PIE (no PIE flag in the dynamic section)")
expect("${dynamic}" "\\(FLAGS\\) +[^\n]*BIND_NOW" "BIND_NOW (-z now)")
expect("${dynamic}" "\\(FLAGS_1\\) +Flags:[^\n]* NOW" "BIND_NOW (no NOW flag in the dynamic section)")
expect("${segments}" "\n +GNU_RELRO " "GNU_RELRO (-z relro)")
expect("${symbols}" " UND __stack_chk_fail@" "the stack protector (__stack_chk_fail is not imported)")
if(FORTIFIED)
    expect("${symbols}" " UND __[a-z0-9_]+_chk@"
           "_FORTIFY_SOURCE (no checked __*_chk function is imported)")
endif()

if(missing)
    list(JOIN missing "\n  " missing)
    message(FATAL_ERROR "${PROGRAM} lacks:\n  ${missing}")
endif()
