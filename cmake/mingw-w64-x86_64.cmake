# SPDX-License-Identifier: GPL-3.0-or-later
# CMake toolchain for 64-bit Windows with Debian's MinGW-w64 cross compilers (the POSIX thread model,
# which std::thread and Qt need). Used for Sinuflex and for the libraries cross-built for it
# (scripts/windows-toolchain.sh).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(SINUFLEX_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${SINUFLEX_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SINUFLEX_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${SINUFLEX_MINGW_TRIPLET}-windres)

# Libraries, headers and packages come from the MinGW sysroot and the prefixes given in
# CMAKE_FIND_ROOT_PATH only, so that no zlib, libpng or zstd of the build machine leaks in; programs
# (moc, rcc and the other host tools) come from the build machine.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${SINUFLEX_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
