# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (the posix thread model, which
# std::thread and std::mutex need). Without Qt, programs link the compiler runtime statically,
# so they run under wine without any DLL beside them. Against a shared Qt, which loads the
# runtime's DLLs itself, VERSANTO_SHARED_RUNTIME makes the programs take those DLLs too: one
# C++ runtime in the process. Against Qt this file is loaded by Qt's own toolchain file:
#   -DCMAKE_TOOLCHAIN_FILE=<qt>/lib/cmake/Qt6/qt.toolchain.cmake
#   -DQT_CHAINLOAD_TOOLCHAIN_FILE=<this file>
# (this file alone would hide the Qt prefix from find_package behind its find root).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VERSANTO_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VERSANTO_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VERSANTO_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${VERSANTO_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${VERSANTO_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

if(NOT VERSANTO_SHARED_RUNTIME)
    set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
endif()

# Test programs run under wine when CTest starts them.
find_program(VERSANTO_WINE wine)
if(VERSANTO_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${VERSANTO_WINE})
endif()
