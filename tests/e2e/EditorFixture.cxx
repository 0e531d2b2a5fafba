// The end-to-end fixture.
#include "tests/e2e/EditorFixture.h"

#include "plugin/HostMessages.h"

namespace fs = std::filesystem;

namespace Velmoric {

fs::path PluginLibraryPath() {
  return fs::path(VELMORIC_LIBRARY_PATH);
}

WideString HostPath(const fs::path& path) {
  return path.u16string();
}

std::string RuleDocument(const std::string& body) {
  return "<NotepadPlus>\n<Velmoric>\n" + body + "</Velmoric>\n</NotepadPlus>\n";
}

// The regex goes into a double-quoted XML attribute as it stands, so the caller must escape &, <
// and quotes. The name comes from lightStyle alone: Token("a", 5, 6) is named "rule 5".
std::string Token(const std::string& regex, int lightStyle, int darkStyle) {
  return "<Token name=\"rule " + std::to_string(lightStyle) + "\" type=\"NORMAL\" regex=\"" +
         regex + "\" lightStyle=\"" + std::to_string(lightStyle) + "\" darkStyle=\"" +
         std::to_string(darkStyle) + "\" />\n";
}

void EditorFixture::SetUp() {
  fs::create_directory(config());
  StartEditor();
}

void EditorFixture::StartEditor() {
  editor_ = std::make_unique<SubstituteEditor>(PluginLibraryPath());
  // A failed ASSERT_TRUE returns from this function only; SetUp calls it last, and GoogleTest
  // skips the test body after a fatal failure there.
  ASSERT_TRUE(editor_->ok()) << editor_->error();
  editor_->settings.configDirectory = HostPath(config());
  ASSERT_TRUE(editor_->Start()) << editor_->error();
}

void EditorFixture::WriteRules(const std::string& document) const {
  WriteBytes(ruleFile(), document);
}

Document& EditorFixture::ShowAndActivate(const std::string& text, int codePage) {
  // Each document has its own allocation, so references returned earlier stay valid when the
  // vector grows.
  documents_.push_back(std::make_unique<Document>(text, codePage));
  Document& document = *documents_.back();
  editor_->Show(SubstituteEditor::kMainView, document);
  editor_->Notify(NPPN_BUFFERACTIVATED);
  return document;
}

std::vector<int32_t> EditorFixture::StylesOf(const Document& document) {
  std::vector<int32_t> styles;
  // Where char is signed, style byte 0xFF would become -1 without the cast; with it, it is 255.
  for (const char style : document.styles()) styles.push_back(static_cast<unsigned char>(style));
  return styles;
}

}  // namespace Velmoric
