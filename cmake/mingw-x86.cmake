# The 32-bit Adwarden.dll and hwguard.exe as they ship. Built and linked only: this
# kernel cannot run 32-bit code.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(MINGW_TRIPLE i686-w64-mingw32)
set(MINGW_THREADS win32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
