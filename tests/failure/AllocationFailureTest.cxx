// Running out of memory at any allocation of setInfo, of a lex pass or of CreateLexer: nothing
// reaches the host, the menu entry is filled, and what a pass handed to the document stays.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "plugin/HostMessages.h"
#include "rules/DefaultRuleDocument.h"
#include "tests/failure/FailingAllocator.h"
#include "tests/support/EditorFixture.h"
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

// Every loop below makes allocation 0, 1, 2, ... of an operation fail in turn, checks what
// the failure left, and ends with the first step in which the operation made no more
// allocations than that. Each step before it must have had its failure injected, and there
// must be such steps: an operation whose allocations the test does not see proves nothing.
void ExpectInjectedUpTo(long steps) {
  EXPECT_GT(steps, 0) << "no allocation of the operation was made to fail";
  EXPECT_LT(steps, kEnough) << "the operation never ran through";
}

TEST_F(AllocationFailureTest, SetInfoFillsTheMenuAndKeepsOrReplacesTheRuleFileWhole) {
  long count = 0;
  for (; count < kEnough; ++count) {
    SCOPED_TRACE("allocation " + std::to_string(count));
    WriteBytes(ruleFile(), "the user's rules");
    SubstituteEditor editor(PluginLibraryPath());
    ASSERT_TRUE(editor.ok()) << editor.error();
    editor.settings.configDirectory = HostPath(config());
    bool injected = false;
    {
      FailingAllocations failing(count);
      editor.entry().setInfo(editor.handles());  // nothing may escape
      injected = AnAllocationFailed();
    }
    int entries = 0;
    FuncItem* table = editor.entry().getFuncsArray(&entries);
    EXPECT_EQ(std::u16string(table[0]._itemName), u"Hello Notepad++");
    const std::string file = ReadBytes(ruleFile());
    EXPECT_TRUE(file == "the user's rules" || file.size() == kStoredDefaultDocumentSize)
        << file.size();
    EXPECT_FALSE(fs::exists(config() / "Velmoric.xml.new"));
    if (!injected) break;
  }
  ExpectInjectedUpTo(count);
}

TEST_F(AllocationFailureTest, APassThatRunsOutOfMemoryKeepsWhatItHandedToTheDocument) {
  StartEditor();
  std::string text;
  for (int i = 0; i < 300; ++i) text += "x = foo(1, \"s\"); // note " + std::to_string(i) + "\n";
  // Nothing but the editor and the plug-in allocates in a step: no message or call is recorded.
  watched_->watcher = nullptr;
  EditorDocument& document = NewDocument(text);
  editor_->Show(SubstituteEditor::kMainView, document);
  editor_->Notify(NPPN_BUFFERACTIVATED);
  const std::string complete = document.Styles();
  long count = 0;
  for (; count < kEnough; ++count) {
    SCOPED_TRACE("allocation " + std::to_string(count));
    document.SetStyles(std::string(text.size(), 'z'));
    bool injected = false;
    {
      FailingAllocations failing(count);
      editor_->Notify(NPPN_BUFFERACTIVATED);
      injected = AnAllocationFailed();
    }
    const std::string styles = document.Styles();
    const size_t kept = styles.find('z');
    EXPECT_EQ(styles.substr(0, kept), complete.substr(0, kept));
    if (kept != std::string::npos) {
      EXPECT_EQ(styles.find_first_not_of('z', kept), std::string::npos);
    }
    if (!injected) {
      EXPECT_EQ(styles, complete);
      break;
    }
  }
  ExpectInjectedUpTo(count);
}

TEST_F(AllocationFailureTest, LexerObjectsThatCannotBeAllocatedAreNull) {
  StartEditor();
  const LexerFactoryFunction factory = editor_->entry().GetLexerFactory(0);
  {
    FailingAllocations failing(0);
    EXPECT_EQ(editor_->entry().CreateLexer("Velmoric"), nullptr);
    EXPECT_TRUE(AnAllocationFailed());
  }
  {
    FailingAllocations failing(0);
    EXPECT_EQ(factory(), nullptr);
    EXPECT_TRUE(AnAllocationFailed());
  }
}

}  // namespace
}  // namespace Velmoric
