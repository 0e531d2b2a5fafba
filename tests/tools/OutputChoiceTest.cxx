// The terminal format's colours under each --color choice, and whether the output is a terminal
// at all, from faked console answers.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "tools/velmoric/console/OutputChoice.h"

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

// Processed output and line wrapping, as Windows sets them.
constexpr uint32_t kProcessed = 0x0003;

TEST(OutputChoiceTest, EachAnswerOfTheConsoleAndEachChoiceGiveTheirColours) {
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

// A terminal gets no control character of a script raw, so a console is one whether or not it
// takes escape sequences (an old one that refuses them obeys a script's BEL and CR all the
// same), and asking changes nothing in it.
TEST(OutputChoiceTest, AConsoleInAnyModeIsATerminalAndAFileOrAPipeIsNot) {
  const struct {
    const char* what;
    std::optional<uint32_t> mode;
    bool acceptsMode;
    bool expected;
  } cases[] = {
      {"a file or a pipe", std::nullopt, true, false},
      {"a console that refuses escape sequences", kProcessed, false, true},
      {"a console that takes them, as a terminal does", kProcessed | kVirtualTerminalProcessing,
       true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeConsole console{c.mode, c.acceptsMode, true, {}};
    EXPECT_EQ(IsTerminal(console.Answers()), c.expected);
    EXPECT_EQ(console.mode, c.mode);
    EXPECT_TRUE(console.modesAskedFor.empty());
  }
}

}  // namespace
}  // namespace Velmoric
