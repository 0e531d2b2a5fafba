// DefaultLexer: a lexer base that answers every ILexer5 operation but Lex with a fixed default.
#ifndef VELMORIC_PLATFORM_DEFAULTLEXER_H
#define VELMORIC_PLATFORM_DEFAULTLEXER_H

#include <cstddef>

#include "platform/ILexer.h"

namespace Lexilla {

// One lexical class of a lexer: its style number and descriptive texts.
struct LexicalClass {
  int value;
  const char* name;
  const char* tags;
  const char* description;
};

// Derived lexers implement Lex. The virtual destructor comes after every interface slot, so
// the editor's view of the table is unchanged; Release deletes the object.
class DefaultLexer : public Scintilla::ILexer5 {
 public:
  DefaultLexer(const char* languageName_, int language_, const LexicalClass* lexClasses_ = nullptr,
               size_t nClasses_ = 0) noexcept;
  // The editor owns the object from creation until Release.
  DefaultLexer(const DefaultLexer&) = delete;
  DefaultLexer& operator=(const DefaultLexer&) = delete;

  int SCI_METHOD Version() const override;
  void SCI_METHOD Release() override;
  const char* SCI_METHOD PropertyNames() override;
  int SCI_METHOD PropertyType(const char* name) override;
  const char* SCI_METHOD DescribeProperty(const char* name) override;
  Sci_Position SCI_METHOD PropertySet(const char* key, const char* val) override;
  const char* SCI_METHOD DescribeWordListSets() override;
  Sci_Position SCI_METHOD WordListSet(int n, const char* wl) override;
  void SCI_METHOD Fold(Sci_PositionU startPos, Sci_Position lengthDoc, int initStyle,
                       Scintilla::IDocument* pAccess) override;
  void* SCI_METHOD PrivateCall(int operation, void* pointer) override;
  int SCI_METHOD LineEndTypesSupported() override;
  int SCI_METHOD AllocateSubStyles(int styleBase, int numberStyles) override;
  int SCI_METHOD SubStylesStart(int styleBase) override;
  int SCI_METHOD SubStylesLength(int styleBase) override;
  int SCI_METHOD StyleFromSubStyle(int subStyle) override;
  int SCI_METHOD PrimaryStyleFromStyle(int style) override;
  void SCI_METHOD FreeSubStyles() override;
  void SCI_METHOD SetIdentifiers(int style, const char* identifiers) override;
  int SCI_METHOD DistanceToSecondaryStyles() override;
  const char* SCI_METHOD GetSubStyleBases() override;
  int SCI_METHOD NamedStyles() override;
  const char* SCI_METHOD NameOfStyle(int style) override;
  const char* SCI_METHOD TagsOfStyle(int style) override;
  const char* SCI_METHOD DescriptionOfStyle(int style) override;
  const char* SCI_METHOD GetName() override;
  int SCI_METHOD GetIdentifier() override;
  const char* SCI_METHOD PropertyGet(const char* key) override;

  virtual ~DefaultLexer();

 private:
  // Indexes lexClasses for style, or null when the style has no class.
  const LexicalClass* ClassOf(int style) const noexcept;

  const char* languageName;
  int language;
  const LexicalClass* lexClasses;
  size_t nClasses;
};

}  // namespace Lexilla

#endif
