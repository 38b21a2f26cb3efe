# cmake -DCMAKE_TOOLCHAIN_FILE=tools/cross/i386.cmake: 32-bit x86, with
# Debian's i686 cross compiler (a native i386 build needs none: see
# tools/i386/check.sh).
set(ONDREL_CROSS_TRIPLET i686-linux-gnu)
set(ONDREL_CROSS_PROCESSOR i686)
set(ONDREL_QEMU_ARCH i386)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
