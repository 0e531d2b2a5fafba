// Private temporary directories.
#include "host/TempDirectory.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <stdexcept>
#include <string>

#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace Velmoric {

namespace {

// Makes directories under the system's temporary path that last as long as their TempDirectory
// object, and writes files byte for byte. Names join a process number, a clock reading and a
// counter, which tells apart two names made within one clock tick.
std::string UniqueName() {
  static std::atomic<unsigned> counter{0};
#if defined(_WIN32)
  const auto process = 0;
#else
  const auto process = getpid();
#endif
  return "velmoric-" + std::to_string(process) + "-" +
         std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "-" +
         std::to_string(counter++);
}

}  // namespace

TempDirectory::TempDirectory() : path_(fs::temp_directory_path() / UniqueName()) {
  // An existing directory gives false and throws as well. The destructor does not run then, so
  // that directory is not removed.
  if (!fs::create_directory(path_)) throw std::runtime_error("cannot create " + path_.string());
}

TempDirectory::~TempDirectory() {
  std::error_code ignored;
  // Gives the owner full access again, in case it was taken away, since remove_all must list and
  // change the directory. The error_code overloads report failures without throwing out of the
  // destructor.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  // A failed open shows here too, as the stream stays in its failed state.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace Velmoric
