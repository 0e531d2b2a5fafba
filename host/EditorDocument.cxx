// The substitute editor's documents: Scintilla's Document, built without the rest of the editor.
#include "host/EditorDocument.h"

// Document.h takes these for granted, in this order.
#include <cstddef>
#include <forward_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// clang-format off
#include <ScintillaTypes.h>
#include <ILoader.h>
#include <ILexer.h>
#include <Debugging.h>
#include <CharacterType.h>
#include <CharacterCategoryMap.h>
#include <Position.h>
#include <SplitVector.h>
#include <Partitioning.h>
#include <RunStyles.h>
#include <CellBuffer.h>
#include <PerLine.h>
#include <CharClassify.h>
#include <Decoration.h>
#include <CaseFolder.h>
#include <Document.h>
// clang-format on

namespace Velmoric {

// Wraps one reference-counted Scintilla Document: the constructor creates and fills it, and the
// destructor gives it up. A lexer works on it through Access, and the other methods read the
// resulting text and styles back from the same object. SetStyles plays the part of an earlier
// lexer by writing styles from position 0.
EditorDocument::EditorDocument(std::string_view text, int codePage)
    : document_(new Scintilla::Internal::Document(Scintilla::DocumentOption::Default)) {
  // A new Document starts with a count of zero, so this takes the reference that the destructor
  // releases.
  document_->AddRef();
  // Comes before InsertString, so that the initial text leaves no undo step.
  document_->SetUndoCollection(false);
  document_->SetDBCSCodePage(codePage);
  document_->InsertString(0, text);
}

EditorDocument::~EditorDocument() {
  // The Document deletes itself when its last reference goes; it must not be deleted directly.
  document_->Release();
}

Scintilla::IDocument* EditorDocument::Access() const noexcept {
  // Document derives from PerLine first: the conversion adjusts the pointer.
  return document_;
}

Sci_Position EditorDocument::Length() const {
  return document_->Length();
}

int EditorDocument::CodePage() const {
  return document_->CodePage();
}

std::string EditorDocument::Text() const {
  std::string text(static_cast<size_t>(Length()), '\0');
  CopyText(text.data(), 0, Length());
  return text;
}

void EditorDocument::CopyText(char* buffer, Sci_Position position, Sci_Position length) const {
  document_->GetCharRange(buffer, position, length);
}

std::string EditorDocument::Styles() const {
  std::string styles(static_cast<size_t>(Length()), '\0');
  document_->GetStyleRange(reinterpret_cast<unsigned char*>(styles.data()), 0, Length());
  return styles;
}

unsigned char EditorDocument::StyleAt(Sci_Position position) const {
  return static_cast<unsigned char>(document_->StyleAt(position));
}

Sci_Position EditorDocument::EndStyled() const {
  return document_->GetEndStyled();
}

void EditorDocument::SetStyles(std::string_view styles) {
  // SetStyles writes from the current styling position, which an earlier pass may have left
  // elsewhere.
  document_->StartStyling(0);
  document_->SetStyles(static_cast<Sci_Position>(styles.size()), styles.data());
}

}  // namespace Velmoric
