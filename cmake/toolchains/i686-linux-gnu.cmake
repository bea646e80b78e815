# Cross build for 32-bit x86 (i686) Linux:
#   cmake --workflow --preset i686
# or cmake -B build/x -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/i686-linux-gnu.cmake
set(ALTFIL_TRIPLE i686-linux-gnu)
set(ALTFIL_PROCESSOR i686)
set(ALTFIL_QEMU qemu-i386)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
