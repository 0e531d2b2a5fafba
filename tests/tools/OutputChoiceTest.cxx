// The choice between a pipe, a plain console and a coloured one, from faked console answers.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "tools/velmoric/OutputChoice.h"

namespace Velmoric {
namespace {

// A console as it answers: no mode at all for a file or a pipe; one that may refuse a new mode
// or accept it without keeping it.
struct FakeConsole {
  std::optional<uint32_t> mode;
  bool acceptsMode = true;
  bool keepsMode = true;
  std::vector<uint32_t> modesAskedFor;

  ConsoleAnswers Answers() {
    return {[this](uint32_t& out) {
              if (!mode) return false;
              out = *mode;
              return true;
            },
            [this](uint32_t asked) {
              modesAskedFor.push_back(asked);
              if (!acceptsMode) return false;
              if (keepsMode) mode = asked;
              return true;
            }};
  }
};

TEST(OutputChoiceTest, EachAnswerOfTheConsoleGivesItsOutput) {
  // Processed output and line wrapping, as Windows sets them.
  constexpr uint32_t kProcessed = 0x0003;
  const struct {
    const char* what;
    std::optional<uint32_t> mode;
    bool acceptsMode;
    bool keepsMode;
    bool noColour;
    OutputKind expected;
    std::vector<uint32_t> modesAskedFor;
  } cases[] = {
      {"a file or a pipe", std::nullopt, true, true, false, OutputKind::bytes, {}},
      {"a file or a pipe with NO_COLOR", std::nullopt, true, true, true, OutputKind::bytes, {}},
      {"a console that takes escape sequences once asked",
       kProcessed,
       true,
       true,
       false,
       OutputKind::colouredConsole,
       {kProcessed | kVirtualTerminalProcessing}},
      {"a console that already takes them",
       kProcessed | kVirtualTerminalProcessing,
       true,
       true,
       false,
       OutputKind::colouredConsole,
       {}},
      {"a console that refuses them",
       kProcessed,
       false,
       true,
       false,
       OutputKind::plainConsole,
       {kProcessed | kVirtualTerminalProcessing}},
      {"a console that accepts them but does not keep them",
       kProcessed,
       true,
       false,
       false,
       OutputKind::plainConsole,
       {kProcessed | kVirtualTerminalProcessing}},
      {"NO_COLOR leaves the console as it is",
       kProcessed,
       true,
       true,
       true,
       OutputKind::plainConsole,
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeConsole console{c.mode, c.acceptsMode, c.keepsMode, {}};
    EXPECT_EQ(ChooseOutput(console.Answers(), c.noColour), c.expected);
    EXPECT_EQ(console.modesAskedFor, c.modesAskedFor);
  }
}

}  // namespace
}  // namespace Velmoric
