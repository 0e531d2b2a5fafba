// Rule files and documents that a user may have, run end to end: what the user sees is either
// the styles the rules give or, when the rule file cannot be read, the styles the document had.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "plugin/HostMessages.h"
#include "rules/DefaultRuleDocument.h"
#include "tests/support/EditorFixture.h"

namespace fs = std::filesystem;

namespace Velmoric {
namespace {

using namespace std::string_literals;

constexpr char kKept = 'z';  // the style the document had before the pass

class HostileInputTest : public EditorFixture {
 protected:
  // Shows text with its styles preset to 'z', activates it, and returns its styles.
  std::string Colour(const std::string& text, int codePage = 65001) {
    EditorDocument& document = NewDocument(text, codePage);
    document.SetStyles(std::string(text.size(), kKept));
    editor_->Show(SubstituteEditor::kMainView, document);
    editor_->Notify(NPPN_BUFFERACTIVATED);
    return document.Styles();
  }
};

std::string Repeat(const std::string& part, size_t times) {
  std::string text;
  text.reserve(part.size() * times);
  for (size_t i = 0; i < times; ++i) text += part;
  return text;
}

struct RuleFileCase {
  const char* what;
  std::function<void(const fs::path&)> write;  // puts the rule file in place
  std::string text;
  std::string styles;  // what the document holds afterwards
};

TEST_F(HostileInputTest, RuleFiles) {
  const std::string good = RuleDocument(Token("a", 5, 6));
  auto bytes = [](std::string content) {
    return [content](const fs::path& file) { WriteBytes(file, content); };
  };
  std::string utf16 = "\xFF\xFE";
  for (const char c : good) utf16 += std::string{c, '\0'};
  std::string deep;
  for (int i = 0; i < 600; ++i) deep += "<e>";
  for (int i = 0; i < 600; ++i) deep += "</e>";
  std::string manyRules;
  for (int i = 1; i <= 10000; ++i) manyRules += Token("a", i % 200 + 1, 0);
  const std::string hugeName(10 << 20, 'n');

  const RuleFileCase cases[] = {
      {"a directory in its place", [](const fs::path& file) { fs::create_directory(file); }, "ab",
       "zz"},
      {"empty", bytes(""), "ab", "zz"},
      {"binary", bytes(std::string("\0\x01\x80\xFF<\x90", 6) + Repeat("\xC3\x28", 50)), "ab", "zz"},
      {"UTF-16 with its byte order mark", bytes(utf16), "ab", "zz"},
      {"UTF-8 with a byte order mark", bytes("\xEF\xBB\xBF" + good), "ab", "\5\0"s},
      {"truncated inside an element", bytes(good.substr(0, good.find("regex") + 3)), "ab", "zz"},
      {"nested 600 elements deep",
       bytes("<NotepadPlus><Velmoric>" + deep + "</Velmoric></NotepadPlus>"), "ab", "zz"},
      {"10,000 rules: the last one wins", bytes(RuleDocument(manyRules)), "ab",
       std::string(1, char(10000 % 200 + 1)) + "\0"s},
      {"a 10 MB attribute",
       bytes(RuleDocument("<Token name=\"" + hugeName +
                          "\" type=\"NORMAL\" regex=\"b\" lightStyle=\"7\" darkStyle=\"8\" />")),
       "ab", "\0\7"s},
      {"style numbers at the 32-bit limits: their low 8 bits reach the document",
       bytes(RuleDocument(Token("a", 2147483647, 0) + Token("b", -2147483647 - 1, 0) +
                          "<Token name=\"c\" type=\"NORMAL\" regex=\"c\" lightStyle=\"0xFFFFFFFF\" "
                          "darkStyle=\"0\" />")),
       "abc", "\xFF\0\xFF"s},
      {"refused patterns colour nothing, the others apply",
       bytes(RuleDocument(Token("(", 1, 1) + Token("a", 5, 5) + Token("[b-", 2, 2) +
                          Token("*", 3, 3) + Token("\\", 4, 4) + Token("b", 7, 7))),
       "ab", "\5\7"s},
  };
  for (const RuleFileCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::error_code ignored;
    fs::remove_all(ruleFile(), ignored);
    c.write(ruleFile());
    EXPECT_EQ(Colour(c.text), c.styles);
  }
}

TEST_F(HostileInputTest, StyleNumbersOutsideTheEditorsRangeGetNoBackground) {
  // Scintilla takes the word parameter of SCI_STYLESETBACK as an index into its style table:
  // only 0 to 255 may reach it. The document receives the low 8 bits of every number.
  constexpr int kMin = -2147483647 - 1;
  WriteRules(RuleDocument(Token("g", 255, 7) + Token("a", -1, 2147483647) + Token("b", -2, kMin) +
                          Token("c", 300, -1) + Token("d", 65536, -2) +
                          Token("e", 2147483647, 300) + Token("f", kMin, 65536) +
                          Token("h", 7, 255)));
  struct Theme {
    bool dark;
    std::string styles;
    std::vector<std::string> messages;  // to the main view
  };
  const Theme themes[] = {
      {false,
       "\xFF\xFF\xFE\x2C\0\xFF\0\x07"s,
       {"main SCI_COLOURISE 0 -1", "main SCI_GETLENGTH", "main SCI_GETTEXT 9",
        "main SCI_STYLESETBACK 0 16777215", "main SCI_STYLESETBACK 255 16777215",
        "main SCI_STYLESETBACK 7 16777215"}},
      {true,
       "\x07\xFF\0\xFF\xFE\x2C\0\xFF"s,
       {"main SCI_COLOURISE 0 -1", "main SCI_GETLENGTH", "main SCI_GETTEXT 9",
        "main SCI_STYLESETBACK 0 16777215", "main SCI_STYLESETBACK 7 16777215",
        "main SCI_STYLESETBACK 255 16777215"}},
  };
  for (const Theme& theme : themes) {
    SCOPED_TRACE(theme.dark ? "dark" : "light");
    editor_->settings.dark = theme.dark;
    log_.Clear();
    EXPECT_EQ(Colour("gabcdefh"), theme.styles);
    std::vector<std::string> toTheView;
    for (const std::string& line : log_.Summary())
      if (line.rfind("main ", 0) == 0) toTheView.push_back(line);
    EXPECT_EQ(toTheView, theme.messages);
  }
}

TEST_F(HostileInputTest, ARunawayPatternStopsAtTheLibrarysLimitAndLaterRulesApply) {
  // Nested quantifiers over a long run of x's that no y ends: the regex library gives up with
  // its complexity error. The 'a' before the run keeps the style the rule gave it, the rule
  // colours nothing after that point, and the rule after it still applies.
  WriteRules(RuleDocument(Token("a|(?:x+x+)+y", 5, 5) + Token(" ", 9, 9)));
  const std::string text = "a " + std::string(10000, 'x') + " a";
  const std::string styles = Colour(text);
  EXPECT_EQ(styles[0], '\5');
  EXPECT_EQ(styles[1], '\x9');
  EXPECT_EQ(styles[2], '\0');
  EXPECT_EQ(styles[text.size() - 2], '\x9');
  EXPECT_EQ(styles[text.size() - 1], '\0');  // past the point where the rule stopped
}

TEST_F(HostileInputTest, SlowButLegalPatternsStillColour) {
  WriteRules(RuleDocument(Token("(?:a|b)*c", 5, 5) + Token("/\\*[\\s\\S]*?\\*/", 7, 7)));
  const std::string text = Repeat("ab", 5000) + "c /*" + std::string(100000, ' ') + "*/";
  const std::string styles = Colour(text);
  EXPECT_EQ(styles.substr(0, 10001), std::string(10001, '\5'));
  EXPECT_EQ(styles.substr(10002), std::string(text.size() - 10002, '\7'));
}

TEST_F(HostileInputTest, ARuleFileReplacedOrDeletedBetweenTwoPasses) {
  WriteRules(RuleDocument(Token("a", 5, 5)));
  EditorDocument& document = NewDocument("ab");
  editor_->Show(SubstituteEditor::kMainView, document);
  editor_->Notify(NPPN_BUFFERACTIVATED);
  EXPECT_EQ(document.Styles(), "\5\0"s);
  WriteRules(RuleDocument(Token("b", 7, 7)));  // replaced: the next pass follows it
  editor_->Notify(NPPN_BUFFERACTIVATED);
  EXPECT_EQ(document.Styles(), "\0\7"s);
  fs::remove(ruleFile());  // deleted: the styles stay
  editor_->Notify(NPPN_BUFFERACTIVATED);
  EXPECT_EQ(document.Styles(), "\0\7"s);
}

struct DocumentCase {
  const char* what;
  std::string text;
  int codePage;
  std::string styles;
};

TEST_F(HostileInputTest, Documents) {
  WriteRules(RuleDocument(Token("a", 5, 5) + Token("\\x82", 8, 8)));
  const DocumentCase cases[] = {
      {"zero bytes end the text that the rules see", "a\0a\0"s, 65001, "\5\0\0\0"s},
      {"invalid UTF-8: each bad byte is a character",
       "\xFF"
       "a\xC3\x28"
       "a\xE2\x82",
       65001, "\0\5\0\0\5\0\x8"s},
      {"a double-byte lead byte as the last byte", "a\x82", 932, "\5\x8"s},
      {"a lead byte and its trail byte take the trail byte's style", "\x82\x61", 932, "\5\5"s},
  };
  for (const DocumentCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Colour(c.text, c.codePage), c.styles);
  }
}

TEST_F(HostileInputTest, LinesOfAMegabyte) {
  WriteRules(std::string(defaultRuleDocument));
  const std::string line = Repeat("x = y + 12; ", (1 << 20) / 12) + "// end\n";
  const std::string styles = Colour(line);
  ASSERT_EQ(styles.size(), line.size());
  EXPECT_EQ(styles.find(kKept), std::string::npos);  // every byte styled
  EXPECT_EQ(styles.substr(0, 8), "\1\0\0\0\1\0\0\0"s);
  EXPECT_EQ(styles.substr(styles.size() - 7), "\x19\x19\x19\x19\x19\x19\0"s);
}

}  // namespace
}  // namespace Velmoric
