# Run by cpack once the files are staged, before it makes the package. cpack makes the staging
# folders itself, with the packager's umask, and packs them with the modes they have; every folder
# of the package is set to 0755 here, as Debian's own packaging does, so that the package reads the
# same for everyone and has the same bytes at any umask.
file(GLOB_RECURSE entries LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(entry "${CPACK_TEMPORARY_INSTALL_DIRECTORY}" ${entries})
    if(IS_DIRECTORY "${entry}" AND NOT IS_SYMLINK "${entry}")
        file(CHMOD "${entry}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                          GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    endif()
endforeach()
