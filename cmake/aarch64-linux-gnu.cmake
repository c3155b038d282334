# Cross-builds for 64-bit ARM Linux with Debian's g++-aarch64-linux-gnu and runs what the build
# and the tests start (test discovery, the generator the asset test reruns) under qemu-aarch64:
#   cmake -S . -B build/arm64 --toolchain cmake/aarch64-linux-gnu.cmake -DQUORVANEL_WINDOW=OFF \
#         -DQUORVANEL_HOST_FONTCONV=... [-DQUORVANEL_ARM64_SYSROOT=...]
# scripts/arm64 does all of it. The C library and libstdc++ come with the compiler in
# /usr/aarch64-linux-gnu; zlib and GoogleTest for arm64 come unpacked into a folder of their own
# (QUORVANEL_ARM64_SYSROOT), since installing arm64 packages through dpkg would replace the host's
# own C library with a multi-arch one.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

set(QUORVANEL_ARM64_LIBC /usr/aarch64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L ${QUORVANEL_ARM64_LIBC})

set(CMAKE_FIND_ROOT_PATH ${QUORVANEL_ARM64_LIBC})
if(QUORVANEL_ARM64_SYSROOT)
  list(APPEND CMAKE_FIND_ROOT_PATH ${QUORVANEL_ARM64_SYSROOT})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# qemu's -L finds only the compiler's libraries; the others are linked in whole.
set(ZLIB_USE_STATIC_LIBS ON)
