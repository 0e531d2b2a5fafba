// Replacing a file whole: every step made to fail in turn leaves the old file exactly as it
// was and no new file beside it; a replacement that succeeds leaves the complete new file.
#include "platform/FileReplacement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "host/TempDirectory.h"

namespace fs = std::filesystem;

namespace Velmoric {
namespace {

enum class Step { create, write, flush, close, replace, none };

const char* StepName(Step step) {
  switch (step) {
    case Step::create:
      return "create";
    case Step::write:
      return "write";
    case Step::flush:
      return "flush";
    case Step::close:
      return "close";
    case Step::replace:
      return "replace";
    case Step::none:
      break;
  }
  return "none";
}

// The system's calls, with one step failing as it fails on a full disk or a lost device: a
// failed write has written part of its bytes, a failed close has closed the file.
class FailingCalls final : public FileCalls {
 public:
  explicit FailingCalls(Step failing) : failing_(failing) {}
  bool injected() const { return injected_; }

  TargetState Target(const NativeName& path, NativeName& target) override {
    return system_.Target(path, target);
  }
  Handle Create(const NativeName& path) override {
    if (Fails(Step::create)) return kNoHandle;
    return system_.Create(path);
  }
  bool Write(Handle file, std::string_view bytes) override {
    if (Fails(Step::write)) {
      system_.Write(file, bytes.substr(0, bytes.size() / 2));
      return false;
    }
    return system_.Write(file, bytes);
  }
  bool Flush(Handle file) override { return !Fails(Step::flush) && system_.Flush(file); }
  bool Close(Handle file) override {
    const bool closed = system_.Close(file);
    return !Fails(Step::close) && closed;
  }
  bool Replace(const NativeName& from, const NativeName& to) override {
    return !Fails(Step::replace) && system_.Replace(from, to);
  }
  void Remove(const NativeName& path) override { system_.Remove(path); }

 private:
  bool Fails(Step step) {
    if (step != failing_) return false;
    injected_ = true;
    return true;
  }

  FileCalls& system_ = SystemFileCalls();
  Step failing_;
  bool injected_ = false;
};

std::optional<std::string> Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class FileReplacementTest : public testing::Test {
 protected:
  fs::path file() const { return home_.path() / "Velmoric.xml"; }
  fs::path fresh() const { return home_.path() / "Velmoric.xml.new"; }
  // Only the file itself and whatever the test put there.
  size_t Entries() const {
    return static_cast<size_t>(
        std::distance(fs::directory_iterator(home_.path()), fs::directory_iterator()));
  }

  TempDirectory home_;
};

TEST_F(FileReplacementTest, AFailedStepLeavesTheOldFileOrNoneAndNothingBesideIt) {
  for (const bool existing : {true, false}) {
    for (const Step step : {Step::create, Step::write, Step::flush, Step::close, Step::replace}) {
      SCOPED_TRACE(std::string(existing ? "over a file, " : "no file yet, ") + StepName(step));
      fs::remove(file());
      if (existing) WriteBytes(file(), "a user's rules\r\n");
      FailingCalls calls(step);
      EXPECT_FALSE(ReplaceTextFile(file().u16string(), "new\nrules\n", calls));
      EXPECT_TRUE(calls.injected());
      EXPECT_EQ(Contents(file()),
                existing ? std::optional<std::string>("a user's rules\r\n") : std::nullopt);
      EXPECT_FALSE(fs::exists(fresh()));
      EXPECT_EQ(Entries(), existing ? 1u : 0u);
    }
  }
}

TEST_F(FileReplacementTest, ASuccessLeavesTheWholeNewFileInTextModeAndNothingBesideIt) {
  const char* const befores[] = {"a longer file than the new one, cut nowhere", "", nullptr};
  for (const char* before : befores) {
    SCOPED_TRACE(before ? before : "no file");
    fs::remove(file());
    if (before) WriteBytes(file(), before);
    WriteBytes(fresh(), "what a crash left behind");
    EXPECT_TRUE(ReplaceTextFile(file().u16string(), "new\nrules"));
    EXPECT_EQ(Contents(file()), "new\r\nrules");
    EXPECT_FALSE(fs::exists(fresh()));
  }
}

TEST_F(FileReplacementTest, WhatCannotBeOpenedForWritingIsLeftAsItIs) {
  fs::create_directories(file() / "inside");
  EXPECT_FALSE(ReplaceTextFile(file().u16string(), "new"));
  EXPECT_TRUE(fs::exists(file() / "inside"));
  EXPECT_FALSE(fs::exists(fresh()));

  const fs::path missing = home_.path() / "missing" / "Velmoric.xml";
  EXPECT_FALSE(ReplaceTextFile(missing.u16string(), "new"));
  EXPECT_FALSE(fs::exists(missing.parent_path()));
}

#if !defined(_WIN32)
TEST_F(FileReplacementTest, ASymbolicLinkStaysAndItsTargetIsReplaced) {
  fs::create_directory(home_.path() / "kept");
  const fs::path target = home_.path() / "kept" / "rules.xml";
  WriteBytes(target, "a user's rules");
  fs::create_symlink("kept/rules.xml", home_.path() / "link");
  fs::create_symlink("link", file());  // a chain of two, relative to their folders
  EXPECT_TRUE(ReplaceTextFile(file().u16string(), "new\n"));
  EXPECT_TRUE(fs::is_symlink(file()));
  EXPECT_EQ(Contents(target), "new\r\n");
  EXPECT_FALSE(fs::exists(home_.path() / "kept" / "rules.xml.new"));

  // A link to a file that does not exist yet: the write creates it.
  fs::remove(target);
  EXPECT_TRUE(ReplaceTextFile(file().u16string(), "again"));
  EXPECT_TRUE(fs::is_symlink(file()));
  EXPECT_EQ(Contents(target), "again");
}
#endif

}  // namespace
}  // namespace Velmoric
