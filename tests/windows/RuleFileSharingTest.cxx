// Windows file sharing: another program's handle on the rule file while the plug-in starts.
#include <gtest/gtest.h>

#include <windows.h>

#include "rules/DefaultRuleDocument.h"
#include "tests/support/EditorFixture.h"
#include "tests/support/ExampleCases.h"

namespace Velmoric {
namespace {

// A handle on path, held for the scope, with the given sharing.
class OpenHandle {
 public:
  OpenHandle(const std::filesystem::path& path, DWORD access, DWORD share)
      : handle_(CreateFileW(path.c_str(), access, share, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~OpenHandle() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  OpenHandle(const OpenHandle&) = delete;
  OpenHandle& operator=(const OpenHandle&) = delete;
  bool ok() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

class RuleFileSharingTest : public EditorFixture {
 protected:
  void SetUp() override { std::filesystem::create_directory(config()); }
};

// The file is replaced by a rename onto it. Windows refuses that while a handle without delete
// sharing is open, and Wine while any handle is: the file then stays whole, where a write into
// it would have gone through. Either way nothing is left beside it.
TEST_F(RuleFileSharingTest, AHandleThatSharesWritingLeavesTheOldFileOrTheNewOneWhole) {
  struct Case {
    const char* what;
    DWORD share;
    bool mayBeReplaced;
  };
  const Case cases[] = {
      {"every kind of sharing", FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, true},
      {"no delete sharing", FILE_SHARE_READ | FILE_SHARE_WRITE, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(ruleFile(), "a user's rules");
    {
      OpenHandle other(ruleFile(), GENERIC_READ | GENERIC_WRITE, c.share);
      ASSERT_TRUE(other.ok());
      StartEditor();
    }
    const std::string file = ReadBytes(ruleFile());
    if (!c.mayBeReplaced || file.size() != kStoredDefaultDocumentSize) {
      EXPECT_EQ(file, "a user's rules");
    }
    EXPECT_FALSE(std::filesystem::exists(config() / "Velmoric.xml.new"));
  }
}

TEST_F(RuleFileSharingTest, AHandleWithoutWriteSharingKeepsTheFileAndTheMenuIsFilled) {
  WriteBytes(ruleFile(), "a user's rules");
  {
    OpenHandle other(ruleFile(), GENERIC_READ, FILE_SHARE_READ);
    ASSERT_TRUE(other.ok());
    StartEditor();
  }
  EXPECT_EQ(ReadBytes(ruleFile()), "a user's rules");
  int count = 0;
  FuncItem* table = editor_->entry().getFuncsArray(&count);
  EXPECT_EQ(std::u16string(table[0]._itemName), u"Hello Notepad++");
}

}  // namespace
}  // namespace Velmoric
