// Start-up through the host: the rule file, the menu table and the plug-in's fixed answers.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "plugin/HostMessages.h"
#include "rules/DefaultRuleDocument.h"
#include "tests/support/EditorFixture.h"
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

// The rule file at the root of the current drive, which a path built from no reply names.
// Removed at the end of the scope if the scope made it, so that a failure leaves nothing.
class RootRuleFile {
 public:
  RootRuleFile() : there_(fs::exists(path_)) {}
  ~RootRuleFile() {
    std::error_code ignored;
    if (made()) fs::remove(path_, ignored);
  }
  RootRuleFile(const RootRuleFile&) = delete;
  RootRuleFile& operator=(const RootRuleFile&) = delete;
  bool made() const { return !there_ && fs::exists(path_); }

 private:
#if defined(_WIN32)
  const fs::path path_ = fs::absolute(L"\\Velmoric.xml");
#else
  const fs::path path_ = "/Velmoric.xml";
#endif
  bool there_;
};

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

TEST_F(StartupTest, WritesTheDefaultDocumentIntoTheFolderAndReadsItBackFromThere) {
  // Deeper than MAX_PATH, as for a portable Notepad++ in a deep folder: a reply cut there
  // would name another file, no reply at all the one at the drive's root.
  fs::path deep = home_.path() / "deep";
  while (HostPath(deep).size() < 300) deep /= std::string(100, 'd');
  const struct {
    const char* what;
    fs::path folder;
  } cases[] = {
      {"named beyond Latin-1", home_.path() / fs::u8path("conf \xC5\x81\xD0\x96")},  // Ł and Ж
      {"deeper than MAX_PATH", deep},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::create_directories(c.folder);
    const RootRuleFile atRoot;
    editor_ = std::make_unique<SubstituteEditor>(PluginLibraryPath());
    editor_->settings.configDirectory = HostPath(c.folder);
    ASSERT_TRUE(editor_->Start()) << editor_->error();
    EXPECT_FALSE(atRoot.made());
    const std::string written = ReadBytes(c.folder / "Velmoric.xml");
    EXPECT_EQ(written.size(), kStoredDefaultDocumentSize);
    EXPECT_EQ(written, StoredDefaultDocument());
    EXPECT_EQ(written.substr(written.size() - 16), "\r\n</NotepadPlus>");
    const EditorDocument& document = ShowAndActivate("if x");
    EXPECT_EQ(document.Styles(), std::string("\3\3\0\1", 4));
  }
}

// A folder that no reply holds (Notepad++ then writes nothing): the start writes no file
// anywhere, and a pass ends as for a missing rule file, with no style and no background.
TEST_F(StartupTest, AFolderTooLongForAnyReplyGetsNoRuleFileAtTheDrivesRoot) {
  const RootRuleFile atRoot;
  fs::create_directory(config());
  editor_ = std::make_unique<SubstituteEditor>(PluginLibraryPath());
  editor_->settings.configDirectory = HostPath(config()) + u"\\" + WideString(32768, u'd');
  Watch();
  ASSERT_TRUE(editor_->Start()) << editor_->error();
  EXPECT_FALSE(atRoot.made());
  EXPECT_TRUE(fs::is_empty(config()));

  log_.Clear();
  const EditorDocument& document = ShowAndActivate("if x");
  EXPECT_EQ(document.Styles(), std::string(4, '\0'));
  EXPECT_TRUE(log_.Backgrounds("main").empty());
  const std::vector<std::string> summary = log_.Summary();
  ASSERT_FALSE(summary.empty());
  EXPECT_EQ(summary.back(), "npp NPPM_GETPLUGINSCONFIGDIR 32768");
}

// The substitute editor's answer, which the tests above take for Notepad++'s.
TEST_F(StartupTest, TheHostAnswersItsConfigurationFolderAsNotepadPlusPlusDoes) {
  editor_ = std::make_unique<SubstituteEditor>(PluginLibraryPath());
  ASSERT_TRUE(editor_->ok()) << editor_->error();
  editor_->settings.configDirectory = u"C:\\cfg";
  const HWND npp = editor_->handles()._nppHandle;
  EXPECT_EQ(SendMessageW(npp, NPPM_GETPLUGINSCONFIGDIR, 0, 0), 6);  // no buffer: the length
  const struct {
    WPARAM capacity;
    LRESULT answer;
    WideString buffer;
  } cases[] = {
      {6, 0, u"xxxxxxxx"},  // no room for the zero: nothing written
      {7, 1, WideString(u"C:\\cfg\0x", 8)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.capacity);
    WideString buffer(8, u'x');
    EXPECT_EQ(SendMessageW(npp, NPPM_GETPLUGINSCONFIGDIR, c.capacity,
                           reinterpret_cast<LPARAM>(buffer.data())),
              c.answer);
    EXPECT_EQ(buffer, c.buffer);
  }
}

// A leftover Velmoric.xml.new linked to another file, as a careless user or an attacker
// leaves it: that file keeps its bytes, and the rule file is the default document.
TEST_F(StartupTest, ALeftoverNewFileLinkedToAnotherFileLeavesThatFileAsItWas) {
  fs::create_directory(config());
  const fs::path precious = home_.path() / "precious";
  WriteBytes(precious, "precious\n");
  fs::create_hard_link(precious, config() / "Velmoric.xml.new");
  StartEditor();
  EXPECT_EQ(ReadBytes(precious), "precious\n");
  EXPECT_EQ(ReadBytes(ruleFile()), StoredDefaultDocument());
  EXPECT_FALSE(fs::exists(config() / "Velmoric.xml.new"));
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
