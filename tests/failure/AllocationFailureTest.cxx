// Running out of memory at any allocation of setInfo, of a lex pass or of CreateLexer: nothing
// reaches the host, the menu entry is filled, and what a pass handed to the document stays.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "plugin/HostMessages.h"
#include "rules/DefaultRuleDocument.h"
#include "tests/e2e/EditorFixture.h"
#include "tests/failure/FailingAllocator.h"
#include "tests/support/ExampleCases.h"

namespace fs = std::filesystem;

namespace Velmoric {
namespace {

// More than any of these operations allocates: the loops end when nothing failed.
constexpr long kEnough = 100000;

class AllocationFailureTest : public EditorFixture {
 protected:
  void SetUp() override { fs::create_directory(config()); }
};

TEST_F(AllocationFailureTest, SetInfoFillsTheMenuAndKeepsOrReplacesTheRuleFileWhole) {
  for (long count = 0; count < kEnough; ++count) {
    SCOPED_TRACE("allocation " + std::to_string(count));
    WriteBytes(ruleFile(), "the user's rules");
    SubstituteEditor editor(PluginLibraryPath());
    ASSERT_TRUE(editor.ok()) << editor.error();
    editor.settings.configDirectory = HostPath(config());
    {
      FailingAllocations failing(count);
      editor.entry().setInfo(editor.handles());  // nothing may escape
    }
    int entries = 0;
    FuncItem* table = editor.entry().getFuncsArray(&entries);
    EXPECT_EQ(std::u16string(table[0]._itemName), u"Hello Notepad++");
    const std::string file = ReadBytes(ruleFile());
    EXPECT_TRUE(file == "the user's rules" || file.size() == 5740u) << file.size();
    if (!AnAllocationFailed()) break;
  }
}

TEST_F(AllocationFailureTest, APassThatRunsOutOfMemoryKeepsWhatItHandedToTheDocument) {
  StartEditor();
  std::string text;
  for (int i = 0; i < 300; ++i) text += "x = foo(1, \"s\"); // note " + std::to_string(i) + "\n";
  Document& document = ShowAndActivate(text);
  const std::string complete = document.styles();
  for (long count = 0; count < kEnough; ++count) {
    SCOPED_TRACE("allocation " + std::to_string(count));
    document.SetStylesForTest(std::string(text.size(), 'z'));
    {
      FailingAllocations failing(count);
      editor_->Notify(NPPN_BUFFERACTIVATED);
    }
    const std::string& styles = document.styles();
    const size_t kept = styles.find('z');
    EXPECT_EQ(styles.substr(0, kept), complete.substr(0, kept));
    if (kept != std::string::npos) {
      EXPECT_EQ(styles.find_first_not_of('z', kept), std::string::npos);
    }
    EXPECT_EQ(document.overflowingWrites(), 0u);
    if (!AnAllocationFailed()) {
      EXPECT_EQ(styles, complete);
      break;
    }
    editor_->log.Clear();
  }
}

TEST_F(AllocationFailureTest, LexerObjectsThatCannotBeAllocatedAreNull) {
  StartEditor();
  FailingAllocations failing(0);
  EXPECT_EQ(editor_->entry().CreateLexer("Velmoric"), nullptr);
  EXPECT_EQ(editor_->entry().GetLexerFactory(0)(), nullptr);
}

}  // namespace
}  // namespace Velmoric
