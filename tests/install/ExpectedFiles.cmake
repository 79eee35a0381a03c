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
