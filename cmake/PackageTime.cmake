# Read by cpack before it makes the package. cpack gives every file in the .deb, and the archives
# around them, the time in SOURCE_DATE_EPOCH; when the caller set none, the time of the last commit
# is taken, so that two packages of one commit are byte for byte the same wherever and whenever
# they are made. Outside a git checkout the time of packaging stays, as cpack would have it.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    execute_process(COMMAND git -C ${CPACK_SMEKHOTVOR_SOURCE_DIR} log -1 --format=%ct
                    OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE git_failed ERROR_QUIET)
    if(NOT git_failed AND commit_time MATCHES "^[0-9]+$")
        set(ENV{SOURCE_DATE_EPOCH} ${commit_time})
    else()
        message(WARNING "No git history in ${CPACK_SMEKHOTVOR_SOURCE_DIR} and no SOURCE_DATE_EPOCH: "
                        "the package carries the time it was made and is not reproducible.")
    endif()
endif()
