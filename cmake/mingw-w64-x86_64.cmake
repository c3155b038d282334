# Cross-builds for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64). The POSIX thread
# model is the one whose libstdc++ has std::thread; its runtime is linked statically, so that only
# SDL's own DLLs ship beside the game.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QUORVANEL_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QUORVANEL_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUORVANEL_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${QUORVANEL_MINGW_PREFIX}-windres)

# Libraries and headers come from the MinGW sysroot and from the folder scripts/windows installs
# SDL into (QUORVANEL_WINDOWS_DEPS); programs (the host's tools) from the build machine.
set(QUORVANEL_WINDOWS_DEPS "" CACHE PATH "Where the Windows builds of SDL2 and SDL2_mixer are")
set(CMAKE_FIND_ROOT_PATH /usr/${QUORVANEL_MINGW_PREFIX} ${QUORVANEL_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# zlib too, from libz-mingw-w64-dev's static library.
set(ZLIB_USE_STATIC_LIBS ON)
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc")
