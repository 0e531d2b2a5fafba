// The real LexVelmoric called through the table slots the editor calls, with its calling
// convention: each slot must reach the operation the editor means by it.
#include <gtest/gtest.h>

#include "host/EditorDocument.h"
#include "lexer/LexerExports.h"
#include "tests/support/VirtualSlots.h"

namespace Velmoric {
namespace {

TEST(InterfaceLayoutTest, EverySlotOfTheLexerReachesItsOperation) {
  Scintilla::ILexer5* lexer = CreateLexer("Velmoric");
  ASSERT_NE(lexer, nullptr);
  void* object = lexer;
  EXPECT_EQ(CallSlot<int>(object, 0), Scintilla::lvRelease5);  // Version
  // 1, Release, comes last.
  EXPECT_STREQ(CallSlot<const char*>(object, 2), "");             // PropertyNames
  EXPECT_EQ(CallSlot<int>(object, 3, "fold"), 0);                 // PropertyType: boolean
  EXPECT_STREQ(CallSlot<const char*>(object, 4, "fold"), "");     // DescribeProperty
  EXPECT_EQ(CallSlot<Sci_Position>(object, 5, "fold", "1"), -1);  // PropertySet
  EXPECT_STREQ(CallSlot<const char*>(object, 6), "");             // DescribeWordListSets
  EXPECT_EQ(CallSlot<Sci_Position>(object, 7, 0, "if"), -1);      // WordListSet
  // Lex and Fold on a document while no host has started the plug-in: Lex reads the
  // document's code page, length and version, finds no current view and styles nothing.
  EditorDocument document("abc");
  document.SetStyles("zzz");
  for (const size_t slot : {size_t{8}, size_t{9}}) {
    CallSlot<void>(object, slot, Sci_PositionU{0}, Sci_Position{3}, 0, document.Access());
  }
  EXPECT_EQ(document.Styles(), "zzz");
  EXPECT_EQ(CallSlot<void*>(object, 10, 1, object), nullptr);  // PrivateCall
  EXPECT_EQ(CallSlot<int>(object, 11), 0);                     // LineEndTypesSupported
  EXPECT_EQ(CallSlot<int>(object, 12, 1, 4), -1);              // AllocateSubStyles
  EXPECT_EQ(CallSlot<int>(object, 13, 1), -1);                 // SubStylesStart
  EXPECT_EQ(CallSlot<int>(object, 14, 1), 0);                  // SubStylesLength
  EXPECT_EQ(CallSlot<int>(object, 15, 7), 7);                  // StyleFromSubStyle
  EXPECT_EQ(CallSlot<int>(object, 16, 7), 7);                  // PrimaryStyleFromStyle
  CallSlot<void>(object, 17);                                  // FreeSubStyles
  CallSlot<void>(object, 18, 1, "a b");                        // SetIdentifiers
  EXPECT_EQ(CallSlot<int>(object, 19), 0);                     // DistanceToSecondaryStyles
  EXPECT_STREQ(CallSlot<const char*>(object, 20), "");         // GetSubStyleBases
  EXPECT_EQ(CallSlot<int>(object, 21), 0);                     // NamedStyles
  for (const size_t slot : {22, 23, 24}) {  // NameOfStyle, TagsOfStyle, DescriptionOfStyle
    EXPECT_STREQ(CallSlot<const char*>(object, slot, -1), "") << slot;
  }
  EXPECT_STREQ(CallSlot<const char*>(object, 25), "Velmoric");    // GetName
  EXPECT_EQ(CallSlot<int>(object, 26), 1000);                     // GetIdentifier
  EXPECT_EQ(CallSlot<const char*>(object, 27, "fold"), nullptr);  // PropertyGet
  CallSlot<void>(object, 1);                                      // Release
}

}  // namespace
}  // namespace Velmoric
