# The Linux builds (library, tool, tests, benchmarks, sanitizers, fuzzers) use the clang that
# builds the Windows release, so what is measured and tested here is what users run. It links
# against the system's libstdc++, as Debian's Boost, tinyxml2, GoogleTest and Google Benchmark
# do.
set(CMAKE_C_COMPILER /usr/lib/llvm-22/bin/clang)
set(CMAKE_CXX_COMPILER /usr/lib/llvm-22/bin/clang++)
# Debian 12's valgrind (3.19), which counts the benchmarks' instructions, reads DWARF 4 and
# gives up on the DWARF 5 forms that clang 22 writes by default.
set(CMAKE_C_FLAGS_INIT -gdwarf-4)
set(CMAKE_CXX_FLAGS_INIT -gdwarf-4)
