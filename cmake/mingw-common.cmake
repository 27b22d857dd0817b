# Shared part of the MinGW-w64 toolchain files; MINGW_TRIPLE and MINGW_THREADS are set by
# the includer.
#
# MINGW_THREADS picks Debian's compiler of one thread model. What ships is built with
# "win32": the "posix" model links libwinpthread, whose imports (GetTickCount64,
# TryEnterCriticalSection, ...) the Windows we ship for lack, and the loader refuses such a
# program before it runs. The tests and their tools use "posix": GoogleTest needs
# std::mutex, which GCC 12's win32 model lacks.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${MINGW_TRIPLE}-gcc-${MINGW_THREADS})
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLE}-g++-${MINGW_THREADS})
set(CMAKE_RC_COMPILER ${MINGW_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# The DLL and the programs may depend on Windows system DLLs only.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")
