// The default answers of DefaultLexer: no properties, word lists, folding or sub-styles.
#include "platform/DefaultLexer.h"

namespace Lexilla {

namespace {
// Gives a derived lexer fixed answers to everything but the lexing itself. The style queries are
// the exception: they go through ClassOf into the table handed to the constructor, and NamedStyles
// reports that table's size. No method changes a member after construction, so answers do not
// depend on the order of calls, until Release ends the object.
constexpr int kPropertyTypeBoolean = 0;
constexpr int kLineEndTypeDefault = 0;
}  // namespace

// Keeps the pointers, not copies: the name and the class table must outlive the lexer.
DefaultLexer::DefaultLexer(const char* languageName_, int language_,
                           const LexicalClass* lexClasses_, size_t nClasses_) noexcept
    : languageName(languageName_),
      language(language_),
      lexClasses(lexClasses_),
      nClasses(nClasses_) {}

DefaultLexer::~DefaultLexer() = default;

int SCI_METHOD DefaultLexer::Version() const {
  return Scintilla::lvRelease5;
}

// Works only for an object made with new, and nothing may use it afterwards. The virtual
// destructor lets this delete destroy the derived lexer whole.
void SCI_METHOD DefaultLexer::Release() {
  delete this;
}

const char* SCI_METHOD DefaultLexer::PropertyNames() {
  return "";
}

int SCI_METHOD DefaultLexer::PropertyType(const char*) {
  return kPropertyTypeBoolean;
}

const char* SCI_METHOD DefaultLexer::DescribeProperty(const char*) {
  return "";
}

// -1: nothing stored, so nothing needs to be lexed again.
Sci_Position SCI_METHOD DefaultLexer::PropertySet(const char*, const char*) {
  return -1;
}

const char* SCI_METHOD DefaultLexer::DescribeWordListSets() {
  return "";
}

Sci_Position SCI_METHOD DefaultLexer::WordListSet(int, const char*) {
  return -1;
}

void SCI_METHOD DefaultLexer::Fold(Sci_PositionU, Sci_Position, int, Scintilla::IDocument*) {}

void* SCI_METHOD DefaultLexer::PrivateCall(int, void*) {
  return nullptr;
}

int SCI_METHOD DefaultLexer::LineEndTypesSupported() {
  return kLineEndTypeDefault;
}

int SCI_METHOD DefaultLexer::AllocateSubStyles(int, int) {
  return -1;
}

int SCI_METHOD DefaultLexer::SubStylesStart(int) {
  return -1;
}

int SCI_METHOD DefaultLexer::SubStylesLength(int) {
  return 0;
}

// With no sub-styles, a style is its own base, so the number comes back unchecked.
int SCI_METHOD DefaultLexer::StyleFromSubStyle(int subStyle) {
  return subStyle;
}

int SCI_METHOD DefaultLexer::PrimaryStyleFromStyle(int style) {
  return style;
}

void SCI_METHOD DefaultLexer::FreeSubStyles() {}

void SCI_METHOD DefaultLexer::SetIdentifiers(int, const char*) {}

int SCI_METHOD DefaultLexer::DistanceToSecondaryStyles() {
  return 0;
}

const char* SCI_METHOD DefaultLexer::GetSubStyleBases() {
  return "";
}

int SCI_METHOD DefaultLexer::NamedStyles() {
  return static_cast<int>(nClasses);
}

// Uses style as the index and does not look at the value field, so entry i must describe style i.
// With 3 classes, styles 0 to 2 find an entry; -1 and 3 give null.
const LexicalClass* DefaultLexer::ClassOf(int style) const noexcept {
  return (style >= 0 && static_cast<size_t>(style) < nClasses) ? &lexClasses[style] : nullptr;
}

// A style without a class gives an empty text rather than null, as in the two queries below.
const char* SCI_METHOD DefaultLexer::NameOfStyle(int style) {
  const LexicalClass* c = ClassOf(style);
  return c ? c->name : "";
}

const char* SCI_METHOD DefaultLexer::TagsOfStyle(int style) {
  const LexicalClass* c = ClassOf(style);
  return c ? c->tags : "";
}

const char* SCI_METHOD DefaultLexer::DescriptionOfStyle(int style) {
  const LexicalClass* c = ClassOf(style);
  return c ? c->description : "";
}

const char* SCI_METHOD DefaultLexer::GetName() {
  return languageName;
}

int SCI_METHOD DefaultLexer::GetIdentifier() {
  return language;
}

const char* SCI_METHOD DefaultLexer::PropertyGet(const char*) {
  return nullptr;
}

}  // namespace Lexilla
