# Cross build for 64-bit Windows with Debian's mingw-w64 (posix threads), run under Wine:
#   cmake -S . -B build-mingw -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DZEPO_CORE_ONLY=ON
# tools/build-windows builds qtbase and zepo.exe with it too.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
# A Qt prefix given in CMAKE_PREFIX_PATH is searched as a root of its own.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
if(ZEPO_CORE_ONLY)
    # The core's programs carry the compiler's runtime, so that Wine needs no extra DLLs beside
    # them; zepo.exe shares the runtime DLLs with the Qt libraries it ships with.
    set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
    set(CMAKE_CROSSCOMPILING_EMULATOR wine)
endif()
