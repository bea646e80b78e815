# What the Linux cross toolchain files share: Debian's cross compiler
# <triple>-g++, its target libraries under /usr/<triple>, and qemu-user to
# run the target's programs, pointed at that sysroot with -L. Each file sets
# ALTFIL_TRIPLE, ALTFIL_PROCESSOR and ALTFIL_QEMU and includes this one.
#
# On Debian: apt-get install g++-<triple> qemu-user

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${ALTFIL_PROCESSOR})

set(CMAKE_C_COMPILER ${ALTFIL_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${ALTFIL_TRIPLE}-g++)

set(altfil_sysroot /usr/${ALTFIL_TRIPLE})
set(CMAKE_FIND_ROOT_PATH ${altfil_sysroot})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every target program (tests included) starts through qemu-user, which
# finds the target's loader and libraries under the sysroot.
set(CMAKE_CROSSCOMPILING_EMULATOR ${ALTFIL_QEMU} -L ${altfil_sysroot})
