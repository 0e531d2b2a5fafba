// The rule file's path, built from the host's reply as it stands, and no path without one.
#include "plugin/RuleFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "host/HostWindows.h"
#include "plugin/HostMessages.h"

namespace Velmoric {
namespace {

// A main window that answers the configuration directory as Notepad++ does: the directory and
// its zero when both fit the buffer, nothing at all when they do not. An unterminated reply
// fills the whole buffer and writes no zero, as a faulty host might.
class DirectoryReply final : public MessageHandler {
 public:
  DirectoryReply(WideString reply, bool terminated)
      : reply_(std::move(reply)), terminated_(terminated) {}
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != NPPM_GETPLUGINSCONFIGDIR || lParam == 0) return 0;
    auto* buffer = reinterpret_cast<WideChar*>(lParam);
    if (!terminated_) {
      std::fill_n(buffer, wParam, u'd');
      return 1;
    }
    if (reply_.size() >= wParam) return 0;
    std::copy(reply_.begin(), reply_.end(), buffer);
    buffer[reply_.size()] = 0;
    return 1;
  }

 private:
  WideString reply_;
  bool terminated_;
};

struct PathCase {
  const char* what;
  WideString reply;
  bool terminated;
  WideString path;  // empty: no rule file
};

TEST(RuleFileTest, AppendsTheFileNameToTheReplyAsItStandsOrGivesNoPath) {
  // Deeper than MAX_PATH, as a portable Notepad++ in a deep folder has it.
  const WideString deep = u"C:\\" + WideString(300, u'd');
  const WideString longest = u"C:\\" + WideString(kConfigDirectoryCapacity - 4, u'd');
  const PathCase cases[] = {
      {"a plain directory", u"C:\\cfg", true, u"C:\\cfg\\Velmoric.xml"},
      {"a trailing backslash is kept", u"C:\\cfg\\", true, u"C:\\cfg\\\\Velmoric.xml"},
      {"characters beyond Latin-1", u"D:\\\u0141\u0416", true, u"D:\\\u0141\u0416\\Velmoric.xml"},
      {"deeper than MAX_PATH", deep, true, deep + u"\\Velmoric.xml"},
      {"the longest reply the buffer holds", longest, true, longest + u"\\Velmoric.xml"},
      {"too long to be answered: no rule file, not one at the drive's root", longest + u"d", true,
       u""},
      {"no reply", u"", true, u""},
      {"a reply without its terminating zero", u"", false, u""},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.what);
    DirectoryReply reply(c.reply, c.terminated);
    HostWindow npp(reply);
    EXPECT_EQ(ruleFilePath(npp.handle()), c.path);
  }
  // No window at all answers nothing.
  EXPECT_EQ(ruleFilePath(nullptr), u"");
}

}  // namespace
}  // namespace Velmoric
