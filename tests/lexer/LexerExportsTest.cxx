// The lexer-library entry points and the answers of a LexVelmoric object.
#include "lexer/LexerExports.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace Velmoric {
namespace {

// Calls the exported functions as a host would, first for the text they copy into the caller's
// buffers and then for the lexer objects they create. The buffer tests start from a known filler
// and compare the whole buffer, so they show both what was written and what was left alone. The
// object tests release what they create through the interface itself.
template <typename Char>
std::basic_string<Char> Filled(size_t n) {
  return std::basic_string<Char>(n, Char('#'));
}

struct NameCase {
  unsigned int index;
  int length;
  std::string buffer;  // the whole buffer afterwards, from a buffer filled with '#'
};

TEST(LexerExportsTest, GetLexerNameCopiesWithTruncation) {
  using namespace std::string_literals;
  // The last element is expected to be zero as well as the one after the text. With length 13, the
  // name and its terminator take 9, three fillers stay, and the thirteenth is zero. With length 8,
  // seven characters fit before the terminator. An index other than 0 leaves the buffer untouched.
  const NameCase cases[] = {
      {0, 64, "Velmoric\0"s + std::string(54, '#') + "\0"s},
      {0, 9, "Velmoric\0"s},
      {0, 8, "Velmori\0"s},
      {0, 1, "\0"s},
      {0, 13, "Velmoric\0###\0"s},
      {1, 64, Filled<char>(64)},
      {2, 9, Filled<char>(9)},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE("index " + std::to_string(c.index) + ", length " + std::to_string(c.length));
    // The buffer has exactly length elements, and comparing strings goes on past embedded zeros,
    // so the bytes after the terminator are checked too.
    std::string buffer = Filled<char>(static_cast<size_t>(c.length));
    GetLexerName(c.index, buffer.data(), c.length);
    EXPECT_EQ(buffer, c.buffer);
  }
}

struct StatusCase {
  unsigned int index;
  int length;
  std::u16string buffer;
};

TEST(LexerExportsTest, GetLexerStatusTextCopiesCodeUnitsWithTruncation) {
  using namespace std::string_literals;
  // Lengths count char16_t units and not bytes: the text has 13 units, so 14 is the smallest
  // length that holds it whole, and 13 loses its last letter.
  const StatusCase cases[] = {
      {0, 64, u"Velmoric file\0"s + std::u16string(49, u'#') + u"\0"s},
      {0, 14, u"Velmoric file\0"s},
      {0, 13, u"Velmoric fil\0"s},
      {0, 1, u"\0"s},
      {1, 14, Filled<char16_t>(14)},
  };
  for (const StatusCase& c : cases) {
    SCOPED_TRACE("index " + std::to_string(c.index) + ", length " + std::to_string(c.length));
    std::u16string buffer = Filled<char16_t>(static_cast<size_t>(c.length));
    GetLexerStatusText(c.index, buffer.data(), c.length);
    EXPECT_EQ(buffer, c.buffer);
  }
}

TEST(LexerExportsTest, BadBuffersAreLeftAlone) {
  // One buffer serves all the calls and is compared once at the end, so a write by any
  // GetLexerName call here would show.
  std::string buffer = Filled<char>(4);
  for (const int length : {0, -1}) {
    GetLexerName(0, buffer.data(), length);
    GetLexerStatusText(0, nullptr, length);
  }
  // The lengths are large enough for the full texts, so the null pointer alone has to stop the
  // copy.
  GetLexerName(0, nullptr, 9);
  GetLexerStatusText(0, nullptr, 14);
  EXPECT_EQ(buffer, Filled<char>(4));
}

TEST(LexerExportsTest, OneLexerByIndexAndByExactName) {
  EXPECT_EQ(GetLexerCount(), 1);
  EXPECT_EQ(GetLexerCount(), 1);
  EXPECT_EQ(GetLexerFactory(1), nullptr);
  // These differ from the accepted name in case, by a trailing space, by a missing letter or by
  // being empty, which rules out matching by prefix or without regard to case.
  for (const char* refused : {"velmoric", "", "Velmoric ", "VELMORIC", "Velmori"}) {
    EXPECT_EQ(CreateLexer(refused), nullptr) << '"' << refused << '"';
  }
  EXPECT_EQ(CreateLexer(nullptr), nullptr);

  const LexerFactoryFunction factory = GetLexerFactory(0);
  ASSERT_NE(factory, nullptr);
  Scintilla::ILexer5* first = factory();
  Scintilla::ILexer5* second = factory();
  Scintilla::ILexer5* named = CreateLexer("Velmoric");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(named, nullptr);
  // Distinct pointers show that each call makes its own object and hands out no shared one, so
  // each needs its own Release.
  EXPECT_NE(first, second);
  EXPECT_NE(first, named);
  EXPECT_STREQ(first->GetName(), named->GetName());
  // Objects are independent: released in any order.
  first->Release();
  named->Release();
  second->Release();
}

TEST(LexerExportsTest, LexVelmoricGivesTheDefaultAnswers) {
  Scintilla::ILexer5* lexer = CreateLexer("Velmoric");
  ASSERT_NE(lexer, nullptr);
  EXPECT_EQ(lexer->Version(), Scintilla::lvRelease5);
  EXPECT_STREQ(lexer->PropertyNames(), "");
  EXPECT_EQ(lexer->PropertyType("fold"), 0);
  EXPECT_STREQ(lexer->DescribeProperty("fold"), "");
  // In Scintilla's interface, -1 from PropertySet or WordListSet means that the change calls for
  // no new lexing; a position of 0 or more would ask for it from there.
  EXPECT_EQ(lexer->PropertySet("fold", "1"), -1);
  EXPECT_EQ(lexer->PropertyGet("fold"), nullptr);  // nothing was stored
  EXPECT_STREQ(lexer->DescribeWordListSets(), "");
  EXPECT_EQ(lexer->WordListSet(0, "if else"), -1);
  // The document pointer is null, so Fold must return without using it.
  lexer->Fold(0, 10, 0, nullptr);
  EXPECT_EQ(lexer->PrivateCall(1, lexer), nullptr);
  EXPECT_EQ(lexer->LineEndTypesSupported(), 0);
  EXPECT_EQ(lexer->AllocateSubStyles(1, 4), -1);
  EXPECT_EQ(lexer->SubStylesStart(1), -1);
  EXPECT_EQ(lexer->SubStylesLength(1), 0);
  // Without substyles a style maps to itself, even for numbers that are no valid style.
  for (const int style : {0, 1, 255, -5, 70000}) {
    EXPECT_EQ(lexer->StyleFromSubStyle(style), style);
    EXPECT_EQ(lexer->PrimaryStyleFromStyle(style), style);
  }
  lexer->FreeSubStyles();
  lexer->SetIdentifiers(1, "a b");
  EXPECT_EQ(lexer->DistanceToSecondaryStyles(), 0);
  EXPECT_STREQ(lexer->GetSubStyleBases(), "");
  EXPECT_EQ(lexer->NamedStyles(), 0);
  // NamedStyles reports none, yet a host may still ask by number; the answer has to be an empty
  // string and not null.
  for (int style = 0; style <= 255; ++style) {
    EXPECT_STREQ(lexer->NameOfStyle(style), "");
    EXPECT_STREQ(lexer->TagsOfStyle(style), "");
    EXPECT_STREQ(lexer->DescriptionOfStyle(style), "");
  }
  // Numbers outside the editor's styles, negative ones included, get the same answer.
  for (int style : {INT_MIN, -1, 256, INT_MAX}) {
    EXPECT_STREQ(lexer->NameOfStyle(style), "");
    EXPECT_STREQ(lexer->TagsOfStyle(style), "");
    EXPECT_STREQ(lexer->DescriptionOfStyle(style), "");
  }
  EXPECT_STREQ(lexer->GetName(), "Velmoric");
  EXPECT_EQ(lexer->GetIdentifier(), 1000);
  lexer->Release();
}

}  // namespace
}  // namespace Velmoric
