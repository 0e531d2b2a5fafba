// A started substitute editor with a configuration directory of its own, for one test.
#ifndef VELMORIC_TESTS_SUPPORT_EDITORFIXTURE_H
#define VELMORIC_TESTS_SUPPORT_EDITORFIXTURE_H

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/SubstituteEditor.h"
#include "host/TempDirectory.h"
#include "tests/support/EventLog.h"
#include "tests/support/MessageWatcher.h"
#include "tests/support/RecordingDocument.h"

namespace Velmoric {

// The built plug-in library, loaded by its file name.
std::filesystem::path PluginLibraryPath();

// The host's spelling of path: UTF-16, as the host hands paths to the plug-in.
WideString HostPath(const std::filesystem::path& path);

// The built-in rule document's size on disk: 5,656 bytes of text whose 84 line feeds the
// text-mode write stores as a carriage return and a line feed each.
inline constexpr size_t kStoredDefaultDocumentSize = 5740;

// A rule document whose rules element holds body.
std::string RuleDocument(const std::string& body);
// One NORMAL Token element.
std::string Token(const std::string& regex, int lightStyle, int darkStyle);

class EditorFixture : public testing::Test {
 protected:
  // Starts the editor with the configuration directory config() (created beforehand).
  void SetUp() override;
  void StartEditor();
  // Sets windows in front of editor_'s own that pass every message through log_.
  void Watch();

  std::filesystem::path config() const { return home_.path() / "config"; }
  std::filesystem::path ruleFile() const { return config() / "Velmoric.xml"; }
  // Replaces the rule file, as a user's edit does.
  void WriteRules(const std::string& document) const;

  // Shows a new document with text in the main view and activates it, which makes the editor
  // lex it; returns the document. The lexer's calls go into log_.
  EditorDocument& ShowAndActivate(const std::string& text, int codePage = 65001);
  // A new document that no view shows yet.
  EditorDocument& NewDocument(const std::string& text, int codePage = 65001);
  // Shows document in view; the lexer's calls go into log_.
  void ShowRecorded(int view, EditorDocument& document);
  // The document's access, its calls recorded into log_.
  Scintilla::IDocument* Recorded(EditorDocument& document);
  // The document's styles as one value per byte.
  static std::vector<int32_t> StylesOf(const EditorDocument& document);

  TempDirectory home_;
  // Every message to the host's windows and every call the recorded documents receive.
  EventLog log_;
  // The documents outlive the editor, which shows them until it ends.
  std::vector<std::unique_ptr<EditorDocument>> documents_;
  std::vector<std::unique_ptr<RecordingDocument>> recorders_;
  // In front of editor_'s windows, which they outlive.
  std::unique_ptr<WatchedWindows> watched_;
  std::unique_ptr<SubstituteEditor> editor_;
};

}  // namespace Velmoric

#endif
