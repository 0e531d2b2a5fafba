// The rule authors' guide, docs/rules.md: its examples are the example cases' own files, and
// the faster Function Calls rule it gives colours what the built-in one colours.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "rules/ComputeStyleMap.h"
#include "rules/DefaultRuleDocument.h"
#include "rules/RuleDocument.h"
#include "tests/support/ExampleCases.h"

namespace fs = std::filesystem;

namespace Velmoric {
namespace {

// Two separate checks share kSource, the root that the guide and the files it names are found
// under. The first walks the guide line by line and compares each marked block with the file its
// marker names. The second takes the Function Calls regex out of two rule documents, wraps each in
// a one-rule document with OneRule, and compares the style maps MapOf gives for the same texts.
// Wrapping them alone keeps the other rules of either document out of the comparison.
const fs::path kSource = VELMORIC_SOURCE_DIR;

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Every block after "<!-- from PATH -->" equals the file at PATH; every line of a block after
// "<!-- lines from PATH -->" is a line of it.
TEST(RuleGuideTest, ItsExamplesAreTheFilesTheTestsRun) {
  const std::vector<std::string> guide = LinesOf(ReadBytes(kSource / "docs" / "rules.md"));
  int examples = 0;
  for (size_t i = 0; i < guide.size(); ++i) {
    const std::string& line = guide[i];
    const bool whole = line.rfind("<!-- from ", 0) == 0;
    const bool some = line.rfind("<!-- lines from ", 0) == 0;
    if (!whole && !some) continue;
    // In "<!-- from a/b.xml -->" the word is found at 5, so the path starts at 10 and runs for 7
    // characters, up to " -->".
    const size_t start = line.find("from ") + 5;
    const std::string path = line.substr(start, line.rfind(" -->") - start);
    SCOPED_TRACE("docs/rules.md:" + std::to_string(i + 1) + ": " + path);
    ASSERT_TRUE(i + 1 < guide.size() && guide[i + 1].rfind("```", 0) == 0);
    std::string block;
    size_t j = i + 2;
    // LinesOf dropped the line ends, so each line gets its newline back. A fence followed by a
    // carriage return would not end the block.
    for (; j < guide.size() && guide[j] != "```"; ++j) block += guide[j] + "\n";
    ASSERT_LT(j, guide.size()) << "the block does not end";
    const std::string file = ReadBytes(kSource / path);
    if (whole) {
      EXPECT_EQ(block, file);
    } else {
      // Only membership is checked here: the block's lines may stand in another order than in the
      // file, or skip some.
      const std::vector<std::string> fileLines = LinesOf(file);
      for (const std::string& blockLine : LinesOf(block)) {
        EXPECT_NE(std::find(fileLines.begin(), fileLines.end(), blockLine), fileLines.end())
            << blockLine;
      }
    }
    ++examples;
  }
  // A change in how the markers are written would leave nothing to compare; this floor keeps such
  // a run from passing.
  EXPECT_GE(examples, 6);
}

// A rule document holding one NORMAL rule.
std::string OneRule(const std::string& regex) {
  tinyxml2::XMLDocument document;
  tinyxml2::XMLElement* root = document.NewElement("NotepadPlus");
  document.InsertEndChild(root);
  tinyxml2::XMLElement* rules = root->InsertNewChildElement("Velmoric");
  tinyxml2::XMLElement* token = rules->InsertNewChildElement("Token");
  token->SetAttribute("name", "r");
  token->SetAttribute("type", "NORMAL");
  // The printer escapes characters such as < and &, so the regex comes back unchanged when MapOf
  // parses the document.
  token->SetAttribute("regex", regex.c_str());
  token->SetAttribute("lightStyle", 1);
  tinyxml2::XMLPrinter printer;
  document.Print(&printer);
  return printer.CStr();
}

std::string FunctionCallsRegex(const std::string& document) {
  tinyxml2::XMLDocument parsed;
  EXPECT_EQ(parsed.Parse(document.data(), document.size()), tinyxml2::XML_SUCCESS);
  for (const TokenRule& rule : ReadRuleTable(FindRulesElement(parsed), false)) {
    if (rule.name == "Function Calls") return rule.regex;
  }
  ADD_FAILURE() << "no Function Calls rule";
  return {};
}

std::vector<int32_t> MapOf(const std::string& ruleDocument, const std::string& text) {
  tinyxml2::XMLDocument parsed;
  EXPECT_EQ(parsed.Parse(ruleDocument.c_str()), tinyxml2::XML_SUCCESS);
  const StyleMap map =
      ComputeStyleMap(FindRulesElement(parsed), false, static_cast<int32_t>(text.size()), text);
  return std::vector<int32_t>(map.data(), map.data() + map.size());
}

TEST(RuleGuideTest, TheFasterFunctionCallsRuleColoursWhatTheBuiltInOneColours) {
  const std::string builtIn = OneRule(FunctionCallsRegex(std::string(defaultRuleDocument)));
  const std::string faster = OneRule(FunctionCallsRegex(
      ReadBytes(kSource / "tests" / "examples" / "rule-guide-calls" / "Velmoric.xml")));
  // In "9abc(" there is no word boundary between 9 and a, and the one before 9 is followed by a
  // digit, so this pattern matches nothing there.
  const std::string boundary = OneRule("\\b([a-zA-Z_]\\w*)\\(");
  // The shortcut the guide warns of is not the same rule.
  EXPECT_NE(MapOf(boundary, "9abc("), MapOf(builtIn, "9abc("));

  // The bracket stands three times, which makes it 3 picks in 20 and calls frequent. The high
  // bytes are drawn singly, so broken UTF-8 sequences come up too.
  const std::string alphabet = "abcXYZ_0189((( .\xC3\xA9\x80\xFF";
  // The fixed seed repeats the same texts on each run with one standard library.
  std::mt19937 random(1221);
  for (int i = 0; i < 3000; ++i) {
    std::string text(std::uniform_int_distribution<size_t>(0, 60)(random), ' ');
    for (char& c : text) c = alphabet[random() % alphabet.size()];
    ASSERT_EQ(MapOf(faster, text), MapOf(builtIn, text)) << testing::PrintToString(text);
  }
}

}  // namespace
}  // namespace Velmoric
