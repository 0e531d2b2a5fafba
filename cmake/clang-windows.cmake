# What the three Windows toolchains share: clang 22 and lld, with the mingw-w64 C runtime and the
# static libc++ that scripts/setup-clang-windows.sh builds into VELMORIC_WINDOWS_TOOLCHAIN, for
# the processor and triple that the including toolchain file sets. The folder's TRIPLE.cfg
# names the target, its sysroot and the runtimes, so every compile and link says the same.
set(CMAKE_SYSTEM_NAME Windows)

set(VELMORIC_WINDOWS_TOOLCHAIN "" CACHE PATH
  "The toolchain folder that scripts/setup-clang-windows.sh prints")
# CMake reads this file again for each of its trial compiles, in a project of their own.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VELMORIC_WINDOWS_TOOLCHAIN)
set(config ${VELMORIC_WINDOWS_TOOLCHAIN}/${triple}.cfg)
if(NOT EXISTS "${config}")
  message(FATAL_ERROR "VELMORIC_WINDOWS_TOOLCHAIN must name the folder that "
    "scripts/setup-clang-windows.sh prints; it holds no ${triple}.cfg")
endif()
set(sysroot ${VELMORIC_WINDOWS_TOOLCHAIN}/${triple})

set(llvm_bin /usr/lib/llvm-22/bin)
set(CMAKE_C_COMPILER ${llvm_bin}/clang)
set(CMAKE_CXX_COMPILER ${llvm_bin}/clang++)
set(CMAKE_RC_COMPILER ${llvm_bin}/llvm-windres)
set(CMAKE_AR ${llvm_bin}/llvm-ar)
set(CMAKE_RANLIB ${llvm_bin}/llvm-ranlib)
set(CMAKE_OBJCOPY ${llvm_bin}/llvm-objcopy)
set(CMAKE_STRIP ${llvm_bin}/llvm-strip)

set(flags "--config=${config}")
if(CMAKE_SYSTEM_PROCESSOR STREQUAL X86)
  # clang's i686 is a Pentium Pro, without SSE2; the 32-bit Notepad++ needs SSE2 itself, so
  # every machine that runs the plug-in has it.
  string(APPEND flags " -msse2 -mfpmath=sse")
endif()
set(CMAKE_C_FLAGS_INIT "${flags}")
set(CMAKE_CXX_FLAGS_INIT "${flags}")
# windres runs the C preprocessor over the resource script: the target's headers, not glibc's.
set(CMAKE_RC_FLAGS_INIT "--target=${triple} -I${sysroot}/include")

# Only the toolchain's sysroot: /usr/include would bring glibc's headers in.
set(CMAKE_FIND_ROOT_PATH ${sysroot})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
