// What velmoric check found: faults and warnings, each on the line of the rule file it is
// about, written as soon as it is known.
#ifndef VELMORIC_TOOLS_CHECK_CHECKREPORT_H
#define VELMORIC_TOOLS_CHECK_CHECKREPORT_H

#include <chrono>
#include <string>

#include "tools/velmoric/run/CommandIo.h"

namespace Velmoric {

struct CheckReport {
  std::string name;  // the rule file's, or "(default rules)"
  CommandIo& io;
  bool verbose = false;  // --verbose: what the plug-in makes of every rule, not only findings
  int faults = 0;
  int warnings = 0;

  // A fault makes the file fail: the plug-in drops a rule, colours nothing, or the text does
  // not show.
  void Fault(int line, const std::string& message) {
    Line(line, "fault: " + message);
    ++faults;
  }
  // What the author may not expect, though the rules work as written.
  void Warning(int line, const std::string& message) {
    Line(line, "warning: " + message);
    ++warnings;
  }
  // A line for --verbose only.
  void Detail(int line, const std::string& message) {
    if (verbose) Line(line, message);
  }
  // A fault of the script rather than a line of the rule file.
  void ScriptFault(const std::string& script, const std::string& message) {
    Write(script + ": fault: " + message);
    ++faults;
  }
  // The last line: what was read and what was found.
  void Summary(int tokens, int rules) {
    Write(name + ": " + std::to_string(tokens) + " Token elements, " + std::to_string(rules) +
          " of them rules; " + Count(faults, "fault") + ", " + Count(warnings, "warning"));
  }
  // By the caller's clock, if it gave one.
  std::chrono::steady_clock::time_point Now() const {
    return io.now ? io.now() : std::chrono::steady_clock::now();
  }

 private:
  // Lines count from 1; the XML reader gives 0 for a document without any.
  void Line(int line, const std::string& message) {
    Write(name + ":" + std::to_string(line < 1 ? 1 : line) + ": " + message);
  }
  void Write(const std::string& line) {
    io.out += line + "\n";
    io.Flush();
  }
  static std::string Count(int count, const char* what) {
    return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
  }
};

}  // namespace Velmoric

#endif
