// The interfaces' methods, as Scintilla's headers declare them, sit in the table slots that
// the editor calls, with its calling convention.
#include <gtest/gtest.h>

#include "lexer/Lexlib.h"
#include "tests/support/VirtualSlots.h"

namespace Velmoric {
namespace {

// Every method answers with its own slot number, so a call through slot k must give k.
class LexerProbe final : public Scintilla::ILexer5 {
 public:
  int last = -1;
  int SCI_METHOD Version() const override { return 0; }
  void SCI_METHOD Release() override { last = 1; }
  const char* SCI_METHOD PropertyNames() override { return Slot(2); }
  int SCI_METHOD PropertyType(const char*) override { return 3; }
  const char* SCI_METHOD DescribeProperty(const char*) override { return Slot(4); }
  Sci_Position SCI_METHOD PropertySet(const char*, const char*) override { return 5; }
  const char* SCI_METHOD DescribeWordListSets() override { return Slot(6); }
  Sci_Position SCI_METHOD WordListSet(int, const char*) override { return 7; }
  void SCI_METHOD Lex(Sci_PositionU, Sci_Position, int, Scintilla::IDocument*) override {
    last = 8;
  }
  void SCI_METHOD Fold(Sci_PositionU, Sci_Position, int, Scintilla::IDocument*) override {
    last = 9;
  }
  void* SCI_METHOD PrivateCall(int, void*) override { return &slots[10]; }
  int SCI_METHOD LineEndTypesSupported() override { return 11; }
  int SCI_METHOD AllocateSubStyles(int, int) override { return 12; }
  int SCI_METHOD SubStylesStart(int) override { return 13; }
  int SCI_METHOD SubStylesLength(int) override { return 14; }
  int SCI_METHOD StyleFromSubStyle(int) override { return 15; }
  int SCI_METHOD PrimaryStyleFromStyle(int) override { return 16; }
  void SCI_METHOD FreeSubStyles() override { last = 17; }
  void SCI_METHOD SetIdentifiers(int, const char*) override { last = 18; }
  int SCI_METHOD DistanceToSecondaryStyles() override { return 19; }
  const char* SCI_METHOD GetSubStyleBases() override { return Slot(20); }
  int SCI_METHOD NamedStyles() override { return 21; }
  const char* SCI_METHOD NameOfStyle(int) override { return Slot(22); }
  const char* SCI_METHOD TagsOfStyle(int) override { return Slot(23); }
  const char* SCI_METHOD DescriptionOfStyle(int) override { return Slot(24); }
  const char* SCI_METHOD GetName() override { return Slot(25); }
  int SCI_METHOD GetIdentifier() override { return 26; }
  const char* SCI_METHOD PropertyGet(const char*) override { return Slot(27); }

  char slots[28] = {};
  const char* Slot(int k) const { return &slots[k]; }
};

TEST(InterfaceLayoutTest, LexerMethodsSitInTheEditorsSlots) {
  LexerProbe probe;
  void* object = static_cast<Scintilla::ILexer5*>(&probe);
  ASSERT_EQ(object, static_cast<void*>(&probe));
  auto text = [&](size_t slot) { return CallSlot<const char*>(object, slot) - probe.slots; };
  EXPECT_EQ(CallSlot<int>(object, 0), 0);
  CallSlot<void>(object, 1);
  EXPECT_EQ(probe.last, 1);
  EXPECT_EQ(text(2), 2);
  EXPECT_EQ(CallSlot<int>(object, 3, "p"), 3);
  EXPECT_EQ((CallSlot<const char*>(object, 4, "p") - probe.slots), 4);
  EXPECT_EQ(CallSlot<Sci_Position>(object, 5, "k", "v"), 5);
  EXPECT_EQ(text(6), 6);
  EXPECT_EQ(CallSlot<Sci_Position>(object, 7, 0, "w"), 7);
  for (const size_t slot : {size_t{8}, size_t{9}}) {
    CallSlot<void>(object, slot, Sci_PositionU{0}, Sci_Position{0}, 0,
                   static_cast<Scintilla::IDocument*>(nullptr));
    EXPECT_EQ(probe.last, static_cast<int>(slot));
  }
  EXPECT_EQ(CallSlot<void*>(object, 10, 0, static_cast<void*>(nullptr)), &probe.slots[10]);
  EXPECT_EQ(CallSlot<int>(object, 11), 11);
  EXPECT_EQ(CallSlot<int>(object, 12, 0, 0), 12);
  for (const size_t slot : {13, 14, 15, 16}) EXPECT_EQ(CallSlot<int>(object, slot, 0), int(slot));
  CallSlot<void>(object, 17);
  EXPECT_EQ(probe.last, 17);
  CallSlot<void>(object, 18, 0, "i");
  EXPECT_EQ(probe.last, 18);
  EXPECT_EQ(CallSlot<int>(object, 19), 19);
  EXPECT_EQ(text(20), 20);
  EXPECT_EQ(CallSlot<int>(object, 21), 21);
  for (const size_t slot : {22, 23, 24}) {
    EXPECT_EQ(CallSlot<const char*>(object, slot, 0) - probe.slots, int(slot));
  }
  EXPECT_EQ(text(25), 25);
  EXPECT_EQ(CallSlot<int>(object, 26), 26);
  EXPECT_EQ(CallSlot<const char*>(object, 27, "k") - probe.slots, 27);
}

// Every method notes its slot number in last and answers it where it can.
class DocumentProbe final : public Scintilla::IDocument {
 public:
  mutable int last = -1;
  int Note(int k) const { return last = k; }
  int SCI_METHOD Version() const override { return Note(0); }
  void SCI_METHOD SetErrorStatus(int) override { Note(1); }
  Sci_Position SCI_METHOD Length() const override { return Note(2); }
  void SCI_METHOD GetCharRange(char*, Sci_Position, Sci_Position) const override { Note(3); }
  char SCI_METHOD StyleAt(Sci_Position) const override { return static_cast<char>(Note(4)); }
  Sci_Position SCI_METHOD LineFromPosition(Sci_Position) const override { return Note(5); }
  Sci_Position SCI_METHOD LineStart(Sci_Position) const override { return Note(6); }
  int SCI_METHOD GetLevel(Sci_Position) const override { return Note(7); }
  int SCI_METHOD SetLevel(Sci_Position, int) override { return Note(8); }
  int SCI_METHOD GetLineState(Sci_Position) const override { return Note(9); }
  int SCI_METHOD SetLineState(Sci_Position, int) override { return Note(10); }
  void SCI_METHOD StartStyling(Sci_Position) override { Note(11); }
  bool SCI_METHOD SetStyleFor(Sci_Position, char) override { return Note(12) != 0; }
  bool SCI_METHOD SetStyles(Sci_Position, const char*) override { return Note(13) != 0; }
  void SCI_METHOD DecorationSetCurrentIndicator(int) override { Note(14); }
  void SCI_METHOD DecorationFillRange(Sci_Position, int, Sci_Position) override { Note(15); }
  void SCI_METHOD ChangeLexerState(Sci_Position, Sci_Position) override { Note(16); }
  int SCI_METHOD CodePage() const override { return Note(17); }
  bool SCI_METHOD IsDBCSLeadByte(char) const override { return Note(18) != 0; }
  const char* SCI_METHOD BufferPointer() override { return Note(19) ? "" : nullptr; }
  int SCI_METHOD GetLineIndentation(Sci_Position) override { return Note(20); }
  Sci_Position SCI_METHOD LineEnd(Sci_Position) const override { return Note(21); }
  Sci_Position SCI_METHOD GetRelativePosition(Sci_Position, Sci_Position) const override {
    return Note(22);
  }
  int SCI_METHOD GetCharacterAndWidth(Sci_Position, Sci_Position*) const override {
    return Note(23);
  }
};

TEST(InterfaceLayoutTest, DocumentMethodsSitInTheEditorsSlots) {
  DocumentProbe probe;
  void* object = static_cast<Scintilla::IDocument*>(&probe);
  const Sci_Position p = 0;
  char buffer[1];
  CallSlot<int>(object, 0);
  EXPECT_EQ(probe.last, 0);
  CallSlot<void>(object, 1, 0);
  EXPECT_EQ(probe.last, 1);
  CallSlot<Sci_Position>(object, 2);
  EXPECT_EQ(probe.last, 2);
  CallSlot<void>(object, 3, static_cast<char*>(buffer), p, p);
  EXPECT_EQ(probe.last, 3);
  for (const size_t slot : {4, 5, 6, 7, 9, 11, 20, 21}) {
    CallSlot<Sci_Position>(object, slot, p);
    EXPECT_EQ(probe.last, int(slot));
  }
  for (const size_t slot : {8, 10}) {
    CallSlot<int>(object, slot, p, 0);
    EXPECT_EQ(probe.last, int(slot));
  }
  CallSlot<bool>(object, 12, p, 'a');
  EXPECT_EQ(probe.last, 12);
  CallSlot<bool>(object, 13, p, static_cast<const char*>(buffer));
  EXPECT_EQ(probe.last, 13);
  CallSlot<void>(object, 14, 0);
  EXPECT_EQ(probe.last, 14);
  CallSlot<void>(object, 15, p, 0, p);
  EXPECT_EQ(probe.last, 15);
  CallSlot<void>(object, 16, p, p);
  EXPECT_EQ(probe.last, 16);
  CallSlot<int>(object, 17);
  EXPECT_EQ(probe.last, 17);
  CallSlot<bool>(object, 18, 'a');
  EXPECT_EQ(probe.last, 18);
  CallSlot<const char*>(object, 19);
  EXPECT_EQ(probe.last, 19);
  CallSlot<Sci_Position>(object, 22, p, p);
  EXPECT_EQ(probe.last, 22);
  CallSlot<int>(object, 23, p, static_cast<Sci_Position*>(nullptr));
  EXPECT_EQ(probe.last, 23);
}

}  // namespace
}  // namespace Velmoric
