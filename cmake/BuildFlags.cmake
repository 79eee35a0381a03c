# Compiler and linker settings every target of the program shares.
#
# Hardening: what Debian's dpkg-buildflags gives a package built with hardening=+all, so that the
# .deb made here carries the same protections as a package built by Debian itself: a strong stack
# protector, checked string and memory functions, a position-independent executable, and
# relocations resolved at start-up into a read-only table (full RELRO with BIND_NOW).
#
# Reproducibility: no path of the build machine ends up in a binary, so two builds of the same
# sources in different folders give the same bytes.
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security -Wdate-time)
# The checked functions need an optimising build, and the sanitizers bring their own checks, with
# which glibc's checked functions clash (GCC warns about the pairing).
if(NOT SMEKHOTVOR_SANITIZE)
    add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
endif()
add_link_options(LINKER:-z,relro LINKER:-z,now)

# The build folder usually lies inside the source tree; the later map is the one that wins.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
                    -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
