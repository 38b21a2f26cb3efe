# Shared part of the toolchain files beside it: Debian's cross compiler for
# ONDREL_CROSS_TRIPLET, the target's libraries from Debian's multiarch
# packages (libicu-dev:ARCH, libgtest-dev:ARCH), and qemu-user to run the
# tests under ctest. The table generators are built for the build machine
# (src/unicode/generate/host) and run there.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${ONDREL_CROSS_PROCESSOR})
set(CMAKE_C_COMPILER ${ONDREL_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${ONDREL_CROSS_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${ONDREL_CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH /usr/${ONDREL_CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
# Multiarch libraries live in /usr/lib/TRIPLET of the build machine itself.
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
set(PKG_CONFIG_EXECUTABLE ${ONDREL_CROSS_TRIPLET}-pkg-config CACHE FILEPATH "")
find_program(ONDREL_QEMU NAMES qemu-${ONDREL_QEMU_ARCH}-static qemu-${ONDREL_QEMU_ARCH} REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${ONDREL_QEMU})
