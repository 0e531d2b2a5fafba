// Notifications that ask the current view to re-colour, and those that do not.
#include <gtest/gtest.h>

#include "plugin/HostMessages.h"
#include "tests/support/EditorFixture.h"

namespace Velmoric {
namespace {

class NotificationTest : public EditorFixture {};

// The SCI_COLOURISE messages that the views received.
std::vector<std::string> ColouriseRequests(const EventLog& log) {
  std::vector<std::string> requests;
  for (const HostEvent& event : log.events()) {
    if (event.isMessage && event.message == SCI_COLOURISE) requests.push_back(event.ToString());
  }
  return requests;
}

TEST_F(NotificationTest, RecolouringCodesSendOneRequestToTheCurrentView) {
  struct ViewCase {
    int answer;
    const char* expected;  // nullptr: nothing is sent
  };
  const ViewCase views[] = {
      {0, "main SCI_COLOURISE 0 -1"},
      {1, "second SCI_COLOURISE 0 -1"},
      {2, "second SCI_COLOURISE 0 -1"},
      {-1, nullptr},
  };
  for (const unsigned int code : {1010u, 1012u, 1027u}) {
    for (const ViewCase& v : views) {
      SCOPED_TRACE("code " + std::to_string(code) + ", view " + std::to_string(v.answer));
      editor_->settings.currentView = v.answer;
      log_.Clear();
      editor_->Notify(code);
      const std::vector<std::string> requests = ColouriseRequests(log_);
      if (v.expected) {
        EXPECT_EQ(requests, std::vector<std::string>{v.expected});
      } else {
        EXPECT_TRUE(requests.empty());
      }
      // Only the question about the view precedes the request.
      ASSERT_FALSE(log_.events().empty());
      EXPECT_EQ(log_.events()[0].ToString(), "npp NPPM_GETCURRENTSCINTILLA");
    }
  }
}

TEST_F(NotificationTest, OtherCodesSendNothing) {
  for (const unsigned int code :
       {0u, 1000u, 1009u, 1011u, 1013u, 1026u, 1028u, 2000u, 0xFFFFFFFFu}) {
    log_.Clear();
    editor_->Notify(code);
    EXPECT_TRUE(log_.events().empty()) << code;
  }
}

}  // namespace
}  // namespace Velmoric
