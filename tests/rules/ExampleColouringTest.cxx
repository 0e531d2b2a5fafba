// The worked examples of the default rules, coloured by the rules alone: each byte takes the
// style of its map entry. (The plug-in's own cases, multi-byte text among them, run end to end.)
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include "rules/ComputeStyleMap.h"
#include "rules/DefaultRuleDocument.h"
#include "rules/RuleDocument.h"
#include "rules/TextTheRulesSee.h"
#include "styled/StyledText.h"
#include "tests/support/ExampleCases.h"

namespace Velmoric {
namespace {

TEST(ExampleColouringTest, RulesGiveTheExpectedStyles) {
  const std::vector<ExampleCase> cases = FindExampleCases(VELMORIC_EXAMPLES_DIR "/default-rules");
  ASSERT_FALSE(cases.empty());
  for (const ExampleCase& example : cases) {
    SCOPED_TRACE(example.Name());
    const std::string rulesText =
        example.rules.empty() ? std::string(defaultRuleDocument) : ReadBytes(example.rules);
    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.Parse(rulesText.data(), rulesText.size()), tinyxml2::XML_SUCCESS);
    const tinyxml2::XMLElement* rules = FindRulesElement(document);

    const std::string script = ReadBytes(example.script);
    const std::string text(TextTheRulesSee(script));
    const StyleMap map =
        ComputeStyleMap(rules, example.dark, static_cast<int32_t>(script.size()), text);
    const std::vector<int32_t> styles(map.data() + 1, map.data() + map.size());
    EXPECT_TRUE(MatchesExpected(example, RenderStyled(script, styles)));
  }
}

}  // namespace
}  // namespace Velmoric
