# Cross-compiles for 64-bit Windows with Debian's MinGW-w64
# (g++-mingw-w64-x86-64-posix). The posix thread model: the win32 one has
# no std::thread, which the tests and SQLite's second connections use.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZOREDIT_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZOREDIT_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZOREDIT_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${ZOREDIT_MINGW_TRIPLET}-windres)
set(CMAKE_AR ${ZOREDIT_MINGW_TRIPLET}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${ZOREDIT_MINGW_TRIPLET}-ranlib CACHE FILEPATH "")

# Headers and libraries only from the cross tree and the prefixes given
# (ZOREDIT_WINDOWS_DEPS: the SQLite, googletest and toml++ made for it), never
# the build machine's own; programs from the build machine.
# scripts/windows_build.sh makes those in build-windows-deps/.
set(ZOREDIT_WINDOWS_DEPS ${CMAKE_CURRENT_LIST_DIR}/../build-windows-deps/prefix
  CACHE PATH "SQLite, googletest and toml++ made for Windows")
set(CMAKE_FIND_ROOT_PATH /usr/${ZOREDIT_MINGW_TRIPLET} ${ZOREDIT_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The tests' discovery runs the test program, which only wine can.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
