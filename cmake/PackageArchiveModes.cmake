# Run by cpack once it has made the package. A .deb is an ar archive of three members, and cpack
# gives each member the mode of the temporary file it was made from, which follows the packager's
# umask. Each member's mode field is set to 100644 here, as dpkg-deb writes it, so that the package
# has the same bytes at any umask. An ar member's header is 60 bytes of text: name (16), time (12),
# owner (6), group (6), mode (8), size (10) and "`\n"; the members follow the 8-byte magic, each
# padded to an even length.
set(mode_field ${CPACK_TOPLEVEL_DIRECTORY}/ar-member-mode)
file(WRITE ${mode_field} "100644  ")
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    file(SIZE ${package} package_size)
    set(header 8)
    while(header LESS package_size)
        math(EXPR size_at "${header} + 48")
        file(READ ${package} member_size OFFSET ${size_at} LIMIT 10)
        string(STRIP "${member_size}" member_size)
        if(NOT member_size MATCHES "^[0-9]+$")
            message(FATAL_ERROR "${package} is not an ar archive cpack would write: no member size "
                                "at byte ${size_at}.")
        endif()
        math(EXPR mode_at "${header} + 40")
        execute_process(COMMAND dd of=${package} bs=1 seek=${mode_at} conv=notrunc status=none
                        INPUT_FILE ${mode_field} COMMAND_ERROR_IS_FATAL ANY)
        math(EXPR header "${header} + 60 + ${member_size} + ${member_size} % 2")
    endwhile()
endforeach()
file(REMOVE ${mode_field})
