# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the POSIX-threads variant, which
# has std::thread and std::mutex that Qt needs). Used for the static Windows Qt and for the program.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(BLANKOVED_MINGW_TRIPLE x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${BLANKOVED_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${BLANKOVED_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${BLANKOVED_MINGW_TRIPLE}-windres)

# Headers and libraries come from the MinGW tree (and the Windows Qt's prefix added by the
# caller), never from the Linux system; programs run during the build are the Linux ones.
set(CMAKE_FIND_ROOT_PATH /usr/${BLANKOVED_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
