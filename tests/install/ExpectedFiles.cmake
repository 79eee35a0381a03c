# What a desktop needs of the program, as paths below the system root: the game its menu entry
# starts, its manual page, the entry, the software-centre record, the icon in every size menus and
# docks ask for, the changelog and the licence. Nothing else belongs there.
set(EXPECTED_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(EXPECTED_PROGRAM usr/games/smekhotvor)

set(EXPECTED_FILES
    ${EXPECTED_PROGRAM}
    usr/share/man/man6/smekhotvor.6.gz
    usr/share/applications/${APP_ID}.desktop
    usr/share/metainfo/${APP_ID}.metainfo.xml
    usr/share/doc/smekhotvor/changelog.gz
    usr/share/doc/smekhotvor/copyright)
foreach(size ${EXPECTED_ICON_SIZES})
    list(APPEND EXPECTED_FILES usr/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()

# Fails unless the files below root are exactly EXPECTED_FILES, naming the missing and the stray.
function(expect_exactly_the_expected_files root)
    file(GLOB_RECURSE found RELATIVE ${root} LIST_DIRECTORIES false ${root}/*)
    set(missing ${EXPECTED_FILES})
    list(REMOVE_ITEM missing ${found})
    set(stray ${found})
    list(REMOVE_ITEM stray ${EXPECTED_FILES})
    if(missing OR stray)
        list(JOIN missing "\n  " missing)
        list(JOIN stray "\n  " stray)
        message(FATAL_ERROR "${root} does not hold what a desktop needs.\n"
                            "Missing:\n  ${missing}\nNot expected:\n  ${stray}")
    endif()
endfunction()

# Fails unless every folder below root, root itself included, and the program are 0755 and every
# other file is 0644: what other users need to read the files and no more, at any umask.
function(expect_standard_modes root)
    execute_process(COMMAND find ${root} -printf "%m %y %P\n" OUTPUT_VARIABLE listing
                    COMMAND_ERROR_IS_FATAL ANY)
    string(REPLACE "\n" ";" listing "${listing}")
    set(wrong "")
    foreach(line IN LISTS listing)
        if(line MATCHES "^([0-7]+) ([a-z]) (.*)$")
            if(CMAKE_MATCH_2 STREQUAL "d" OR CMAKE_MATCH_3 STREQUAL EXPECTED_PROGRAM)
                set(expected 755)
            else()
                set(expected 644)
            endif()
            if(NOT CMAKE_MATCH_1 STREQUAL expected)
                list(APPEND wrong "${CMAKE_MATCH_1} (not ${expected}) ${root}/${CMAKE_MATCH_3}")
            endif()
        endif()
    endforeach()
    if(wrong)
        list(JOIN wrong "\n  " wrong)
        message(FATAL_ERROR "Installed with modes that shut other users out or let them write:\n"
                            "  ${wrong}")
    endif()
endfunction()
