// The end-to-end fixture.
#include "tests/support/EditorFixture.h"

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

// The regex goes into its attribute as it stands, so a quote, ampersand or less-than sign in it
// must already be escaped for XML. The name comes from lightStyle alone: two tokens with light
// style 3 are both called rule 3.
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
  ASSERT_TRUE(editor_->ok()) << editor_->error();
  editor_->settings.configDirectory = HostPath(config());
  // The windows are watched before Start, so that log_ also holds the messages sent while the
  // editor starts.
  Watch();
  ASSERT_TRUE(editor_->Start()) << editor_->error();
}

void EditorFixture::Watch() {
  watched_ = std::make_unique<WatchedWindows>(*editor_, &log_);
}

void EditorFixture::WriteRules(const std::string& document) const {
  WriteBytes(ruleFile(), document);
}

EditorDocument& EditorFixture::ShowAndActivate(const std::string& text, int codePage) {
  EditorDocument& document = NewDocument(text, codePage);
  ShowRecorded(SubstituteEditor::kMainView, document);
  editor_->Notify(NPPN_BUFFERACTIVATED);
  return document;
}

EditorDocument& EditorFixture::NewDocument(const std::string& text, int codePage) {
  // Each document is allocated on its own, so the reference handed out stays valid when a later
  // call makes the vector grow.
  documents_.push_back(std::make_unique<EditorDocument>(text, codePage));
  return *documents_.back();
}

void EditorFixture::ShowRecorded(int view, EditorDocument& document) {
  editor_->Show(view, document, Recorded(document));
}

Scintilla::IDocument* EditorFixture::Recorded(EditorDocument& document) {
  // Each call adds a recorder, so one document shown in both views has two, both writing to log_.
  recorders_.push_back(std::make_unique<RecordingDocument>(document.Access(), log_));
  return recorders_.back().get();
}

std::vector<int32_t> EditorFixture::StylesOf(const EditorDocument& document) {
  std::vector<int32_t> styles;
  // Plain char may be signed: without the cast, style 200 would then come out as -56.
  for (const char style : document.Styles()) styles.push_back(static_cast<unsigned char>(style));
  return styles;
}

}  // namespace Velmoric
