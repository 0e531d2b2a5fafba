// The lex pass against the walk it replaced: random documents in every kind of code page,
// coloured through the built library and, on a copy, by Lexilla's own StyleContext walk with
// the same style map. The styles and the sequence of backgrounds must be identical.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <random>
#include <string>
#include <vector>

#include "rules/ComputeStyleMap.h"
#include "rules/RuleDocument.h"
#include "rules/TextTheRulesSee.h"
#include "tests/support/EditorFixture.h"
#include "tests/support/LexillaWalk.h"

namespace Velmoric {
namespace {

constexpr int kCodePages[] = {65001, 932, 936, 949, 950, 1361, 1252, 0};
constexpr int kCasesPerCodePage = 150;
constexpr char kUntouched = 'z';

// Light and dark styles: 300, -3 and 70000 get no background, 0 to 255 do.
std::string Rules() {
  return RuleDocument(Token("[a-f]", 300, -3) + Token("[g-m]", -3, 70000) +
                      Token("[n-z]", 70000, 300) + Token("[0-9]", 0, 0) + Token("[A-Z]+", 255, 1) +
                      Token("[\\x80-\\xBF]", 7, 8) +
                      Token("[\\xC0-\\xFF][\\x80-\\xBF]?", 200, 100) + Token("\\s", 42, 43));
}

// Text of ASCII, zero bytes and line ends, stray bytes from 0x80 up, UTF-8 sequences and
// double-byte pairs, mixed.
std::string RandomText(std::mt19937& random, size_t length) {
  const std::string ascii = "abcdefghijklmnopqrstuvwxyzABCXYZ0123456789 \t\n\r";
  std::string text;
  while (text.size() < length) {
    auto byte = [&](int low, int high) {
      return static_cast<char>(std::uniform_int_distribution<int>(low, high)(random));
    };
    switch (std::uniform_int_distribution<int>(0, 9)(random)) {
      case 0:
        text += '\0';
        break;
      case 1:
        text += byte(0x80, 0xFF);
        break;
      case 2:
        text += {byte(0xC2, 0xDF), byte(0x80, 0xBF)};
        break;
      case 3:
        text += {'\xE2', byte(0x80, 0xBF), byte(0x80, 0xBF)};
        break;
      case 4:
        text += {'\xF0', byte(0x90, 0xBF), byte(0x80, 0xBF), byte(0x80, 0xBF)};
        break;
      case 5:
        text += {byte(0x81, 0xFE), byte(0x40, 0xFE)};
        break;
      default:
        text += ascii[std::uniform_int_distribution<size_t>(0, ascii.size() - 1)(random)];
    }
  }
  return text;
}

class WalkDifferentialTest : public EditorFixture {};

TEST_F(WalkDifferentialTest, StylesAndBackgroundsEqualThoseOfLexillasWalk) {
  const std::string rules = Rules();
  WriteRules(rules);
  tinyxml2::XMLDocument parsed;
  ASSERT_EQ(parsed.Parse(rules.c_str()), tinyxml2::XML_SUCCESS);
  std::mt19937 random(20261221);
  for (const int codePage : kCodePages) {
    for (int i = 0; i < kCasesPerCodePage; ++i) {
      const size_t length = std::uniform_int_distribution<size_t>(0, 120)(random);
      const std::string text = RandomText(random, length);
      // The view shows the styled document itself, or a shorter, equal or longer text.
      const int viewKind = std::uniform_int_distribution<int>(0, 3)(random);
      std::string viewText = text;
      if (viewKind == 1) viewText = text.substr(0, random() % (text.size() + 1));
      if (viewKind == 2) viewText = RandomText(random, text.size());
      if (viewKind == 3) viewText = text + RandomText(random, 1 + random() % 8);
      const bool dark = random() % 2 == 0;
      const Sci_PositionU start = random() % (text.size() + 1);
      const Sci_Position rangeLength =
          static_cast<Sci_Position>(random() % (text.size() - start + 1));
      const int initStyle = static_cast<int>(random() % 256);
      SCOPED_TRACE("code page " + std::to_string(codePage) + ", case " + std::to_string(i) +
                   ", view kind " + std::to_string(viewKind) + ", text " +
                   testing::PrintToString(text) + ", view " + testing::PrintToString(viewText));

      EditorDocument& styled = NewDocument(text, codePage);
      styled.SetStyles(std::string(text.size(), kUntouched));
      EditorDocument* view = &styled;
      if (viewKind != 0) view = &NewDocument(viewText, codePage);
      editor_->Show(SubstituteEditor::kMainView, *view);
      editor_->settings.dark = dark;
      log_.Clear();
      editor_->StyleDocument(styled.Access(), start, rangeLength, initStyle);
      std::vector<int32_t> backgrounds;
      for (const auto& [style, colour] : log_.Backgrounds("main")) {
        backgrounds.push_back(static_cast<int32_t>(style));
      }

      EditorDocument reference(text, codePage);
      reference.SetStyles(std::string(text.size(), kUntouched));
      const auto n = static_cast<int32_t>(viewText.size());
      const StyleMap map = ComputeStyleMap(FindRulesElement(parsed), dark, n,
                                           std::string(TextTheRulesSee(viewText)));
      const std::vector<int32_t> expected = LexillaWalk(reference.Access(), map, n, initStyle);
      EXPECT_EQ(styled.Styles(), reference.Styles());
      EXPECT_EQ(backgrounds, expected);
      if (HasFailure()) return;
    }
  }
}

}  // namespace
}  // namespace Velmoric
