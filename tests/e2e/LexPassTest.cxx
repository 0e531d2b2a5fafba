// The lex pass through the host: which text it reads, what it styles, which backgrounds it
// sets, and in which order it talks to the host and the document.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin/HostMessages.h"
#include "tests/support/EditorFixture.h"

namespace Velmoric {
namespace {

using namespace std::string_literals;
using Backgrounds = std::vector<std::pair<WPARAM, LPARAM>>;

// As a number this is 122, a style that no rule in these tests gives, so a 'z' left after a pass
// proves that the byte was never written.
constexpr char kUntouched = 'z';

class LexPassTest : public EditorFixture {
 protected:
  // A document that no view shows, its styles preset to 'z' so that untouched bytes show.
  EditorDocument& Unshown(const std::string& text, int codePage = 65001) {
    EditorDocument& document = NewDocument(text, codePage);
    // One preset style for each byte, not for each character: a three-byte UTF-8 character needs
    // three.
    document.SetStyles(std::string(text.size(), kUntouched));
    return document;
  }
  // Showing alone starts no pass: the styles stay at 'z' until the test sends a notification,
  // sends SCI_COLOURISE or calls StyleDocument.
  EditorDocument& Shown(int view, const std::string& text) {
    EditorDocument& document = Unshown(text);
    ShowRecorded(view, document);
    return document;
  }
  Backgrounds BackgroundsOf(int view) const {
    return log_.Backgrounds(view == SubstituteEditor::kMainView ? "main" : "second");
  }
  // The expected messages for these style numbers, in this order and with the default white
  // background. Comparing with it is strict, so a repeated, missing or swapped background fails
  // the test.
  static Backgrounds White(std::vector<intptr_t> styles) {
    Backgrounds expected;
    for (const intptr_t s : styles) expected.emplace_back(static_cast<WPARAM>(s), 0xFFFFFF);
    return expected;
  }
};

TEST_F(LexPassTest, NoCurrentViewEndsThePassBeforeStyling) {
  // The numbers after the pattern are the light and the dark style. These tests run in the light
  // theme and expect 5; a 6 would mean that the wrong one was taken.
  WriteRules(RuleDocument(Token("a", 5, 6)));
  Shown(SubstituteEditor::kMainView, "ab");
  EditorDocument& styled = Unshown("ab");
  editor_->settings.currentView = -1;
  log_.Clear();
  // Recorded logs the calls made on the document, which puts CodePage, Length and Version in the
  // summary below. Tests that only compare styles pass Access() instead.
  editor_->StyleDocument(Recorded(styled), 0, 2, 0);
  EXPECT_EQ(log_.Summary(), (std::vector<std::string>{"CodePage", "Length", "Version",
                                                      "npp NPPM_GETCURRENTSCINTILLA"}));
  EXPECT_EQ(styled.Styles(), "zz");
}

TEST_F(LexPassTest, AnyAnswerButZeroReadsAndSetsBackgroundsInTheSecondView) {
  WriteRules(RuleDocument(Token("a", 5, 6)));
  Shown(SubstituteEditor::kMainView, "bbbb");
  EditorDocument& second = Shown(SubstituteEditor::kSecondView, "abab");
  // The main view holds "bbbb", which no rule covers. If one of these answers led there, the
  // styles would be four zeros instead of 5 0 5 0.
  for (const int answer : {1, 2, 7}) {
    SCOPED_TRACE(answer);
    editor_->settings.currentView = answer;
    log_.Clear();
    second.SetStyles("zzzz");
    editor_->SendToView(SubstituteEditor::kSecondView, SCI_COLOURISE, 0, -1);
    // The s suffix keeps the zero bytes; without it the literal would end at the first one and
    // compare as "\5" alone.
    EXPECT_EQ(second.Styles(), "\5\0\5\0"s);
    EXPECT_TRUE(BackgroundsOf(0).empty());
    EXPECT_EQ(BackgroundsOf(1), White({0, 5}));
  }
}

TEST_F(LexPassTest, TextComesFromTheCurrentViewWhateverDocumentIsStyled) {
  WriteRules(RuleDocument(Token("a", 5, 6)));
  Shown(SubstituteEditor::kMainView, "ab");  // the text the rules see
  struct Case {
    const char* what;
    std::string styled;
    std::string expected;
  };
  // Entry 0 stands before the text and entry n belongs to byte n, counted from 1. For the view's
  // "ab", entry 1 holds 5 and entry 2 holds 0, so "xy" gets 5 and 0 although it contains no 'a'.
  const Case cases[] = {
      {"a longer document: the rest keeps its styles", "bbbbb", "\5\0zzz"s},
      {"a shorter document: styled whole, its last character from entry L", "b", "\5"},
      {"an equal document", "xy", "\5\0"s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorDocument& styled = Unshown(c.styled);
    editor_->StyleDocument(styled.Access(), 0, static_cast<Sci_Position>(c.styled.size()), 0);
    EXPECT_EQ(styled.Styles(), c.expected);
  }
}

TEST_F(LexPassTest, AnEmptyViewStylesNothingAndSetsNoBackground) {
  WriteRules(RuleDocument(Token("a", 5, 6)));
  Shown(SubstituteEditor::kMainView, "");
  EditorDocument& styled = Unshown("abc");
  editor_->StyleDocument(styled.Access(), 0, 3, 0);
  EXPECT_EQ(styled.Styles(), "zzz");
  // Not even style 0 gets its background here, whereas a text of one uncovered character does set
  // it.
  EXPECT_TRUE(BackgroundsOf(0).empty());
}

TEST_F(LexPassTest, ARangeInTheMiddleAndAnInitialStyleChangeNothing) {
  WriteRules(RuleDocument(Token("[a-z]+", 3, 4) + Token("b", 5, 6)));
  EditorDocument& whole = Shown(SubstituteEditor::kMainView, "abc abc abc");
  editor_->StyleDocument(whole.Access(), 0, 11, 0);
  const std::string expected = whole.Styles();
  for (const int initStyle : {0, 9, 255}) {
    whole.SetStyles(std::string(11, kUntouched));
    // Asks for bytes 5 to 7 only, yet all 11 must change from 'z' to the styles of the full pass,
    // whatever the initial style.
    editor_->StyleDocument(whole.Access(), 5, 3, initStyle);
    EXPECT_EQ(whole.Styles(), expected) << initStyle;
  }
}

TEST_F(LexPassTest, AThreeByteCharacterIsOneRunWithTheEntryOfItsLastByte) {
  // Each byte of the euro sign gets a rule of its own; only the last one counts.
  WriteRules(RuleDocument(Token("a", 1, 1) + Token("\\xE2", 7, 7) + Token("\\x82", 8, 8) +
                          Token("\\xAC", 9, 9)));
  // The literal is split before the 'b' because a hex escape takes every hex digit that follows:
  // "\xACb" would be read as one number.
  EditorDocument& document = Shown(SubstituteEditor::kMainView,
                                   "a\xE2\x82\xAC"
                                   "b");
  editor_->Notify(NPPN_BUFFERACTIVATED);
  EXPECT_EQ(document.Styles(), "\1\x9\x9\x9\0"s);
  // Entries 2 and 3 (styles 7 and 8) are never looked at.
  EXPECT_EQ(BackgroundsOf(0), White({0, 1, 9}));
}

// The backgrounds are listed by first visit, which can include a style that no byte of the
// document receives.
struct VisitedEntriesCase {
  const char* what;
  std::string viewText;
  std::string styledText;  // empty: the view's own document is styled
  std::string expectedStyles;
  std::vector<intptr_t> expectedBackgrounds;
};

TEST_F(LexPassTest, StylesAndBackgroundsComeFromTheEntriesTheWalkVisits) {
  WriteRules(
      RuleDocument(Token("a", 5, 6) + Token("b", 7, 8) + Token("c", 9, 10) + Token("de", 11, 12)));
  // In the last case the view's three bytes fill entries 1 to 3, but the euro sign in the styled
  // document ends at byte 4. It therefore gets 0, entries 2 and 3 are passed over, so 7 and 9 set
  // no background, and the final 'b' keeps its 'z'.
  const VisitedEntriesCase cases[] = {
      {"one character covered", "a", "", "\5", {0, 5}},
      {"one character uncovered", "x", "", "\0"s, {0}},
      {"two bytes of one rule", "de", "", "\x0B\x0B", {0, 11}},
      {"an empty document that is the current view", "", "", "", {}},
      {"a zero byte: the rules see the text before it, the rest is entry 0",
       "ab\0cb"s,
       "",
       "\5\7\0\0\0"s,
       {0, 5, 7}},
      {"a view text longer than the document: the walk also visits entry L + 1",
       "abc",
       "x",
       "\5",
       {0, 5, 7}},
      {"a view text ending inside a UTF-8 character: it gets 0, the rest keeps its styles",
       "abc",
       "a\xE2\x82\xAC"
       "b",
       "\5\0\0\0z"s,
       {0, 5}},
  };
  for (const VisitedEntriesCase& c : cases) {
    SCOPED_TRACE(c.what);
    EditorDocument& view = Shown(SubstituteEditor::kMainView, c.viewText);
    // The log keeps growing across cases, and BackgroundsOf would otherwise return those of the
    // earlier ones too.
    log_.Clear();
    if (c.styledText.empty()) {
      editor_->Notify(NPPN_BUFFERACTIVATED);
      EXPECT_EQ(view.Styles(), c.expectedStyles);
    } else {
      EditorDocument& styled = Unshown(c.styledText);
      editor_->StyleDocument(styled.Access(), 0, static_cast<Sci_Position>(c.styledText.size()), 0);
      EXPECT_EQ(styled.Styles(), c.expectedStyles);
    }
    EXPECT_EQ(BackgroundsOf(SubstituteEditor::kMainView), White(c.expectedBackgrounds));
  }
}

TEST_F(LexPassTest, BackgroundsOncePerDistinctStylePerPassInTheOrderMet) {
  WriteRules(RuleDocument(Token("a", 200, 200) + Token("b", 3, 3) + Token("c", 7, 7) +
                          Token("d", 300, 300)));
  // Bit 31 of the low half is set, so a colour widened with its sign would arrive as
  // 0xFFFFFFFF80C0FFFF and fail the comparison.
  editor_->settings.background = static_cast<LRESULT>(0xFFFFFFFF80C0FFFFull);
  EditorDocument& document = ShowAndActivate("cabab ad");
  EXPECT_EQ(document.Styles(), "\x7\xC8\x3\xC8\x3\0\xC8\x2C"s);  // 300 is 44, and no style
  // Entry 0 first; the colour's low 32 bits.
  const Backgrounds once = {{0, 0x80C0FFFF}, {7, 0x80C0FFFF}, {200, 0x80C0FFFF}, {3, 0x80C0FFFF}};
  EXPECT_EQ(BackgroundsOf(0), once);
  // A second pass sends the whole list again: which styles were already set is remembered for one
  // pass only.
  editor_->Notify(NPPN_BUFFERACTIVATED);
  Backgrounds twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(BackgroundsOf(0), twice);
}

TEST_F(LexPassTest, TalksToTheHostAndTheDocumentInItsOrder) {
  WriteRules(RuleDocument(Token("a", 5, 6)));
  EditorDocument& document = Shown(SubstituteEditor::kMainView, "ab");
  log_.Clear();
  editor_->Notify(NPPN_BUFFERACTIVATED);
  // The first two lines come from the notification; the rest is the pass that SCI_COLOURISE sets
  // off. The text is requested with 3, its length of 2 plus the closing zero. The configuration
  // folder is asked for within the pass, and the styles go out in one call after the backgrounds.
  EXPECT_EQ(log_.Summary(), (std::vector<std::string>{
                                "npp NPPM_GETCURRENTSCINTILLA",
                                "main SCI_COLOURISE 0 -1",
                                "CodePage",
                                "Length",
                                "Version",
                                "npp NPPM_GETCURRENTSCINTILLA",
                                "main SCI_GETLENGTH",
                                "main SCI_GETTEXT 3",
                                "StartStyling 0",
                                "npp NPPM_GETEDITORDEFAULTBACKGROUNDCOLOR",
                                "npp NPPM_ISDARKMODEENABLED",
                                "npp NPPM_GETPLUGINSCONFIGDIR 32768",
                                "main SCI_STYLESETBACK 0 16777215",
                                "main SCI_STYLESETBACK 5 16777215",
                                "SetStyles 2",
                            }));
  EXPECT_EQ(document.Styles(), "\5\0"s);
}

struct HostileViewCase {
  const char* what;
  LRESULT lengthAnswer;
  std::string expected;  // styles of the document "abab"
};

TEST_F(LexPassTest, ViewLengthsThatDoNotMatchTheTextStayInBounds) {
  WriteRules(RuleDocument(Token("a", 5, 6)));
  // The length answer limits what is styled. 0x80000000 is negative as a 32-bit number,
  // 0x100000002 keeps only its low half, 2, so two bytes are styled, and 100 still styles no more
  // than the four bytes there are.
  const HostileViewCase cases[] = {
      {"negative as a 32-bit number: no styling", static_cast<LRESULT>(0x80000000u), "zzzz"},
      {"only the low 32 bits count", static_cast<LRESULT>(0x100000002ull), "\5\0zz"s},
      {"longer than the text", 100, "\5\0\5\0"s},
      {"shorter than the text", 1, "\5zzz"},
      {"zero", 0, "zzzz"},
  };
  for (const HostileViewCase& c : cases) {
    SCOPED_TRACE(c.what);
    EditorDocument& document = Shown(SubstituteEditor::kMainView, "abab");
    // Replaces the view's true length, 4, in its answer; each case sets it anew.
    log_.lengthAnswer[SubstituteEditor::kMainView] = c.lengthAnswer;
    editor_->Notify(NPPN_BUFFERACTIVATED);
    EXPECT_EQ(document.Styles(), c.expected);
  }
}

TEST_F(LexPassTest, ARuleDocumentWithoutRulesStylesEverythingZero) {
  // The last document has a rule for 'a', but under a lower-case element name, so it must not
  // count. Having no rules is not a failed read: the bytes are overwritten with 0 and style 0
  // still gets its background.
  for (const char* rules : {"<!-- no element at all -->", "<Root><Other/></Root>",
                            "<Root><velmoric><Token name='a' type='NORMAL' regex='a' "
                            "lightStyle='5'/></velmoric></Root>"}) {
    SCOPED_TRACE(rules);
    WriteRules(rules);
    EditorDocument& document = Shown(SubstituteEditor::kMainView, "ab");
    log_.Clear();
    editor_->Notify(NPPN_BUFFERACTIVATED);
    EXPECT_EQ(document.Styles(), "\0\0"s);
    EXPECT_EQ(BackgroundsOf(0), White({0}));
  }
}

}  // namespace
}  // namespace Velmoric
