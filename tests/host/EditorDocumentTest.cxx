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
