# cmake -DCMAKE_TOOLCHAIN_FILE=tools/cross/arm64.cmake: 64-bit Arm.
set(ONDREL_CROSS_TRIPLET aarch64-linux-gnu)
set(ONDREL_CROSS_PROCESSOR aarch64)
set(ONDREL_QEMU_ARCH aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
