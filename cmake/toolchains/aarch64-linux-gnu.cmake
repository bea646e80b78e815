# Cross build for 64-bit ARM (AArch64), little-endian Linux:
#   cmake --workflow --preset aarch64
# or cmake -B build/x -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake
set(ALTFIL_TRIPLE aarch64-linux-gnu)
set(ALTFIL_PROCESSOR aarch64)
set(ALTFIL_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
