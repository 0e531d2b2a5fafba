// The example cases coloured by the plug-in through the host, and edits of the rule file.
#include <gtest/gtest.h>

#include <filesystem>

#include "plugin/HostMessages.h"
#include "rules/DefaultRuleDocument.h"
#include "styled/StyledText.h"
#include "tests/support/EditorFixture.h"
#include "tests/support/ExampleCases.h"

namespace fs = std::filesystem;

namespace Velmoric {
namespace {

class ColouringTest : public EditorFixture {};

TEST_F(ColouringTest, ExampleCasesGetTheirExpectedStyles) {
  const std::vector<ExampleCase> cases = FindExampleCases(
      std::vector<std::filesystem::path>{VELMORIC_EXAMPLES_DIR, VELMORIC_SAMPLES_DIR});
  ASSERT_FALSE(cases.empty());
  for (const ExampleCase& example : cases) {
    SCOPED_TRACE(example.Name());
    WriteRules(example.rules.empty() ? std::string(defaultRuleDocument) : ReadBytes(example.rules));
    editor_->settings.dark = example.dark;
    editor_->settings.background = example.dark ? kDarkBackground : kLightBackground;
    const std::string script = ReadBytes(example.script);
    const EditorDocument& document = ShowAndActivate(script, example.codePage);
    EXPECT_TRUE(MatchesExpected(example, RenderStyled(script, StylesOf(document))));
    // The pass ignores the range and the initial style the editor gives it, as a lexer's
    // invariances are checked: a range in the middle styles the same from position 0.
    const auto size = static_cast<Sci_Position>(script.size());
    for (const int initStyle : {0, 1, 9, 255}) {
      SCOPED_TRACE("a range in the middle, initial style " + std::to_string(initStyle));
      EditorDocument& again = NewDocument(script, example.codePage);
      editor_->Show(SubstituteEditor::kMainView, again);
      editor_->StyleDocument(again.Access(), static_cast<Sci_PositionU>(size / 2), size / 4,
                             initStyle);
      EXPECT_EQ(again.Styles(), document.Styles());
    }
  }
}

TEST_F(ColouringTest, AnEditOfTheRuleFileTakesEffectAtTheNextPass) {
  WriteRules(RuleDocument(Token("a", 5, 6)));
  EditorDocument& document = ShowAndActivate("ab");
  EXPECT_EQ(StylesOf(document), (std::vector<int32_t>{5, 0}));

  WriteRules(RuleDocument(Token("b", 7, 8)));
  editor_->Notify(NPPN_BUFFERACTIVATED);
  EXPECT_EQ(StylesOf(document), (std::vector<int32_t>{0, 7}));

  editor_->settings.dark = true;  // the theme, too, is read at every pass
  editor_->Notify(NPPN_DARKMODECHANGED);
  EXPECT_EQ(StylesOf(document), (std::vector<int32_t>{0, 8}));
}

TEST_F(ColouringTest, ADeletedRuleFileLeavesTheStylesOfTheLastPass) {
  WriteRules(RuleDocument(Token("a", 5, 6)));
  EditorDocument& document = ShowAndActivate("ab");
  ASSERT_EQ(StylesOf(document), (std::vector<int32_t>{5, 0}));
  fs::remove(ruleFile());
  log_.Clear();
  editor_->Notify(NPPN_BUFFERACTIVATED);
  EXPECT_EQ(StylesOf(document), (std::vector<int32_t>{5, 0}));
  EXPECT_TRUE(log_.Backgrounds("main").empty());
  // The pass told the document to start styling, and nothing after the host's answers.
  const std::vector<std::string> summary = log_.Summary();
  ASSERT_FALSE(summary.empty());
  EXPECT_EQ(summary.back(), "npp NPPM_GETPLUGINSCONFIGDIR 32768");
}

}  // namespace
}  // namespace Velmoric
