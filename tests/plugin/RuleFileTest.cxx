// The rule file's path, built from the host's reply as it stands.
#include "plugin/RuleFile.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "host/HostWindows.h"
#include "plugin/HostMessages.h"

namespace Velmoric {
namespace {

// A main window that answers the configuration directory with reply, unterminated when it
// fills the buffer, and nothing at all for an empty reply.
class DirectoryReply final : public WindowAnswerer {
 public:
  explicit DirectoryReply(WideString reply) : reply_(std::move(reply)) {}
  LRESULT Answer(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != NPPM_GETPLUGINSCONFIGDIR) return 0;
    auto* buffer = reinterpret_cast<WideChar*>(lParam);
    std::copy_n(reply_.begin(), std::min<size_t>(reply_.size(), wParam), buffer);
    return 1;
  }

 private:
  WideString reply_;
};

struct PathCase {
  const char* what;
  WideString reply;
  WideString path;
};

TEST(RuleFileTest, AppendsTheFileNameToTheReplyAsItStands) {
  const WideString full(260, u'd');
  const PathCase cases[] = {
      {"a plain directory", u"C:\\cfg", u"C:\\cfg\\Velmoric.xml"},
      {"a trailing backslash is kept", u"C:\\cfg\\", u"C:\\cfg\\\\Velmoric.xml"},
      {"no reply: the root of the current drive", u"", u"\\Velmoric.xml"},
      {"characters beyond Latin-1", u"D:\\\u0141\u0416", u"D:\\\u0141\u0416\\Velmoric.xml"},
      {"a reply that fills the buffer is read to its end", full, full + u"\\Velmoric.xml"},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.what);
    DirectoryReply reply(c.reply);
    HostWindow npp(reply);
    EXPECT_EQ(ruleFilePath(npp.handle()), c.path);
  }
  // No window at all answers nothing.
  EXPECT_EQ(ruleFilePath(nullptr), u"\\Velmoric.xml");
}

}  // namespace
}  // namespace Velmoric
