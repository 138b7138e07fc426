/*
 * Tests the about box by building it unshown, reading its child windows, and running it modally
 * while a one-shot timer clicks OK. The helpers find children by type through dynamic_cast, so
 * each check takes the first child of the asked type. Ctrl is held through the X test extension
 * only while the box is constructed, and the box still shows the other picture afterwards, so it
 * makes that choice at creation. The modal runs measure how long the box stayed open, which tells
 * whether the box's own timer or the test's OK click ended it.
 */
#include "AppAbout.h"
#include "EventPump.h"
#include "PreferenceRecords.h"
#include "ShellGlobals.h"
#include "wxHyperLink.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <chrono>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

// The texts of the box's labels and link, in creation order.
std::vector<std::string> rowTexts(const wxWindow& box) {
  std::vector<std::string> texts;
  // Only labels and links count, so the button, check box and picture never appear among the
  // texts.
  for (const wxWindow* child : box.GetChildren())
    if (dynamic_cast<const wxStaticText*>(child) || dynamic_cast<const wxHyperLink*>(child))
      texts.push_back(child->GetLabel().utf8_string());
  return texts;
}

// Returns the first direct child of type T, or null when there is none; grandchildren are not
// searched.
template <typename T> T* findChild(const wxWindow& box) {
  for (wxWindow* child : box.GetChildren())
    if (auto* found = dynamic_cast<T*>(child))
      return found;
  return nullptr;
}

// Holds Ctrl down through the XTest extension while it lives.
class CtrlHeld {
public:
  CtrlHeld() {
    simulator.KeyDown(WXK_CONTROL);
    // Waits up to 2 s until the toolkit reports Ctrl as down, so the box built next sees the key;
    // the test then checks the state itself.
    EventPump::until([] { return wxGetKeyState(WXK_CONTROL); }, 2s);
  }
  // Releases Ctrl when the scope ends, even when an assertion leaves the test early.
  ~CtrlHeld() { simulator.KeyUp(WXK_CONTROL); }

private:
  wxUIActionSimulator simulator;
};

// Runs the box modally; the OK button is pressed after the given time, if any.
// Returns the time from start to its end.
std::chrono::milliseconds
runModal(AppAbout& box, std::chrono::milliseconds pressOkAfter,
         std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now()) {
  wxTimer okTimer;
  // The handler sends a button event straight to the OK button's handler, so the box ends as it
  // would on a click, with no real pointer input.
  okTimer.Bind(wxEVT_TIMER, [&box](wxTimerEvent&) {
    wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
    click.SetEventObject(box.FindWindow(wxID_OK));
    box.FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(click);
  });
  // A zero or negative time starts no timer, and then only the box itself can end the run.
  if (pressOkAfter.count() > 0)
    okTimer.StartOnce(static_cast<int>(pressOkAfter.count()));
  box.ShowModal();
  // If the box ended before the timer fired, stopping keeps the click from reaching a later run.
  okTimer.Stop();
  // Counted from start, which defaults to the call but may be set earlier, such as to the box's
  // creation, so that the box's own timer is fully covered.
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               start);
}

} // namespace

TEST(AboutBox, RowsInOrder) {
  AppAbout box(nullptr, 0);
  EXPECT_FALSE(box.IsShown());
  EXPECT_EQ(box.GetTitle(), "About...");
  const std::vector<std::string> texts = rowTexts(box);
  const std::string library = wxGetLibraryVersionInfo().GetVersionString().utf8_string();
  // The Thanks-to value is taken from the box itself, so only its position and its non-emptiness
  // are checked; the conditional keeps the list well formed when there are five rows or fewer.
  const std::vector<std::string> expected = {"Build: ",       APP_VERSION,
                                             "Written by: ",  APP_MAINT,
                                             "Thanks to: ",   texts.size() > 5 ? texts[5] : "",
                                             "GUI library: ", library,
                                             "On the web: ",  APP_WEBSITE,
                                             "Bug report: ",  APP_MAIL};
  EXPECT_EQ(texts, expected);
  EXPECT_NE(library.find("wxWidgets 3."), std::string::npos) << library;
  ASSERT_GT(texts.size(), 5u);
  EXPECT_FALSE(texts[5].empty());

  auto* link = findChild<wxHyperLink>(box);
  ASSERT_TRUE(link);
  // The link shows APP_WEBSITE but opens that address with APP_WEBSITE_EXACT appended.
  EXPECT_EQ(link->GetURL(), wxString(APP_WEBSITE) + APP_WEBSITE_EXACT);
  auto* ok = dynamic_cast<wxButton*>(box.FindWindow(wxID_OK));
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->GetLabel(), "OK");
  EXPECT_EQ(box.GetDefaultItem(), ok);
}

TEST(AboutBox, CheckBoxShowsTheSettingAndCannotChange) {
  // Saved and restored because the box reads noSplash from the global preferences when it is
  // constructed.
  const CommonPrefs saved = g_CommonPrefs;
  for (const bool noSplash : {true, false}) {
    g_CommonPrefs.noSplash = noSplash;
    AppAbout box(nullptr, 0);
    auto* check = findChild<wxCheckBox>(box);
    ASSERT_TRUE(check);
    EXPECT_EQ(check->GetLabel(), "Disable splash on startup");
    EXPECT_EQ(check->GetValue(), noSplash);
    // Disabled: the box shows the setting but does not let it be changed.
    EXPECT_FALSE(check->IsEnabled());
  }
  g_CommonPrefs = saved;
}

TEST(AboutBox, SplashPictureWithoutCtrl) {
  // A Ctrl key still held from an earlier test would select the other picture.
  ASSERT_FALSE(wxGetKeyState(WXK_CONTROL));
  AppAbout box(nullptr, 0);
  auto* picture = findChild<wxStaticBitmap>(box);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->GetBitmap().GetSize(), wxSize(320, 320));
  // No timer: the box stays until OK.
  EXPECT_GE(runModal(box, 2600ms), 2500ms);
}

TEST(AboutBox, CtrlHeldShowsTheOtherPictureAndClosesByItself) {
  std::unique_ptr<AppAbout> box;
  std::chrono::steady_clock::time_point opened;
  {
    const CtrlHeld ctrl;
    ASSERT_TRUE(wxGetKeyState(WXK_CONTROL)) << "the X server ignored the simulated Ctrl key";
    // Taken before construction, so the measured time covers the whole of the box's own timer.
    opened = std::chrono::steady_clock::now();
    box = std::make_unique<AppAbout>(nullptr, 0);
  }
  auto* picture = findChild<wxStaticBitmap>(*box);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->GetBitmap().GetSize(), wxSize(570, 506));
  // OK after 10 s only if the timer failed.
  const auto lasted = runModal(*box, 10000ms, opened);
  // Between about 2 s and 9 s means the box's timer ended the run, well before the 10 s fallback
  // click.
  EXPECT_GE(lasted, 1900ms);
  EXPECT_LT(lasted, 9000ms);
  EXPECT_FALSE(box->IsShown());
}

TEST(AboutBox, OkBeforeTheTimerStopsIt) {
  std::unique_ptr<AppAbout> box;
  {
    const CtrlHeld ctrl;
    box = std::make_unique<AppAbout>(nullptr, 0);
  }
  // OK at 300 ms ends the run long before the box's timer would.
  EXPECT_LT(runModal(*box, 300ms), 1500ms);
  // A second run is not ended by the timer of the first.
  EXPECT_GE(runModal(*box, 2600ms), 2500ms);
}

TEST(AboutBox, CloseBoxEndsTheModalRun) {
  AppAbout box(nullptr, 0);
  // CallAfter runs only once the modal loop handles events; if Close did not end ShowModal, the
  // test would hang.
  box.CallAfter([&box] { box.Close(); });
  box.ShowModal();
  EXPECT_FALSE(box.IsShown());
}
