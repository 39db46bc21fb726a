# Cross build for 64-bit Windows with Debian's mingw-w64 compilers (packages
# g++-mingw-w64-x86-64-posix and binutils-mingw-w64-x86-64). The -posix compilers are the
# ones whose C++ runtime has threads, as the C++ standard library needs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QVR_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QVR_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QVR_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${QVR_MINGW_TRIPLE}-windres)

# Headers, libraries and packages come from the Windows sysroot only, never from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${QVR_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Fully static: the programs need no DLL beyond those every Windows has (no C++ runtime, no
# thread library beside them).
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Where the build runs a Windows program itself (test discovery, for one), wine runs it.
find_program(QVR_WINE NAMES wine)
if(QVR_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QVR_WINE})
endif()
