// Every label whole and every control usable: the dialogs and the main
// window of vorlaControl and the window of vorlaServer, as built and shown
// at default preferences; the dialogs over a main window, as the program
// opens them, under a window manager on an X server of their own.
#include "ShellTestSupport.h"

#include "AllWindows.h"
#include "AppAbout.h"
#include "AppFrame.h"
#include "CharPickerDlg.h"
#include "CommandIds.h"
#include "EventPump.h"
#include "GtkShown.h"
#include "LayoutCheck.h"
#include "ModalDriver.h"
#include "PreferenceDlg.h"
#include "VorlaServerFrame.h"
#include "myFindReplaceDlg.h"
#include "myGotoDlg.h"

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/statbox.h>
#include <wx/treectrl.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

class WindowLayoutTest;

// Faults found by a check of a window's own kind.
using Faults = std::function<std::vector<std::string>()>;

// Looks at one window while it is shown, with the check of its kind, if any.
using Inspect = std::function<void(wxWindow&, const Faults& extra)>;

struct ShownWindow {
  const char* name;
  void (*open)(WindowLayoutTest&, const Inspect&);
  size_t views; // how many states of the window are inspected
};

void PrintTo(const ShownWindow& shown, std::ostream* out) { *out << shown.name; }

class WindowLayoutTest : public ShellTest, public testing::WithParamInterface<ShownWindow> {
public:
  using ShellTest::newFrame;

protected:
  // The dialogs run their modal loops: no scripted answers.
  void SetUp() override {
    ShellTest::SetUp();
    dialogs.reset();
  }
};

std::string name(const wxWindow& window) { return window.GetLabel().utf8_string(); }

std::string rectText(const wxRect& rect) {
  return std::to_string(rect.x) + "," + std::to_string(rect.y) + " " + std::to_string(rect.width) +
         "x" + std::to_string(rect.height);
}

// The table shows every cell whole, with no scroll bar over it.
std::vector<std::string> gridFaults(wxGrid& grid) {
  std::vector<std::string> faults;
  wxSize cells;
  for (int col = 0; col < grid.GetNumberCols(); ++col)
    cells.x += grid.GetColSize(col);
  for (int row = 0; row < grid.GetNumberRows(); ++row)
    cells.y += grid.GetRowSize(row);
  const wxSize area = grid.GetGridWindow()->GetClientSize();
  if (area.x < cells.x || area.y < cells.y)
    faults.push_back("the grid shows " + std::to_string(area.x) + "x" + std::to_string(area.y) +
                     " of its cells' " + std::to_string(cells.x) + "x" + std::to_string(cells.y));
  if (grid.HasScrollbar(wxHORIZONTAL) || grid.HasScrollbar(wxVERTICAL))
    faults.push_back("the grid has a scroll bar");
  for (int row = 0; row < grid.GetNumberRows(); ++row)
    for (int col = 0; col < grid.GetNumberCols(); ++col)
      if (!grid.IsVisible(row, col, true))
        faults.push_back("cell " + std::to_string(row) + "," + std::to_string(col) +
                         " is not whole");
  return faults;
}

// Every item's text lies whole inside the tree.
std::vector<std::string> treeFaults(wxTreeCtrl& tree) {
  std::vector<std::string> faults;
  const wxSize client = tree.GetClientSize();
  std::vector<wxTreeItemId> items{tree.GetRootItem()};
  while (!items.empty()) {
    const wxTreeItemId item = items.back();
    items.pop_back();
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree.GetFirstChild(item, cookie); child.IsOk();
         child = tree.GetNextChild(item, cookie))
      items.push_back(child);
    wxRect text;
    if (item == tree.GetRootItem() || !tree.GetBoundingRect(item, text, true))
      continue;
    if (text.x < 0 || text.GetRight() >= client.x || text.y < 0 || text.GetBottom() >= client.y)
      faults.push_back("tree item \"" + tree.GetItemText(item).utf8_string() + "\" at " +
                       rectText(text) + " is cut by the tree's " + std::to_string(client.x) + "x" +
                       std::to_string(client.y));
  }
  return faults;
}

// What a control laid out over a static box keeps clear of the box's frame
// line, at the sides and the bottom; at the top it stays below the label.
constexpr int FRAME_CLEARANCE = 3;

// Controls laid out over a static box keep clear of its frame.
std::vector<std::string> boxFaults(const wxWindow& window) {
  std::vector<std::string> faults;
  for (wxWindow* child : allChildren(window)) {
    auto* box = dynamic_cast<wxStaticBox*>(child);
    if (!box || !box->IsShownOnScreen())
      continue;
    int top = 0;
    int other = 0;
    box->GetBordersForSizer(&top, &other);
    const wxRect frame = box->GetRect();
    const wxRect inside(frame.x + FRAME_CLEARANCE, frame.y + top, frame.width - 2 * FRAME_CLEARANCE,
                        frame.height - top - FRAME_CLEARANCE);
    for (wxWindow* sibling : box->GetParent()->GetChildren()) {
      const wxRect rect = sibling->GetRect();
      if (sibling == box || !sibling->IsShown() || !frame.Intersects(rect) || inside.Contains(rect))
        continue;
      faults.push_back(wxString(sibling->GetClassInfo()->GetClassName()).utf8_string() + " \"" +
                       name(*sibling) + "\" at " + rectText(rect) + " touches the frame of \"" +
                       name(*box) + "\" at " + rectText(frame));
    }
  }
  return faults;
}

// Inspects a modal dialog once it runs, then ends it.
ModalDriver::Step inspectAndCancel(const Inspect& inspect) {
  return [inspect](wxDialog& dialog) {
    inspect(dialog, {});
    dialog.EndModal(wxID_CANCEL);
  };
}

void findReplace(WindowLayoutTest& test, const Inspect& inspect) {
  myFindReplaceDlg dialog(test.newFrame(), wxEmptyString, wxEmptyString, 0, wxDEFAULT_DIALOG_STYLE);
  for (const long mode :
       {long(FIND_MODE_REPLACE), long(wxDEFAULT_DIALOG_STYLE), long(FIND_MODE_FILES)}) {
    ModalDriver driver({inspectAndCancel(inspect)});
    dialog.ShowModal(mode);
  }
}

void gotoLine(WindowLayoutTest& test, const Inspect& inspect) {
  myGotoDlg dialog(test.newFrame(), wxDEFAULT_DIALOG_STYLE);
  dialog.SetPosition(123456);
  ModalDriver driver({inspectAndCancel(inspect)});
  dialog.ShowModal(0);
}

void charPicker(WindowLayoutTest& test, const Inspect& inspect) {
  AppFrame* frame = test.newFrame();
  ModalDriver driver({[&inspect](wxDialog& dialog) {
    const std::vector<wxGrid*> grids = childrenOfType<wxGrid>(dialog);
    ASSERT_EQ(grids.size(), 1u);
    inspect(dialog, [grid = grids.front()] { return gridFaults(*grid); });
    dialog.EndModal(wxID_CANCEL);
  }});
  wxString picked;
  CharPickerDlg dialog(frame, &picked);
}

void preferences(WindowLayoutTest& test, const Inspect& inspect) {
  AppFrame* frame = test.newFrame();
  ModalDriver driver({[&inspect](wxDialog& dialog) {
    const std::vector<wxNotebook*> books = childrenOfType<wxNotebook>(dialog);
    ASSERT_EQ(books.size(), 1u);
    for (size_t page = 0; page < books.front()->GetPageCount(); ++page) {
      books.front()->SetSelection(page);
      EventPump::flush();
      inspect(dialog, {});
    }
    dialog.EndModal(wxID_CANCEL);
  }});
  PreferenceDlg dialog(frame, wxDEFAULT_DIALOG_STYLE);
}

void aboutBox(WindowLayoutTest& test, const Inspect& inspect) {
  AppAbout box(test.newFrame(), 0);
  ModalDriver driver({inspectAndCancel(inspect)});
  box.ShowModal();
}

void windowList(WindowLayoutTest& test, const Inspect& inspect) {
  AppFrame* frame = test.newFrame();
  ModalDriver driver({inspectAndCancel(inspect)});
  AllWindows dialog(frame);
}

void mainFrame(WindowLayoutTest& test, const Inspect& inspect) {
  AppFrame* frame = test.newFrame();
  EventPump::flush();
  const std::vector<wxTreeCtrl*> trees = childrenOfType<wxTreeCtrl>(*frame);
  ASSERT_EQ(trees.size(), 1u);
  inspect(*frame, [tree = trees.front()] { return treeFaults(*tree); });
}

void monitor(WindowLayoutTest&, const Inspect& inspect) {
  auto* frame = new VorlaServerFrame(0);
  frame->Show();
  EventPump::flush();
  inspect(*frame, {});
  frame->Destroy();
  EventPump::flush();
}

const ShownWindow shownWindows[] = {
    {"FindReplace", findReplace, 3}, {"Goto", gotoLine, 1},   {"CharPicker", charPicker, 1},
    {"Preferences", preferences, 3}, {"About", aboutBox, 1},  {"WindowList", windowList, 1},
    {"MainFrame", mainFrame, 1},     {"Monitor", monitor, 1},
};

TEST_P(WindowLayoutTest, EveryLabelWholeAndEveryControlUsable) {
  size_t views = 0;
  GetParam().open(*this, [&views](wxWindow& window, const Faults& extra) {
    ++views;
    const auto faultsNow = [&] {
      std::vector<std::string> faults = layoutFaults(window);
      if (extra) {
        const std::vector<std::string> own = extra();
        faults.insert(faults.end(), own.begin(), own.end());
      }
      const std::vector<std::string> boxes = boxFaults(window);
      faults.insert(faults.end(), boxes.begin(), boxes.end());
      return faults;
    };
    // The window manager sizes the window a moment after it is shown, later
    // on a busy machine.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    std::vector<std::string> faults;
    do {
      EventPump::pumpFor(std::chrono::milliseconds(300));
      faults = faultsNow();
    } while (!faults.empty() && std::chrono::steady_clock::now() < deadline);
    EXPECT_EQ(describeFaults(faults), "") << name(window);
  });
  EXPECT_EQ(views, GetParam().views);
}

// The letter that a label marks as its mnemonic, lower-case; 0 for none.
char mnemonicOf(const wxString& label) {
  for (size_t i = 0; i + 1 < label.size(); ++i) {
    if (label[i] != '&')
      continue;
    if (label[i + 1] != '&')
      return static_cast<char>(wxTolower(label[i + 1]));
    ++i;
  }
  return 0;
}

// The labels that a window's shown controls carry, as GTK shows them: every
// item of a radio box.
std::vector<wxString> shownLabels(const wxWindow& window) {
  std::vector<wxString> labels;
  for (wxWindow* child : allChildren(window)) {
    if (!child->IsShownOnScreen())
      continue;
    if (auto* button = dynamic_cast<wxButton*>(child))
      labels.push_back(wxString::FromUTF8(gtkButtonLabel(*button)));
    else if (auto* radio = dynamic_cast<wxRadioBox*>(child))
      for (unsigned item = 0; item < radio->GetCount(); ++item)
        labels.push_back(radio->GetString(item));
    else
      labels.push_back(child->GetLabel());
  }
  return labels;
}

// Every button shows its own label and every menu item no accelerator but
// its own; no two shown controls share a mnemonic: Alt with a marked letter
// reaches the one control that marks it.
TEST_P(WindowLayoutTest, OwnLabelsOwnAcceleratorsAndUniqueMnemonics) {
  size_t views = 0;
  GetParam().open(*this, [&views](wxWindow& window, const Faults&) {
    ++views;
    for (const wxButton* button : childrenOfType<wxButton>(window))
      EXPECT_EQ(gtkButtonLabel(*button), button->GetLabel().utf8_string()) << name(window);
    if (const auto* frame = dynamic_cast<const wxFrame*>(&window); frame && frame->GetMenuBar()) {
      for (size_t menu = 0; menu < frame->GetMenuBar()->GetMenuCount(); ++menu)
        EXPECT_EQ(itemsWithAddedAccelerators(*frame->GetMenuBar()->GetMenu(menu)),
                  std::vector<std::string>{})
            << name(window);
    }
    std::map<char, wxString> marked;
    for (const wxString& label : shownLabels(window)) {
      const char mnemonic = mnemonicOf(label);
      if (mnemonic == 0)
        continue;
      const auto [first, added] = marked.emplace(mnemonic, label);
      EXPECT_TRUE(added) << name(window) << ": \"" << label << "\" and \"" << first->second
                         << "\" share Alt+" << mnemonic;
    }
  });
  EXPECT_EQ(views, GetParam().views);
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowLayoutTest, testing::ValuesIn(shownWindows),
                         [](const testing::TestParamInfo<ShownWindow>& shown) {
                           return std::string(shown.param.name);
                         });

} // namespace
