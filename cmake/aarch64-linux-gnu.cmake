# Cross-compiles for 64-bit ARM Linux with Debian's GCC
# (g++-aarch64-linux-gnu); the test programs run under qemu-user with the
# target's C library from /usr/aarch64-linux-gnu.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(WETGAS_CROSS_TRIPLE aarch64-linux-gnu)
find_program(CMAKE_C_COMPILER NAMES ${WETGAS_CROSS_TRIPLE}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${WETGAS_CROSS_TRIPLE}-g++ REQUIRED)

set(WETGAS_CROSS_SYSROOT /usr/${WETGAS_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH ${WETGAS_CROSS_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# CTest, test discovery and the golden table's run go through qemu.
find_program(WETGAS_QEMU NAMES qemu-aarch64 qemu-aarch64-static)
if(WETGAS_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${WETGAS_QEMU} -L ${WETGAS_CROSS_SYSROOT})
endif()
