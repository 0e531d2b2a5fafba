// Finding and checking the example cases.
#include "tests/support/ExampleCases.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "rules/RuleDocument.h"

namespace fs = std::filesystem;

namespace Velmoric {

namespace {

constexpr const char* kScriptExtension = ".velmoric";

size_t LineOfFirstDifference(const std::string& a, const std::string& b) {
  const auto [ai, bi] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  (void)bi;
  return 1 + static_cast<size_t>(std::count(a.begin(), ai, '\n'));
}

}  // namespace

std::string ExampleCase::Name() const {
  return script.parent_path().filename().string() + "/" + script.filename().string() +
         (dark ? " (dark)" : " (light)");
}

namespace {

int CodePageOf(const fs::path& directory) {
  const std::string name = directory.filename().string();
  const std::string prefix = "code-page-";
  if (name.compare(0, prefix.size(), prefix) != 0) return 65001;
  // A directory code-page-932 gives 932. std::stoi throws when no number follows the prefix, which
  // ends the whole collection.
  return std::stoi(name.substr(prefix.size()));
}

}  // namespace

std::vector<ExampleCase> FindExampleCases(const fs::path& root) {
  std::vector<ExampleCase> cases;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    // extension() is the last suffix only, so a.velmoric.light.styled counts as .styled and is not
    // taken for a script.
    if (!entry.is_regular_file() || entry.path().extension() != kScriptExtension) continue;
    const fs::path rules = entry.path().parent_path() / kRuleFileName;
    for (const bool dark : {false, true}) {
      fs::path expected = entry.path();
      // += appends to the file name, where /= would start a new path component: a.velmoric becomes
      // a.velmoric.light.styled.
      expected += dark ? ".dark.styled" : ".light.styled";
      if (!fs::exists(expected)) continue;
      cases.push_back({entry.path(), fs::exists(rules) ? rules : fs::path(), expected, dark,
                       CodePageOf(entry.path().parent_path())});
    }
  }
  // Directory iteration has no fixed order. Sorting by the expected path also puts a script's dark
  // case before its light one.
  std::sort(cases.begin(), cases.end(),
            [](const ExampleCase& a, const ExampleCase& b) { return a.expected < b.expected; });
  return cases;
}

std::vector<ExampleCase> FindExampleCases(const std::vector<fs::path>& roots) {
  std::vector<ExampleCase> cases;
  for (const fs::path& root : roots) {
    const std::vector<ExampleCase> found = FindExampleCases(root);
    // A failure here does not stop the loop: the cases of the remaining roots are still collected.
    EXPECT_FALSE(found.empty()) << root << ": no example case";
    cases.insert(cases.end(), found.begin(), found.end());
  }
  return cases;
}

std::string ReadBytes(const fs::path& path) {
  // Binary mode keeps carriage returns, which a text-mode read on Windows would drop before the
  // comparison.
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.good()) << path << ": cannot be read";
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

testing::AssertionResult MatchesExpected(const ExampleCase& example, const std::string& actual) {
  const std::string expected = ReadBytes(example.expected);
  fs::path fresh = example.expected;
  fresh += ".new";
  if (actual == expected) {
    // Clears what an earlier mismatch left; removing a file that does not exist is no error.
    fs::remove(fresh);
    return testing::AssertionSuccess();
  }
  std::ofstream(fresh, std::ios::binary) << actual;
  return testing::AssertionFailure()
         << example.expected.string() << ":" << LineOfFirstDifference(expected, actual)
         << ": styles differ; got " << fresh.string() << "\nexpected:\n"
         << expected << "\nactual:\n"
         << actual;
}

}  // namespace Velmoric
