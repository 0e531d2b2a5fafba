# Cross-compiles the Windows x86 build with Debian's MinGW-w64 (posix threads).
set(CMAKE_SYSTEM_PROCESSOR i686)
set(triple i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
# MinGW's i686 default is a Pentium Pro, without SSE2; the 32-bit Notepad++ needs SSE2 itself,
# so every machine that runs the plug-in has it.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
