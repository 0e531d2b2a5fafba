# Cross-compiles the Windows ARM64 build with clang.
set(CMAKE_SYSTEM_PROCESSOR ARM64)
set(triple aarch64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/clang-windows.cmake)
