# cmake -DCMAKE_TOOLCHAIN_FILE=tools/cross/s390x.cmake: IBM Z, big-endian.
set(ONDREL_CROSS_TRIPLET s390x-linux-gnu)
set(ONDREL_CROSS_PROCESSOR s390x)
set(ONDREL_QEMU_ARCH s390x)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
