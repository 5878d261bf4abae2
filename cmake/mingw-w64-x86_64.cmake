# Cross-builds for 64-bit Windows with Debian's MinGW-w64 compilers (the posix thread model,
# which the framework's std::thread code needs).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VORSEL_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VORSEL_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VORSEL_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${VORSEL_MINGW_TRIPLET}-windres)

# Libraries and headers come from the MinGW root and from the prefix where the build script
# installs its own cross-built libraries; packages (the framework's CMake files, whose helper
# tools run on the build machine) may be found outside them too.
set(CMAKE_FIND_ROOT_PATH /usr/${VORSEL_MINGW_TRIPLET} ${VORSEL_WINDOWS_DEPS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# Nothing but Windows' own DLLs beside the programs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
