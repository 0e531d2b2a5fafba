# Cross-compiles the Windows x86 build with clang.
set(CMAKE_SYSTEM_PROCESSOR X86)
set(triple i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/clang-windows.cmake)
