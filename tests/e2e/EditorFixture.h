// A started substitute editor with a configuration directory of its own, for one test.
#ifndef VELMORIC_TESTS_E2E_EDITORFIXTURE_H
#define VELMORIC_TESTS_E2E_EDITORFIXTURE_H

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/SubstituteEditor.h"
#include "host/TempDirectory.h"

namespace Velmoric {

// The built plug-in library, loaded by its file name.
std::filesystem::path PluginLibraryPath();

// The host's spelling of path: UTF-16, as the host hands paths to the plug-in.
WideString HostPath(const std::filesystem::path& path);

// A rule document whose rules element holds body.
std::string RuleDocument(const std::string& body);
// One NORMAL Token element.
std::string Token(const std::string& regex, int lightStyle, int darkStyle);

class EditorFixture : public testing::Test {
 protected:
  // Starts the editor with the configuration directory config() (created beforehand).
  void SetUp() override;
  void StartEditor();

  std::filesystem::path config() const { return home_.path() / "config"; }
  std::filesystem::path ruleFile() const { return config() / "Velmoric.xml"; }
  // Replaces the rule file, as a user's edit does.
  void WriteRules(const std::string& document) const;

  // Shows a new document with text in the main view and activates it, which makes the editor
  // lex it; returns the document.
  Document& ShowAndActivate(const std::string& text, int codePage = 65001);
  // The document's styles as one value per byte.
  static std::vector<int32_t> StylesOf(const Document& document);

  TempDirectory home_;
  // The documents outlive the editor, which shows them until it ends.
  std::vector<std::unique_ptr<Document>> documents_;
  std::unique_ptr<SubstituteEditor> editor_;
};

}  // namespace Velmoric

#endif
