// A start on a real full disk: the rule file stays as it was, or there is none, and nothing is
// left beside it. Needs an empty small filesystem that the test may fill, named by
// VELMORIC_SMALL_FILESYSTEM (scripts/with-small-filesystem.sh mounts one); skipped without.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "tests/support/EditorFixture.h"
#include "tests/support/ExampleCases.h"

namespace fs = std::filesystem;

namespace Velmoric {
namespace {

// Fills the filesystem of path with one file, down to its last byte, and removes it again at
// the end of the scope.
class Filler {
 public:
  explicit Filler(fs::path path) : path_(std::move(path)) {
    std::FILE* file = std::fopen(path_.string().c_str(), "wb");
    if (!file) return;
    std::setvbuf(file, nullptr, _IONBF, 0);
    const std::vector<char> chunk(64 * 1024, 'f');
    for (size_t size = chunk.size(); size > 0; size /= 2) {
      while (std::fwrite(chunk.data(), 1, size, file) == size) {
      }
    }
    std::fclose(file);
    full_ = true;  // not even one more byte went in
  }
  ~Filler() {
    std::error_code ignored;
    fs::remove(path_, ignored);
  }
  Filler(const Filler&) = delete;
  Filler& operator=(const Filler&) = delete;
  bool full() const { return full_; }

 private:
  fs::path path_;
  bool full_ = false;
};

class FullDiskStartupTest : public EditorFixture {
 protected:
  void SetUp() override {
    const char* small = std::getenv("VELMORIC_SMALL_FILESYSTEM");
    if (!small || !*small) GTEST_SKIP() << "no small filesystem (VELMORIC_SMALL_FILESYSTEM)";
    root_ = fs::path(VELMORIC_HOST_ROOT) / fs::u8path(small);
    directory_ = root_ / "config";
    fs::remove_all(directory_);
    fs::create_directory(directory_);
  }
  void TearDown() override {
    editor_.reset();
    if (!directory_.empty()) fs::remove_all(directory_);
  }
  void Start() {
    editor_ = std::make_unique<SubstituteEditor>(PluginLibraryPath());
    ASSERT_TRUE(editor_->ok()) << editor_->error();
    editor_->settings.configDirectory = HostPath(directory_);
    ASSERT_TRUE(editor_->Start()) << editor_->error();
    editor_.reset();
  }
  fs::path rules() const { return directory_ / "Velmoric.xml"; }
  fs::path fresh() const { return directory_ / "Velmoric.xml.new"; }

  fs::path root_;
  fs::path directory_;
};

TEST_F(FullDiskStartupTest, LeavesTheOldRuleFileOrNoneAndNothingBesideIt) {
  const std::string edited =
      "<NotepadPlus><Velmoric><Token name=\"a\" type=\"NORMAL\" regex=\"a\" lightStyle=\"5\" "
      "darkStyle=\"6\"/></Velmoric></NotepadPlus>";
  WriteBytes(rules(), edited);
  {
    const Filler filler(root_ / "filler");
    ASSERT_TRUE(filler.full());
    Start();
    EXPECT_EQ(ReadBytes(rules()), edited);
    EXPECT_FALSE(fs::exists(fresh()));

    fs::remove(rules());
    Start();
    EXPECT_FALSE(fs::exists(rules()));
    EXPECT_FALSE(fs::exists(fresh()));
  }
  Start();  // room again
  EXPECT_EQ(fs::file_size(rules()), kStoredDefaultDocumentSize);
  EXPECT_FALSE(fs::exists(fresh()));
}

}  // namespace
}  // namespace Velmoric
