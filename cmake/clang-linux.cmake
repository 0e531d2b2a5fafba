# The Linux builds (library, tool, tests, benchmarks, sanitizers, fuzzers) use the clang that
# builds the Windows release, so what is measured and tested here is what users run. It links
# against the system's libstdc++, as Debian's Boost, tinyxml2, GoogleTest and Google Benchmark
# do.
set(CMAKE_C_COMPILER /usr/lib/llvm-22/bin/clang)
set(CMAKE_CXX_COMPILER /usr/lib/llvm-22/bin/clang++)
