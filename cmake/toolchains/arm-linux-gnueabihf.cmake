# Cross build for 32-bit ARM with hardware floating point (armhf) Linux:
#   cmake --workflow --preset armhf
# or cmake -B build/x -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/arm-linux-gnueabihf.cmake
set(ALTFIL_TRIPLE arm-linux-gnueabihf)
set(ALTFIL_PROCESSOR arm)
set(ALTFIL_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)

# GCC notes on every std::span parameter that its passing changed in GCC
# 7.1; nothing here links with code that old.
set(CMAKE_CXX_FLAGS_INIT "-Wno-psabi")
