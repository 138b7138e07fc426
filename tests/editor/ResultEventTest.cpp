/*
 * Checks two widgets that report a user's pick to the application's top window. A MessageBoard
 * list turns a double-clicked message into a line reference, and an Outline tree maps template
 * items to command ids. Each test makes a ResultRecorder the top window, parents the widget to it,
 * and reads back the id and text of the events it records. Both widgets queue their event instead
 * of handling it at once, so results appear only after the event loop runs. Synthetic events test
 * the mapping, and real double clicks test the wiring.
 */
#include "CommandIds.h"
#include "EventPump.h"
#include "MessageBoard.h"
#include "ModalDriver.h"
#include "Outline.h"
#include "ResultRecorder.h"

#include <gtest/gtest.h>
#include <wx/imaglist.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A window destroyed at the end of the test; its children go with it.
struct WindowCloser {
  // Destroy, rather than delete, lets wx defer freeing a top-level frame until pending events are
  // done; child widgets are freed with their parent.
  void operator()(wxWindow* window) const { window->Destroy(); }
};
template <typename T> using Owned = std::unique_ptr<T, WindowCloser>;

void sendBoardDoubleClick(MessageBoard& board) {
  wxCommandEvent click(wxEVT_LISTBOX_DCLICK, board.GetId());
  click.SetEventObject(&board);
  // The event carries the current selection, which is wxNOT_FOUND when nothing is selected.
  click.SetInt(board.GetSelection());
  board.GetEventHandler()->ProcessEvent(click);
}

TEST(MessageBoardTest, DoubleClickQueuesTheLineNumberToTheTopWindow) {
  // The rows fit one rule: take the text between the first space and the next colon; if no colon
  // follows, take everything after the first space; with no space the text is empty.
  const struct {
    const char* line;
    const char* text;
  } cases[] = {
      {"line 120:5: unexpected token", "120"},
      {"abc", ""},
      {" line 5:3: x", "line 5"},
      {"Compilation started: Mon", "started"},
      {"Runtime error: identifier 'x' not found", "error"},
      {"line 7 without colon", "7 without colon"},
  };
  Owned<ResultRecorder> top(new ResultRecorder);
  auto* board = new MessageBoard(top.get(), wxID_ANY, wxDefaultPosition, wxSize(-1, -1), 0, nullptr,
                                 wxLB_SINGLE);
  EXPECT_EQ(board->GetName(), "listBox");
  top->Show();
  for (const auto& row : cases)
    board->Append(row.line);
  for (unsigned i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].line);
    top->clear();
    board->SetSelection(static_cast<int>(i));
    sendBoardDoubleClick(*board);
    // The board posts to the top window rather than sending synchronously, so nothing may arrive
    // until the loop runs.
    EXPECT_TRUE(top->results().empty()) << "delivered before the loop ran";
    EventPump::flush();
    ASSERT_EQ(top->results().size(), 1u);
    EXPECT_EQ(top->results()[0].id, ID_BOARD_GOTO);
    EXPECT_EQ(top->results()[0].text, cases[i].text);
  }
}

TEST(MessageBoardTest, NoSelectionGivesAnEmptyString) {
  Owned<ResultRecorder> top(new ResultRecorder);
  auto* board = new MessageBoard(top.get(), wxID_ANY);
  board->Append("line 3:1: x");
  // Even with no selection exactly one event is queued, carrying empty text.
  board->SetSelection(wxNOT_FOUND);
  sendBoardDoubleClick(*board);
  EventPump::flush();
  ASSERT_EQ(top->results().size(), 1u);
  EXPECT_EQ(top->results()[0].text, "");
}

TEST(MessageBoardTest, ARealDoubleClickOnALineQueuesItsNumber) {
  Owned<ResultRecorder> top(new ResultRecorder);
  auto* board = new MessageBoard(top.get(), wxID_ANY, wxDefaultPosition, wxSize(300, 200), 0,
                                 nullptr, wxLB_SINGLE);
  board->Append("line 42:7: unexpected token");
  top->SetClientSize(300, 200);
  top->Show();
  // Input is synthesised only once the board is really on screen; the flush lets pending events
  // settle before the click.
  ASSERT_TRUE(EventPump::until([&] { return board->IsShownOnScreen(); }));
  EventPump::flush();
  // A point 8 pixels down from the top falls inside the first and only row.
  doubleClickAt(*board, wxPoint(40, 8));
  ASSERT_TRUE(EventPump::until([&] { return !top->results().empty(); }));
  EXPECT_EQ(top->results()[0].id, ID_BOARD_GOTO);
  EXPECT_EQ(top->results()[0].text, "42");
}

TEST(MessageBoardTest, RegisteredAsAListBox) {
  const wxClassInfo* info = wxClassInfo::FindClass("MessageBoard");
  ASSERT_NE(info, nullptr);
  // The class must be registered with wx's runtime type information as a kind of wxListBox.
  EXPECT_TRUE(info->IsKindOf(wxCLASSINFO(wxListBox)));
}

class OutlineTest : public testing::Test {
protected:
  void SetUp() override {
    top.reset(new ResultRecorder);
    tree = new Outline(top.get(), wxID_ANY, wxPoint(0, 0), wxSize(160, 250),
                       wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxNO_BORDER);
    top->Show();
    EventPump::until([this] { return tree->IsShownOnScreen(); });
    EventPump::flush();
  }

  wxTreeItemId item(const wxString& label) const {
    // Searches depth first through a stack, starting from the root itself; it returns the first
    // item whose label matches, or an invalid id when none does.
    std::vector<wxTreeItemId> pending{tree->GetRootItem()};
    while (!pending.empty()) {
      const wxTreeItemId current = pending.back();
      pending.pop_back();
      if (tree->GetItemText(current) == label)
        return current;
      wxTreeItemIdValue cookie;
      for (wxTreeItemId child = tree->GetFirstChild(current, cookie); child.IsOk();
           child = tree->GetNextChild(current, cookie))
        pending.push_back(child);
    }
    return wxTreeItemId();
  }

  void activate(const wxTreeItemId& activated) {
    wxTreeEvent event(wxEVT_TREE_ITEM_ACTIVATED, tree, activated);
    tree->GetEventHandler()->ProcessEvent(event);
  }

  Owned<ResultRecorder> top;
  Outline* tree = nullptr;
};

TEST_F(OutlineTest, HoldsTheElevenTemplatesUnderTemplates) {
  const std::vector<std::string> expected = {
      "Empty GUI", "Datatable", "Window section", "Page section", "Frame section", "Slider",
      "Button",    "Combo",     "Text control",   "Keyboard",     "Envelope"};
  const wxTreeItemId root = tree->GetRootItem();
  // The root "Project" is hidden by wxTR_HIDE_ROOT and has one child, "Templates".
  EXPECT_EQ(tree->GetItemText(root), "Project");
  EXPECT_EQ(tree->GetChildrenCount(root, false), 1u);
  const wxTreeItemId templates = item("Templates");
  ASSERT_TRUE(templates.IsOk());
  EXPECT_EQ(tree->GetItemParent(templates), root);
  EXPECT_EQ(tree->GetItemImage(templates), 0);
  EXPECT_TRUE(tree->IsExpanded(templates));
  std::vector<std::string> labels;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = tree->GetFirstChild(templates, cookie); child.IsOk();
       child = tree->GetNextChild(templates, cookie)) {
    labels.push_back(tree->GetItemText(child).utf8_string());
    EXPECT_EQ(tree->GetItemImage(child), 1);
  }
  EXPECT_EQ(labels, expected);
  ASSERT_NE(tree->GetImageList(), nullptr);
  EXPECT_EQ(tree->GetImageList()->GetImageCount(), 2);
  EXPECT_EQ(tree->GetImageList()->GetSize(), wxSize(16, 16));
}

TEST_F(OutlineTest, ActivatingATemplateQueuesItsCommandId) {
  const struct {
    const char* label;
    int id; // 0: nothing queued
  } cases[] = {
      {"Frame section", ID_TEMPLATE_FRAME},
      {"Envelope", ID_TEMPLATE_ENVELOPE},
      {"Empty GUI", ID_TEMPLATE_EMPTY_GUI},
      {"Templates", 0},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.label);
    top->clear();
    const wxTreeItemId activated = item(row.label);
    ASSERT_TRUE(activated.IsOk());
    tree->SelectItem(activated);
    activate(activated);
    EXPECT_TRUE(top->results().empty()) << "delivered before the loop ran";
    EventPump::flush();
    if (row.id == 0) {
      EXPECT_TRUE(top->results().empty());
      continue;
    }
    ASSERT_EQ(top->results().size(), 1u);
    EXPECT_EQ(top->results()[0].id, row.id);
    EXPECT_EQ(top->results()[0].text, "");
  }
}

TEST_F(OutlineTest, ActivationWithoutAValidItemQueuesNothing) {
  tree->UnselectAll();
  // An activation event that carries an invalid item must be ignored.
  activate(wxTreeItemId());
  EventPump::flush();
  EXPECT_TRUE(top->results().empty());
}

TEST_F(OutlineTest, DoubleClickOnAnItemActivatesIt) {
  const wxTreeItemId slider = item("Slider");
  wxRect bounds;
  // With textOnly set to true the rectangle bounds the label only, so its centre is a point on the
  // item's text.
  ASSERT_TRUE(tree->GetBoundingRect(slider, bounds, true));
  doubleClickAt(*tree,
                bounds.GetPosition() + wxPoint(bounds.GetWidth() / 2, bounds.GetHeight() / 2));
  ASSERT_TRUE(EventPump::until([&] { return !top->results().empty(); }));
  EXPECT_EQ(top->results()[0].id, ID_TEMPLATE_SLIDER);
}

TEST(OutlineDynamicTest, DynamicCreationGivesAnEmptyTree) {
  // Dynamic creation uses the default constructor, which creates no native window and no items.
  std::unique_ptr<wxObject> object(wxCreateDynamicObject("Outline"));
  auto* tree = dynamic_cast<Outline*>(object.get());
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->GetHandle(), nullptr);
  EXPECT_EQ(tree->GetCount(), 0u);
  EXPECT_FALSE(tree->GetRootItem().IsOk());
}

} // namespace
