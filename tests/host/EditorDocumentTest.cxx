// The substitute editor's document: Scintilla's own, with its checks kept on in test builds.
#include "host/EditorDocument.h"

#include <gtest/gtest.h>

#include <string>

namespace Velmoric {
namespace {

using namespace std::string_literals;

TEST(EditorDocumentTest, HoldsTheTextInItsCodePageWithEveryStyleZero) {
  const EditorDocument document("a\x81\"b\0"s, 932);
  EXPECT_EQ(document.Text(), "a\x81\"b\0"s);
  EXPECT_EQ(document.Length(), 5);
  EXPECT_EQ(document.CodePage(), 932);
  EXPECT_EQ(document.Styles(), std::string(5, '\0'));
}

// The lex pass asks for a character's width only where it starts with a byte of 0x80 or
// above: below that, Scintilla answers 1 in UTF-8 and in every double-byte code page,
// whatever follows, and also at and past the document's end.
TEST(EditorDocumentTest, AByteBelow0x80IsACharacterOfOneByteInEveryMultiByteCodePage) {
  for (const int codePage : {65001, 932, 936, 949, 950, 1361}) {
    for (int lead = 0; lead < 0x80; ++lead) {
      for (const char next : {'\0', 'A', '\x40', '\x80', '\xA1', '\xBF', '\xFE', '\xFF'}) {
        const EditorDocument document(std::string{static_cast<char>(lead), next}, codePage);
        Sci_Position width = 0;
        document.Access()->GetCharacterAndWidth(0, &width);
        EXPECT_EQ(width, 1) << "code page " << codePage << ", byte " << lead;
      }
    }
    const EditorDocument document("\xE2\x82", codePage);
    for (const Sci_Position position : {2, 3}) {
      Sci_Position width = 0;
      document.Access()->GetCharacterAndWidth(position, &width);
      EXPECT_EQ(width, 1) << "code page " << codePage << ", past the end";
    }
  }
}

// A lexer that writes past the document's end trips Scintilla's own check, and the program
// stops there: the test that made it happen cannot pass.
TEST(EditorDocumentDeathTest, AFailedScintillaCheckStopsTheProgram) {
#if defined(VELMORIC_EDITOR_CHECKS)
  EditorDocument document("ab");
  Scintilla::IDocument* access = document.Access();
  access->StartStyling(0);
  EXPECT_DEATH(access->SetStyles(3, "xyz"), "Scintilla assertion failed: endStyled < Length");
#else
  GTEST_SKIP() << "built without Scintilla's checks";
#endif
}

}  // namespace
}  // namespace Velmoric
