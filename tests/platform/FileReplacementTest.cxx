// Replacing a file whole: every step made to fail in turn leaves the old file exactly as it
// was and no new file beside it; a replacement that succeeds leaves the complete new file;
// whatever was left by the new file's name is never written through.
#include "platform/FileReplacement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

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

// What an earlier start, another program or an attacker may have left at "path.new".
enum class Leftover {
  hardLink,
  symbolicLink,
  danglingLink,
  readOnly,
  emptyDirectory,
  fullDirectory,
  directoryLink,
};

struct LeftoverCase {
  const char* what;
  Leftover kind;
  bool removed;  // it goes, and the replacement succeeds; else both stay as they were
};

// The permissions that a file created here gets by default.
fs::perms DefaultPermissions(const fs::path& folder) {
  const fs::path reference = folder / "reference";
  WriteBytes(reference, "");
  const fs::perms perms = fs::status(reference).permissions();
  fs::remove(reference);
  return perms;
}

// Leaves a leftover of kind at fresh, pointing into outside where it points anywhere; false
// when the system cannot make one (Wine makes no symbolic links).
bool MakeLeftover(Leftover kind, const fs::path& fresh, const fs::path& outside) {
  std::error_code error;
  switch (kind) {
    case Leftover::hardLink:
      fs::create_hard_link(outside / "precious", fresh, error);
      break;
    case Leftover::symbolicLink:
      fs::create_symlink(outside / "precious", fresh, error);
      break;
    case Leftover::danglingLink:
      fs::create_symlink(outside / "nowhere", fresh, error);
      break;
    case Leftover::readOnly:
      WriteBytes(fresh, "left");
      fs::permissions(fresh, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                      error);
      break;
    case Leftover::emptyDirectory:
      fs::create_directory(fresh, error);
      break;
    case Leftover::fullDirectory:
      fs::create_directories(fresh / "inside", error);
      break;
    case Leftover::directoryLink:
      fs::create_directory_symlink(outside, fresh, error);
      break;
  }
  return !error && fs::exists(fs::symlink_status(fresh));
}

// Replaces the rule file over each case's leftover, checks what is left, and returns the
// cases whose leftover the system could not make.
std::string ReplaceOverLeftovers(const fs::path& home, const std::vector<LeftoverCase>& cases) {
  const fs::path file = home / "Velmoric.xml";
  const fs::path fresh = home / "Velmoric.xml.new";
  const fs::path outside = home / "outside";
  fs::create_directory(outside);
  WriteBytes(outside / "precious", "precious");
  const fs::perms defaults = DefaultPermissions(home);
  std::string unmade;
  for (const LeftoverCase& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(file, "a user's rules");
    if (!MakeLeftover(c.kind, fresh, outside)) {
      unmade += std::string(unmade.empty() ? "" : "; ") + c.what;
      continue;
    }
    EXPECT_EQ(ReplaceTextFile(file.u16string(), "new\n"), c.removed);
    EXPECT_EQ(Contents(outside / "precious"), "precious");
    EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 1);
    if (c.removed) {
      EXPECT_EQ(Contents(file), "new\r\n");
      EXPECT_EQ(fs::symlink_status(file).type(), fs::file_type::regular);
      EXPECT_EQ(fs::status(file).permissions(), defaults);
      EXPECT_FALSE(fs::exists(fs::symlink_status(fresh)));
    } else {
      EXPECT_EQ(Contents(file), "a user's rules");
      EXPECT_TRUE(fs::exists(fs::symlink_status(fresh)));
    }
    if (c.kind == Leftover::readOnly && fs::exists(fresh)) {
      fs::permissions(fresh, fs::perms::owner_write, fs::perm_options::add);  // to remove it
    }
    fs::remove_all(fresh);
  }
  return unmade;
}

TEST_F(FileReplacementTest, ALeftoverNewFileIsRemovedByItsNameAndNothingIsWrittenThroughIt) {
  // Windows keeps a read-only file from being deleted; clearing the attribute would clear it
  // for every hard link of the file.
#if defined(_WIN32)
  constexpr bool kReadOnlyRemoved = false;
#else
  constexpr bool kReadOnlyRemoved = true;
#endif
  const std::vector<LeftoverCase> cases = {
      {"a hard link to another file", Leftover::hardLink, true},
      {"a read-only file", Leftover::readOnly, kReadOnlyRemoved},
      {"an empty directory", Leftover::emptyDirectory, true},
      {"a directory with a file in it", Leftover::fullDirectory, false},
  };
  EXPECT_EQ(ReplaceOverLeftovers(home_.path(), cases), "");
}

TEST_F(FileReplacementTest, ALeftoverSymbolicLinkIsRemovedItselfAndItsTargetStays) {
  const std::vector<LeftoverCase> cases = {
      {"a symbolic link to another file", Leftover::symbolicLink, true},
      {"a symbolic link to a name that does not exist", Leftover::danglingLink, true},
      {"a symbolic link to a directory", Leftover::directoryLink, true},
  };
  const std::string unmade = ReplaceOverLeftovers(home_.path(), cases);
  if (!unmade.empty()) GTEST_SKIP() << "the system made no leftover for: " << unmade;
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
