# Hardened Release builds, as Debian builds its own packages: checked buffer functions, stack
# protection, read-only relocations bound at start and a position-independent program. Debug and
# sanitizer builds stay as they are (the buffer checks need an optimised build).

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND UNIX AND NOT APPLE)
    include(CheckPIESupported)
    check_pie_supported(LANGUAGES CXX)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)

    set(release "$<CONFIG:Release>")
    add_compile_options(
        "$<${release}:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>"
        "$<${release}:-fstack-protector-strong>")
    add_link_options("$<${release}:LINKER:-z,relro,-z,now>")
    unset(release)
endif()
