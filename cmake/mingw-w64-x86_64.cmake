# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 GCC. The -posix
# variant of the compiler is used: its C++ runtime has std::thread and
# std::mutex (the win32 thread model of this GCC has neither); winpthreads
# is linked statically with the rest of the runtime (windows/windows.cmake).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(WETGAS_MINGW_TRIPLE x86_64-w64-mingw32)
find_program(CMAKE_C_COMPILER NAMES ${WETGAS_MINGW_TRIPLE}-gcc-posix REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${WETGAS_MINGW_TRIPLE}-g++-posix REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${WETGAS_MINGW_TRIPLE}-windres)
find_program(WETGAS_DLLTOOL NAMES ${WETGAS_MINGW_TRIPLE}-dlltool)

set(CMAKE_FIND_ROOT_PATH /usr/${WETGAS_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test programs run under Wine: CTest and test discovery go through it.
find_program(WETGAS_WINE NAMES wine64 wine PATHS /usr/lib/wine)
if(WETGAS_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${WETGAS_WINE})
endif()
