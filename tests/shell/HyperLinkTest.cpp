/*
 * Tests wxHyperLink with real pointer input from wxUIActionSimulator. Each test gets a fresh frame
 * with a link whose label is a URL, and the event loop is pumped so enter, leave and click events
 * are handled before the checks. Links the desktop opens go to a LinkRecorder set up once for the
 * whole suite. Its record file grows across tests, so every test notes the count before acting and
 * waits for new lines past it.
 */
#include "EventPump.h"
#include "LinkRecorder.h"
#include "wxHyperLink.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

class HyperLinkTest : public testing::Test {
protected:
  // Made once, before any link is opened, so every open in the suite is caught by the recorder.
  static void SetUpTestSuite() { recorder = new LinkRecorder(std::getenv("HOME")); }
  static void TearDownTestSuite() {
    delete recorder;
    recorder = nullptr;
  }

  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, "link test", wxPoint(50, 50), wxSize(400, 200));
    auto* panel = new wxPanel(frame);
    link = new wxHyperLink(panel, wxID_ANY, "http://label.example", wxPoint(40, 40));
    frame->Show();
    EventPump::until([this] { return frame->IsShownOnScreen(); }, 2s);
    // The extra pump lets pending show and paint events finish before the pointer is moved.
    EventPump::pumpFor(100ms);
  }
  void TearDown() override {
    frame->Destroy();
    // Destroy only schedules deletion; flushing runs it, so the next test starts without the old
    // frame.
    EventPump::flush();
  }

  wxPoint linkCentre() const {
    // MouseMove takes screen coordinates, so the link's centre is converted from its client
    // coordinates.
    return link->ClientToScreen(wxPoint(link->GetSize().x / 2, link->GetSize().y / 2));
  }
  void moveTo(const wxPoint& point) {
    simulator.MouseMove(point);
    // Pumping after the move lets enter and leave events change colour and cursor before the test
    // checks them.
    EventPump::pumpFor(150ms);
  }

  static LinkRecorder* recorder;
  wxFrame* frame = nullptr;
  wxHyperLink* link = nullptr;
  wxUIActionSimulator simulator;
};

LinkRecorder* HyperLinkTest::recorder = nullptr;

} // namespace

TEST_F(HyperLinkTest, CreatedBlueUnderlinedWithItsTextSize) {
  EXPECT_EQ(link->GetForegroundColour(), wxColour("BLUE"));
  EXPECT_EQ(link->GetNormalColour(), wxColour("BLUE"));
  EXPECT_EQ(link->GetHoverColour(), wxColour("RED"));
  EXPECT_EQ(link->GetVisitedColour(), wxColour("PURPLE"));
  EXPECT_TRUE(link->GetFont().GetUnderlined());
  EXPECT_TRUE(link->GetURL().empty());
  EXPECT_EQ(link->GetBestSize(), link->GetTextExtent("http://label.example"));
  // A default-constructed link has no window and no normal colour set. The class must also be
  // registered by name as a kind of wxControl.
  const wxHyperLink byName;
  EXPECT_FALSE(byName.GetNormalColour().IsOk());
  EXPECT_TRUE(wxClassInfo::FindClass("wxHyperLink")->IsKindOf(wxCLASSINFO(wxControl)));
}

TEST_F(HyperLinkTest, PointerAndClickChangeColourAndCursor) {
  const std::size_t before = recorder->opened().size();
  link->SetURL("https://target.example/page");
  moveTo(linkCentre());
  EXPECT_EQ(link->GetForegroundColour(), wxColour("RED"));
  EXPECT_TRUE(link->GetCursor().IsOk());
  EXPECT_TRUE(link->GetCursor().IsSameAs(link->GetHoverCursor()));
  // (300, 150) lies in the frame but away from the link, so the pointer leaves it and colour and
  // cursor are restored.
  moveTo(frame->ClientToScreen(wxPoint(300, 150)));
  EXPECT_EQ(link->GetForegroundColour(), wxColour("BLUE"));
  EXPECT_FALSE(link->GetCursor().IsOk());

  moveTo(linkCentre());
  simulator.MouseClick();
  EventPump::pumpFor(150ms);
  // After a click the link takes the visited colour and keeps it after the pointer leaves.
  EXPECT_EQ(link->GetForegroundColour(), wxColour("PURPLE"));
  ASSERT_TRUE(recorder->waitFor(before + 1, 5000));
  EXPECT_EQ(recorder->opened().back(), "https://target.example/page");
  moveTo(frame->ClientToScreen(wxPoint(300, 150)));
  EXPECT_EQ(link->GetForegroundColour(), wxColour("PURPLE"));
}

TEST_F(HyperLinkTest, SettersRecolourOnlyTheColourInUse) {
  // Only the setter for the colour in use, the normal one here, recolours the link at once;
  // visited and hover are only stored.
  link->SetNormalColour(wxColour("GREEN"));
  EXPECT_EQ(link->GetForegroundColour(), wxColour("GREEN"));
  link->SetVisitedColour(wxColour("YELLOW"));
  EXPECT_EQ(link->GetForegroundColour(), wxColour("GREEN"));
  link->SetHoverColour(wxColour("CYAN"));
  EXPECT_EQ(link->GetForegroundColour(), wxColour("GREEN"));
  EXPECT_EQ(link->GetHoverColour(), wxColour("CYAN"));
}

TEST_F(HyperLinkTest, ExecuteLinkBySchemeOnly) {
  struct Case {
    std::string link;
    bool opens;
  };
  // Only the exact lower-case schemes http, https, ftp and mailto are opened. An ignored link is
  // shown by no new record after 300 ms.
  const std::vector<Case> cases = {{"http://a.example", true}, {"https://b.example", true},
                                   {"ftp://c.example", true},  {"mailto:d@e.example", true},
                                   {"HTTP://x", false},        {"gopher:x", false},
                                   {"Mailto:x", false},        {"file:///etc/passwd", false}};
  for (const Case& c : cases) {
    const std::size_t before = recorder->opened().size();
    wxHyperLink::ExecuteLink(wxString::FromUTF8(c.link));
    if (c.opens) {
      ASSERT_TRUE(recorder->waitFor(before + 1, 5000)) << c.link;
      EXPECT_EQ(recorder->opened().back(), c.link);
    } else {
      EventPump::pumpFor(300ms);
      EXPECT_EQ(recorder->opened().size(), before) << c.link;
    }
  }
}

TEST_F(HyperLinkTest, LinkWithoutUrlOpensItsLabel) {
  const std::size_t before = recorder->opened().size();
  moveTo(linkCentre());
  // The double click makes two clicks and so two opens; with the URL empty, the first of them must
  // be the label.
  simulator.MouseDblClick();
  ASSERT_TRUE(recorder->waitFor(before + 2, 5000));
  EXPECT_EQ(recorder->opened()[before], "http://label.example");
}
