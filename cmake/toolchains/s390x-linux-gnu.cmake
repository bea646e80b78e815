# Cross build for IBM Z (s390x), big-endian Linux:
#   cmake --workflow --preset s390x
# or cmake -B build/x -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/s390x-linux-gnu.cmake
set(ALTFIL_TRIPLE s390x-linux-gnu)
set(ALTFIL_PROCESSOR s390x)
set(ALTFIL_QEMU qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
