// Writes a generated script to standard output, so that a program run as a process (the tool,
// another build of it) can be timed on the very bytes the benchmarks use:
//
//   velmoric_write_script SIZE [utf8|single-byte] > FILE
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/ScriptGenerator.h"

int main(int argc, char** argv) {
  using namespace Velmoric;
  const std::string encodingName = argc == 3 ? argv[2] : "utf8";
  char* end = nullptr;
  const unsigned long long size = argc >= 2 ? std::strtoull(argv[1], &end, 10) : 0;
  if (argc < 2 || argc > 3 || end == argv[1] || *end != '\0' ||
      (encodingName != "utf8" && encodingName != "single-byte")) {
    std::fprintf(stderr, "usage: velmoric_write_script SIZE [utf8|single-byte] > FILE\n");
    return 2;
  }
  const ScriptEncoding encoding =
      encodingName == "utf8" ? ScriptEncoding::utf8 : ScriptEncoding::singleByte;
  const std::string script = GenerateScript(static_cast<size_t>(size), encoding);
  const bool written = std::fwrite(script.data(), 1, script.size(), stdout) == script.size();
  if (std::fclose(stdout) != 0 || !written) {
    std::fprintf(stderr, "velmoric_write_script: cannot write the script\n");
    return 1;
  }
  return 0;
}
