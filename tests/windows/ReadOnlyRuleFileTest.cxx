// How a user keeps hand edits of the rule file across restarts of the editor: a read-only
// rule file is left as it is at start-up, and its rules colour.
#include <gtest/gtest.h>

#include <windows.h>

#include "tests/support/EditorFixture.h"
#include "tests/support/ExampleCases.h"

namespace Velmoric {
namespace {

// The file's read-only attribute, set for the scope, so that the directory can be removed.
class ReadOnly {
 public:
  explicit ReadOnly(const std::filesystem::path& path) : path_(path) {
    set_ = SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_READONLY) != 0;
  }
  ~ReadOnly() { SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_NORMAL); }
  ReadOnly(const ReadOnly&) = delete;
  ReadOnly& operator=(const ReadOnly&) = delete;
  bool set() const { return set_; }
  // Whether the file system keeps it: Wine, which stores the attribute as the Unix write
  // permission, cannot keep a file read-only for root.
  bool kept() const {
    const HANDLE handle =
        CreateFileW(path_.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return true;
    CloseHandle(handle);
    return false;
  }

 private:
  std::filesystem::path path_;
  bool set_ = false;
};

using ReadOnlyRuleFileTest = EditorFixture;

TEST_F(ReadOnlyRuleFileTest, KeepsTheUsersRulesAcrossARestartAndTheyColour) {
  const std::string edited = RuleDocument(Token("b+", 7, 8));
  WriteRules(edited);
  const ReadOnly readOnly(ruleFile());
  ASSERT_TRUE(readOnly.set());
  if (!readOnly.kept()) GTEST_SKIP() << "the file system lets this user write a read-only file";

  editor_.reset();
  StartEditor();
  EXPECT_EQ(ReadBytes(ruleFile()), edited);
  const EditorDocument& document = ShowAndActivate("abbc");
  EXPECT_EQ(StylesOf(document), (std::vector<int32_t>{0, 7, 7, 0}));
}

}  // namespace
}  // namespace Velmoric
