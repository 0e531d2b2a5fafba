// Replacing a file whole: the new contents go to a file beside it, which then takes its place
// in one step, so that a full disk, a failed write or a crash leaves the old file or the new
// one and never a part of either.
#ifndef VELMORIC_PLATFORM_FILEREPLACEMENT_H
#define VELMORIC_PLATFORM_FILEREPLACEMENT_H

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/WideText.h"

namespace Velmoric {

// A path as the system's calls take it: UTF-16 on Windows, UTF-8 elsewhere.
#if defined(_WIN32)
using NativeName = std::wstring;
#else
using NativeName = std::string;
#endif

enum class TargetState {
  absent,    // no file there yet: one may be created
  writable,  // a file that could be opened for writing
  refused,   // read-only, locked, a directory, or its folder missing: leave it alone
};

// The system calls that a replacement makes, in the order it makes them. Tests wrap them to
// make one fail.
class FileCalls {
 public:
  using Handle = std::intptr_t;
  static constexpr Handle kNoHandle = -1;

  virtual ~FileCalls() = default;
  // The file that writing to path would change, through any symbolic links, and whether it
  // could be written.
  virtual TargetState Target(const NativeName& path, NativeName& target) = 0;
  // Creates path as a new file with the default permissions, after removing by its name
  // whatever an earlier start left there: a file, a link (never what it points to) or an empty
  // directory. kNoHandle, with nothing of ours at path, when something stays there or the
  // creation fails.
  virtual Handle Create(const NativeName& path) = 0;
  virtual bool Write(Handle file, std::string_view bytes) = 0;
  // Hands what was written to the disk.
  virtual bool Flush(Handle file) = 0;
  virtual bool Close(Handle file) = 0;
  // Puts from in the place of to, in one step.
  virtual bool Replace(const NativeName& from, const NativeName& to) = 0;
  virtual void Remove(const NativeName& path) = 0;
};

// The operating system's own calls. They keep no state.
FileCalls& SystemFileCalls();

NativeName ToNativeName(const WideString& path);

// Replaces the file at path with bytes, through "path.new". False, with the file at path and
// its folder exactly as they were, when the file exists and cannot be opened for writing, or
// any step fails; the new file is then removed. A symbolic link at path stays and its target
// is replaced. Nothing is ever written through a "path.new" that was there before: a leftover
// that cannot be removed (a directory with something in it; on Windows a read-only file)
// makes the replacement fail.
bool ReplaceFile(const WideString& path, std::string_view bytes,
                 FileCalls& calls = SystemFileCalls());
// The same for a path in the system's own form, which names any file the system has (elsewhere
// than on Windows a backslash is part of a name).
bool ReplaceFile(const NativeName& path, std::string_view bytes,
                 FileCalls& calls = SystemFileCalls());

// The same, with text in text mode: every line feed stored as a carriage return and a line
// feed, on every system.
bool ReplaceTextFile(const WideString& path, std::string_view text,
                     FileCalls& calls = SystemFileCalls());

}  // namespace Velmoric

#endif
