// Start-up through the host: the rule file, the menu table and the plug-in's fixed answers.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "plugin/HostMessages.h"
#include "rules/DefaultRuleDocument.h"
#include "tests/e2e/EditorFixture.h"
#include "tests/support/ExampleCases.h"
#include "tests/support/MessageBoxWatcher.h"

namespace fs = std::filesystem;

namespace Velmoric {
namespace {

// The default document as a text-mode write stores it.
std::string StoredDefaultDocument() {
  std::string stored;
  for (const char c : defaultRuleDocument) {
    if (c == '\n') stored += '\r';
    stored += c;
  }
  return stored;
}

class StartupTest : public EditorFixture {
 protected:
  void SetUp() override {}  // each test prepares the directory, then starts

  void ExpectMenuFilled() {
    int count = 0;
    FuncItem* table = editor_->entry().getFuncsArray(&count);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(std::u16string(table[0]._itemName), u"Hello Notepad++");
    EXPECT_NE(table[0]._pFunc, nullptr);
  }
};

TEST_F(StartupTest, WritesTheDefaultDocumentIntoADirectoryNamedBeyondLatin1) {
  const fs::path directory = home_.path() / fs::u8path("conf \xC5\x81\xD0\x96");  // Ł and Ж
  fs::create_directory(directory);
  editor_ = std::make_unique<SubstituteEditor>(PluginLibraryPath());
  editor_->settings.configDirectory = HostPath(directory);
  ASSERT_TRUE(editor_->Start()) << editor_->error();
  const std::string written = ReadBytes(directory / "Velmoric.xml");
  EXPECT_EQ(written.size(), kStoredDefaultDocumentSize);
  EXPECT_EQ(written, StoredDefaultDocument());
  EXPECT_EQ(written.substr(written.size() - 16), "\r\n</NotepadPlus>");
  // The lex pass reads it back from there.
  const EditorDocument& document = ShowAndActivate("if x");
  EXPECT_EQ(document.Styles(), std::string("\3\3\0\1", 4));
}

TEST_F(StartupTest, ReplacesALongerRuleFileWhole) {
  fs::create_directory(config());
  WriteBytes(ruleFile(), std::string(20000, 'x'));
  StartEditor();
  EXPECT_EQ(ReadBytes(ruleFile()), StoredDefaultDocument());
}

TEST_F(StartupTest, LeavesARuleFileThatCannotBeOpenedAndStillFillsTheMenu) {
  // A directory where the rule file should be.
  fs::create_directories(ruleFile() / "inside");
  StartEditor();
  EXPECT_TRUE(fs::is_directory(ruleFile()));
  EXPECT_TRUE(fs::exists(ruleFile() / "inside"));
  ExpectMenuFilled();
}

TEST_F(StartupTest, CreatesNoDirectoryAndStillFillsTheMenu) {
  StartEditor();  // config() was never created
  EXPECT_FALSE(fs::exists(config()));
  ExpectMenuFilled();
}

TEST_F(StartupTest, MenuTableAndFixedAnswers) {
  editor_ = std::make_unique<SubstituteEditor>(PluginLibraryPath());
  ASSERT_TRUE(editor_->ok()) << editor_->error();
  const PluginEntryPoints& e = editor_->entry();

  // Before setInfo the live table is all zero, and still counts two entries.
  int count = 0;
  FuncItem* before = e.getFuncsArray(&count);
  EXPECT_EQ(count, 2);
  const FuncItem zero{};
  EXPECT_EQ(std::memcmp(&before[0], &zero, sizeof zero), 0);

  fs::create_directory(config());
  editor_->settings.configDirectory = HostPath(config());
  ASSERT_TRUE(editor_->Start()) << editor_->error();
  count = 0;
  FuncItem* table = e.getFuncsArray(&count);
  EXPECT_EQ(table, before);
  EXPECT_EQ(count, 2);
  table[0]._cmdID = 22001;  // the host numbers the commands
  table = e.getFuncsArray(&count);
  EXPECT_EQ(std::u16string(table[0]._itemName), u"Hello Notepad++");
  EXPECT_NE(table[0]._pFunc, nullptr);
  EXPECT_EQ(table[0]._cmdID, 22001);
  EXPECT_FALSE(table[0]._init2Check);
  EXPECT_EQ(table[0]._pShKey, nullptr);
  EXPECT_EQ(std::memcmp(&table[1], &zero, sizeof zero), 0);

  const WideChar* name = e.getName();
  EXPECT_EQ(std::u16string(name), u"Velmoric");
  EXPECT_EQ(e.getName(), name);
  EXPECT_EQ(e.isUnicode(), 1);
  for (const UINT message : {0u, 1u, 2028u, 0xFFFFFFFFu}) {
    EXPECT_EQ(e.messageProc(message, 0, 0), 1);
    EXPECT_EQ(e.messageProc(message, ~WPARAM{0}, -1), 1);
  }
}

TEST_F(StartupTest, MenuCommandShowsTheTestBoxEachTimeAndNothingElse) {
  fs::create_directory(config());
  StartEditor();
  int count = 0;
  FuncItem* table = editor_->entry().getFuncsArray(&count);
  log_.Clear();
  const MessageBoxWatcher watcher;
  table[0]._pFunc();
  table[0]._pFunc();
  ASSERT_EQ(watcher.boxes().size(), 2u);
  for (const MessageBoxRecord& box : watcher.boxes()) {
    EXPECT_EQ(box.owner, nullptr);
    EXPECT_EQ(box.text, u"Test");
    EXPECT_EQ(box.caption, u"Test");
    EXPECT_EQ(box.type, static_cast<UINT>(MB_OK));
  }
  EXPECT_TRUE(log_.events().empty());
}

}  // namespace
}  // namespace Velmoric
