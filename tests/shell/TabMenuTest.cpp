// Right clicks on the tabs of the notebook: the menu of the current tab or
// the Activate menu of another, closed by a real Escape key.
#include "ShellTestSupport.h"

#include "AppBook.h"
#include "AppFrame.h"
#include "CommandIds.h"
#include "EventPump.h"
#include "GtkShown.h"

#include <wx/app.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using TabMenuTest = ShellTest;

// A point on the tab of page index, found by hit-testing the notebook.
bool tabPoint(AppBook* book, int index, wxPoint& point) {
  const wxSize size = book->GetClientSize();
  for (int y = 1; y < std::min(size.GetHeight(), 60); y += 2)
    for (int x = 1; x < size.GetWidth(); x += 4)
      if (book->HitTest(wxPoint(x, y)) == index) {
        point = wxPoint(x, y);
        return true;
      }
  return false;
}

// Right-clicks the tab of page index; returns the menu that popped up, which
// look sees as it opens.
const wxMenu* rightClickTab(AppFrame* frame, int index,
                            const std::function<void(const wxMenu&)>& look = {}) {
  AppBook* book = frame->GetBook();
  wxPoint onTab;
  // New tabs get their place once the display has laid them out.
  EXPECT_TRUE(EventPump::until([&] { return tabPoint(book, index, onTab); }));
  const wxMenu* opened = nullptr;
  const auto record = [&](wxMenuEvent& event) {
    opened = event.GetMenu();
    if (look && opened)
      look(*opened);
    event.Skip();
  };
  frame->Bind(wxEVT_MENU_OPEN, record);
  // The popup runs its own loop: close it from there.
  wxTheApp->CallAfter([] { wxUIActionSimulator().Char(WXK_ESCAPE); });
  wxMouseEvent click(wxEVT_RIGHT_UP);
  click.SetPosition(onTab);
  click.SetEventObject(book);
  book->ProcessWindowEvent(click);
  frame->Unbind(wxEVT_MENU_OPEN, record);
  return opened;
}

TEST_F(TabMenuTest, AnotherTabOffersActivate) {
  AppFrame* frame = newFrame();
  command(frame, wxID_NEW);
  command(frame, wxID_NEW);
  const wxMenu* menu = rightClickTab(frame, 0);
  EXPECT_EQ(menu, frame->GetBook()->MenuForTab(0));
  EXPECT_EQ(menuLabels(frame->GetBook()->MenuForTab(0)), std::vector<std::string>{"Activate"});
  EXPECT_EQ(frame->GetCurrentPage(), 2);
  command(frame, ID_PAGE_ACTIVATE);
  EXPECT_EQ(frame->GetCurrentPage(), 0);
  EXPECT_EQ(frame->GetBook()->GetSelection(), 0);
}

TEST_F(TabMenuTest, TheCurrentTabOffersThePageCommands) {
  AppFrame* frame = newFrame();
  command(frame, wxID_NEW);
  const wxMenu* menu = rightClickTab(frame, 1);
  EXPECT_EQ(menu, frame->GetBook()->MenuForTab(1));
  EXPECT_NE(menu, frame->GetBook()->MenuForTab(0));
  command(frame, ID_PAGE_ACTIVATE);
  EXPECT_EQ(frame->GetCurrentPage(), 1);
}

TEST_F(TabMenuTest, TheCurrentTabMenuShowsNoAccelerators) {
  AppFrame* frame = newFrame();
  std::vector<std::string> labels;
  std::vector<std::string> withAccelerators = {"not looked at"};
  rightClickTab(frame, 0, [&](const wxMenu& menu) {
    labels = menuLabels(&menu);
    withAccelerators = itemsWithAccelerators(menu);
  });
  const std::vector<std::string> expected = {"&Save", "Save &as ...", "&Close", "-", "&Print ..."};
  EXPECT_EQ(labels, expected);
  EXPECT_EQ(withAccelerators, std::vector<std::string>{});
}

} // namespace
