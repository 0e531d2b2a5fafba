// The terminal format's colours under each --color choice, from faked console answers.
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

TEST(OutputChoiceTest, EachAnswerOfTheConsoleAndEachChoiceGiveTheirColours) {
  // Processed output and line wrapping, as Windows sets them.
  constexpr uint32_t kProcessed = 0x0003;
  constexpr uint32_t kAsked = kProcessed | kVirtualTerminalProcessing;
  constexpr auto automatic = ColourChoice::automatic;
  constexpr auto always = ColourChoice::always;
  constexpr auto never = ColourChoice::never;
  const struct {
    const char* what;
    std::optional<uint32_t> mode;
    bool acceptsMode;
    bool keepsMode;
    ColourChoice choice;
    bool noColour;
    bool expected;
    std::vector<uint32_t> modesAskedFor;
  } cases[] = {
      {"a file or a pipe", std::nullopt, true, true, automatic, false, false, {}},
      {"a file or a pipe, always", std::nullopt, true, true, always, false, true, {}},
      {"always overrides NO_COLOR", std::nullopt, true, true, always, true, true, {}},
      {"a console that takes escape sequences once asked",
       kProcessed,
       true,
       true,
       automatic,
       false,
       true,
       {kAsked}},
      {"a console that already takes them, as a terminal does",
       kAsked,
       true,
       true,
       automatic,
       false,
       true,
       {}},
      {"a console that refuses them", kProcessed, false, true, automatic, false, false, {kAsked}},
      {"a console that accepts them but does not keep them",
       kProcessed,
       true,
       false,
       automatic,
       false,
       false,
       {kAsked}},
      {"NO_COLOR leaves the console as it is", kProcessed, true, true, automatic, true, false, {}},
      {"never leaves the console as it is", kProcessed, true, true, never, false, false, {}},
      {"never, into a terminal", kAsked, true, true, never, false, false, {}},
      {"always turns them on, NO_COLOR or not",
       kProcessed,
       true,
       true,
       always,
       true,
       true,
       {kAsked}},
      {"always, where they show as text", kProcessed, false, true, always, false, true, {kAsked}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeConsole console{c.mode, c.acceptsMode, c.keepsMode, {}};
    EXPECT_EQ(ChooseColours(console.Answers(), c.choice, c.noColour), c.expected);
    EXPECT_EQ(console.modesAskedFor, c.modesAskedFor);
  }
}

}  // namespace
}  // namespace Velmoric
