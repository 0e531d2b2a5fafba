// Expected colourings kept as data: scripts beside their expected .styled texts.
#ifndef VELMORIC_TESTS_EXAMPLECASES_H
#define VELMORIC_TESTS_EXAMPLECASES_H

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Velmoric {

// One script coloured in one theme. A case directory holds scripts (*.velmoric), an optional
// Velmoric.xml that replaces the built-in rule document for them, and for each script and
// theme SCRIPT.light.styled or SCRIPT.dark.styled.
struct ExampleCase {
  std::filesystem::path script;
  std::filesystem::path rules;     // empty: the built-in rule document
  std::filesystem::path expected;  // the .styled file
  bool dark = false;
  // The document's code page: N for the scripts of a directory named code-page-N, else UTF-8.
  int codePage = 65001;

  std::string Name() const;  // "directory/script (light)"
};

// Every case under root, sorted by path.
std::vector<ExampleCase> FindExampleCases(const std::filesystem::path& root);
// Every case under each root, root by root; fails the current test for a root without any.
std::vector<ExampleCase> FindExampleCases(const std::vector<std::filesystem::path>& roots);

// The file's bytes; fails the current test when it cannot be read.
std::string ReadBytes(const std::filesystem::path& path);

// Compares actual with the expected .styled text. On a mismatch writes actual beside it as
// .styled.new and fails with "path:line:" of the first differing line.
testing::AssertionResult MatchesExpected(const ExampleCase& example, const std::string& actual);

}  // namespace Velmoric

#endif
