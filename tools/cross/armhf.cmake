# cmake -DCMAKE_TOOLCHAIN_FILE=tools/cross/armhf.cmake: 32-bit Arm, hard float.
set(ONDREL_CROSS_TRIPLET arm-linux-gnueabihf)
set(ONDREL_CROSS_PROCESSOR arm)
set(ONDREL_QEMU_ARCH arm)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
