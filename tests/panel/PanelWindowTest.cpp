/*
 * Tests the panel window that PanelBuilder makes: its two notebooks and three fixed bottom pages,
 * the ids, labels, parents and styles of its own controls, and how control ids are registered.
 * They also cover lookups that throw for unknown ids, the auto-save timer, the layout string and
 * the GUIParameters sizer stack. The closing tests show the panel on a connected fixture and drive
 * the close box, Escape, the Close button and the destruction of the main window, with
 * DialogRecorder answering the quit confirmation.
 */
#include "BaseDialog.h"
#include "DialogRecorder.h"
#include "EventPump.h"
#include "GUIParameters.h"
#include "PanelTestSupport.h"
#include "PreferenceRecords.h"
#include "ShellGlobals.h"
#include "SocketIPC.h"
#include "VirtualMachine.h"
#include "wxRealSlider.h"

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <ostream>
#include <stdexcept>
#include <string>

namespace {

using PanelWindow = PanelFixture;

// The snapshot list sits on a page of the bottom notebook, so its grandparent is the notebook;
// dynamic_cast yields null if the layout differs, and the callers assert on that.
wxAuiNotebook* bottomBookOf(BaseDialog& panel) {
  wxWindow* snapshotList = panel.getOwnControl(ID_SNAPSHOT_COMBO);
  return dynamic_cast<wxAuiNotebook*>(snapshotList->GetParent()->GetParent());
}

// Before any page is added, the user notebook is empty, and the layout string names the two
// notebooks nb1 and nb2.
TEST_F(PanelWindow, BuildsTheTwoNotebooksAndTheThreeOwnPages) {
  BaseDialog& panel = builder->panel();
  EXPECT_FALSE(panel.IsShown());
  EXPECT_EQ(panel.GetName(), "dialog");
  EXPECT_EQ(panel.getBook()->GetPageCount(), 0u);
  wxAuiNotebook* bottom = bottomBookOf(panel);
  ASSERT_NE(bottom, nullptr);
  ASSERT_EQ(bottom->GetPageCount(), 3u);
  EXPECT_EQ(bottom->GetPageText(0), "Snapshots/general");
  EXPECT_EQ(bottom->GetPageText(1), "Bank manager");
  EXPECT_EQ(bottom->GetPageText(2), "Signature/User params");
  EXPECT_NE(panel.getLayout().find("name=nb1"), wxString::npos);
  EXPECT_NE(panel.getLayout().find("name=nb2"), wxString::npos);
  // No tab can be closed.
  EXPECT_FALSE(bottom->HasFlag(wxAUI_NB_CLOSE_ON_ACTIVE_TAB | wxAUI_NB_CLOSE_ON_ALL_TABS |
                               wxAUI_NB_CLOSE_BUTTON | wxAUI_NB_MIDDLE_CLICK_CLOSE));
}

// One expected own control of the panel.
struct OwnControl {
  int id;
  const char* label; // buttons only
  int page;          // in the bottom notebook
};

TEST_F(PanelWindow, OwnControlsHaveTheirIdsLabelsAndPages) {
  const OwnControl controls[] = {
      {ID_SNAPSHOT_ADD, "Add", 0},
      {ID_SNAPSHOT_CLOSE, "Close", 0},
      {ID_SNAPSHOT_COMBO, nullptr, 0},
      {ID_BANK_LOAD, "Load", 1},
      {ID_BANK_MERGE, "Merge", 1},
      {ID_BANK_SAVE, "Save", 1},
      {ID_BANK_CLEAR, "Clear all", 1},
      {ID_BANK_IMPORT, "Import", 1},
      {ID_SNAPSHOT_DELETE, "Delete", 0},
      {ID_SNAPSHOT_TRIM, "Trim", 0},
      {ID_SNAPSHOT_OVERWRITE, "Overwrite", 0},
      {ID_SNAPSHOT_RENAME, "Rename", 0},
      {ID_USER_PARAM_0, nullptr, 2},
      {ID_USER_PARAM_1, nullptr, 2},
      {ID_USER_PARAM_2, nullptr, 2},
      {ID_SIGNATURE, nullptr, 2},
  };
  wxAuiNotebook* bottom = bottomBookOf(builder->panel());
  // SCOPED_TRACE tags each failure with the id under test, because all rows are checked in one
  // loop.
  for (const OwnControl& control : controls) {
    SCOPED_TRACE(control.id);
    wxWindow* window = find(control.id);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetParent(), bottom->GetPage(static_cast<size_t>(control.page)));
    if (control.label) {
      ASSERT_NE(dynamic_cast<wxButton*>(window), nullptr);
      EXPECT_EQ(window->GetLabel(), control.label);
    }
  }
  // The signature box and the three user-parameter boxes all start empty and have
  // wxTE_PROCESS_ENTER set.
  for (int id : {ID_SIGNATURE, ID_USER_PARAM_0, ID_USER_PARAM_1, ID_USER_PARAM_2}) {
    auto* box = dynamic_cast<wxTextCtrl*>(find(id));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->HasFlag(wxTE_PROCESS_ENTER));
    EXPECT_EQ(box->GetValue(), "");
  }
  EXPECT_EQ(find(ID_SIGNATURE)->GetBackgroundColour(), *wxCYAN);
  auto* list = dynamic_cast<wxComboBox*>(find(ID_SNAPSHOT_COMBO));
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->HasFlag(wxCB_READONLY));
  EXPECT_EQ(list->GetCount(), 0u);
  EXPECT_EQ(list->GetSize().GetWidth(), 175);
}

// Visibility and positions are checked after show() and a flush, once the sizers have laid out the
// window.
TEST_F(PanelWindow, TrimIsNeverShownAndTheStatusLineSitsBelowTheSnapshotList) {
  builder->show();
  EventPump::flush();
  EXPECT_FALSE(find(ID_SNAPSHOT_TRIM)->IsShown());
  wxWindow* list = find(ID_SNAPSHOT_COMBO);
  wxWindow* close = find(ID_SNAPSHOT_CLOSE);
  wxWindow* remove = find(ID_SNAPSHOT_DELETE);
  // Close follows Delete directly; the status line starts the second row.
  EXPECT_LT(remove->GetPosition().x, close->GetPosition().x);
  EXPECT_EQ(builder->panel().getStatusText(), "");
  wxWindowList& siblings = list->GetParent()->GetChildren();
  wxStaticText* status = nullptr;
  // The last static text among the snapshot list's siblings is taken as the status line.
  for (wxWindow* child : siblings)
    if (auto* text = dynamic_cast<wxStaticText*>(child))
      status = text;
  ASSERT_NE(status, nullptr);
  EXPECT_GT(status->GetPosition().y, list->GetPosition().y);
  EXPECT_EQ(status->GetPosition().x, list->GetPosition().x);
  EXPECT_TRUE(status->GetFont().GetWeight() == wxFONTWEIGHT_BOLD);
  EXPECT_EQ(status->GetForegroundColour(), *wxRED);
}

TEST_F(PanelWindow, ImportFollowsMasterGUI) {
  BaseDialog& panel = builder->panel();
  wxWindow* import = find(ID_BANK_IMPORT);
  EXPECT_FALSE(import->IsEnabled());
  EXPECT_FALSE(panel.isMasterGUI());
  // MasterGUI sets the flag and enables or disables the Import button together, in both
  // directions.
  panel.MasterGUI(true);
  EXPECT_TRUE(import->IsEnabled());
  EXPECT_TRUE(panel.isMasterGUI());
  panel.MasterGUI(false);
  EXPECT_FALSE(import->IsEnabled());
  EXPECT_FALSE(panel.isMasterGUI());
}

TEST_F(PanelWindow, SetTitleMakesTheWindowTitle) {
  builder->panel().setTitle("Mixer");
  EXPECT_EQ(builder->panel().GetTitle(), "Mixer");
}

TEST_F(PanelWindow, PagesAreAppendedUnderTheirCaption) {
  builder->beginPage("First");
  builder->endPage();
  builder->beginPage("Second");
  builder->endPage();
  wxAuiNotebook* book = builder->panel().getBook();
  ASSERT_EQ(book->GetPageCount(), 2u);
  EXPECT_EQ(book->GetPageText(0), "First");
  EXPECT_EQ(book->GetPageText(1), "Second");
  EXPECT_EQ(book->GetSelection(), 0);
}

// Registration returns the control that holds the id: a second control under the same id leaves
// the first in place, and the first is returned. Each kind has its own registry, so slider 5 and
// text box 5 exist side by side.
TEST_F(PanelWindow, TheFirstRegistrationOfAnIdWins) {
  BaseDialog& panel = builder->panel();
  wxPanel* page = builder->beginPage("P");
  auto* a =
      new wxRealSlider(page, 5, 0.5f, 0, 1, wxDefaultPosition, wxDefaultSize, wxSL_HORIZONTAL, "a");
  auto* b =
      new wxRealSlider(page, 5, 0.5f, 0, 1, wxDefaultPosition, wxDefaultSize, wxSL_HORIZONTAL, "b");
  auto* box = new wxTextCtrl(page, 5, "");
  auto* other = new wxTextCtrl(page, 5, "");
  EXPECT_EQ(panel.addSlider(5, a), a);
  EXPECT_EQ(panel.addSlider(5, b), a);
  EXPECT_EQ(panel.getSlider(5), a);
  // The value box shares the slider's id in its own registry.
  EXPECT_EQ(panel.addTextCtrl(5, box), box);
  EXPECT_EQ(panel.addTextCtrl(5, other), box);
  EXPECT_EQ(panel.getTextCtrl(5), box);
  auto* combo = new wxComboBox(page, wxID_ANY, "");
  EXPECT_EQ(panel.addCombo(39000, combo), combo);
  EXPECT_EQ(panel.addCombo(39000, new wxComboBox(page, wxID_ANY, "")), combo);
  EXPECT_EQ(panel.getCombo(39000), combo);
  builder->endPage();
}

struct MissingLookup {
  const char* kind;
  int id;
  const char* message;
};

// Names each parameter row in the test output by kind and id.
void PrintTo(const MissingLookup& row, std::ostream* out) { *out << row.kind << " " << row.id; }

class MissingControl : public PanelFixture, public testing::WithParamInterface<MissingLookup> {};

TEST_P(MissingControl, LookupOfAnUnregisteredIdFails) {
  const BaseDialog& panel = builder->panel();
  const std::string kind = GetParam().kind;
  const int id = GetParam().id;
  // Looking up an id that nothing registered must throw std::runtime_error with a message for that
  // kind; reaching the line after the lookup means nothing was thrown.
  try {
    if (kind == "slider")
      panel.getSlider(id);
    else if (kind == "text")
      panel.getTextCtrl(id);
    else if (kind == "combo")
      panel.getCombo(id);
    else if (kind == "keyboard")
      panel.getKeyboard(id);
    else
      panel.getEnvelope(id);
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), GetParam().message);
  }
}

// Each id is the first one the matching add* method hands out, so none is registered in a fresh
// builder.
INSTANTIATE_TEST_SUITE_P(
    Rows, MissingControl,
    testing::Values(MissingLookup{"slider", 1, "slider 1 not found"},
                    MissingLookup{"text", 70001, "text control 70001 not found"},
                    MissingLookup{"combo", 30001, "combo 30001 not found"},
                    MissingLookup{"keyboard", 40001, "keyboard 40001 not found"},
                    MissingLookup{"envelope", 60001, "envelope 60001 not found"}));

// The timer is decided when the panel is built. The builder is made again after autoSave is
// cleared, and setting autoSave again afterwards changes nothing.
TEST_F(PanelWindow, AutoSaveTimerOnlyWhenAutoSaveIsSet) {
  EXPECT_TRUE(builder->panel().hasAutoSaveTimer());
  builder.reset();
  g_CommonPrefs.autoSave = false;
  builder = std::make_unique<PanelBuilder>(frame);
  EXPECT_FALSE(builder->panel().hasAutoSaveTimer());
  // A later change of the preference does not matter.
  g_CommonPrefs.autoSave = true;
  EXPECT_FALSE(builder->panel().hasAutoSaveTimer());
  builder->show();
  builder.reset(); // destroying the panel without the timer works
  EXPECT_FALSE(g_running);
}

// Once a user page exists, the string from saveLayout holds the captions GUI and Control panel.
TEST_F(PanelWindow, SaveLayoutRecordsTheLayoutWithTheUserPages) {
  builder->beginPage("Mixer");
  builder->endPage();
  builder->panel().saveLayout();
  EXPECT_NE(builder->panel().getLayout().find("caption=GUI"), wxString::npos);
  EXPECT_NE(builder->panel().getLayout().find("caption=Control panel"), wxString::npos);
}

// --- the page-building context

TEST_F(PanelWindow, AFreshContextHoldsOnlyTheVerticalMainSizer) {
  // The context is built by hand here and no page takes its main sizer, so the test deletes the
  // sizer itself at the end.
  wxPanel* page = new wxPanel(builder->panel().getBook());
  GUIParameters context(page, &builder->panel());
  ASSERT_EQ(context.sizers.size(), 1u);
  EXPECT_EQ(context.sizers.top(), context.mainSizer);
  EXPECT_EQ(context.mainSizer->GetOrientation(), wxVERTICAL);
  EXPECT_EQ(context.parent, page);
  EXPECT_EQ(context.dialog, &builder->panel());
  EXPECT_EQ(context.groupBox, nullptr);
  delete context.mainSizer;
}

// allocSizer pushes the new sizer and adds it to the sizer below it on the stack. When framed, it
// makes a static box named groupBox on the page and adds the sizer with a 5-pixel border.
TEST_F(PanelWindow, AFramedSizerGetsAGroupBoxAndAFivePixelBorder) {
  wxPanel* page = new wxPanel(builder->panel().getBook());
  GUIParameters context(page, &builder->panel());
  wxBoxSizer* sizer = context.allocSizer(1, false, true, wxEXPAND, "Real");
  auto* framed = dynamic_cast<wxStaticBoxSizer*>(sizer);
  ASSERT_NE(framed, nullptr);
  EXPECT_EQ(framed->GetOrientation(), wxHORIZONTAL);
  ASSERT_NE(context.groupBox, nullptr);
  EXPECT_EQ(framed->GetStaticBox(), context.groupBox);
  EXPECT_EQ(context.groupBox->GetLabel(), "Real");
  EXPECT_EQ(context.groupBox->GetName(), "groupBox");
  EXPECT_EQ(context.groupBox->GetParent(), page);
  wxSizerItem* item = context.mainSizer->GetItem(static_cast<size_t>(0));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetSizer(), sizer);
  EXPECT_EQ(item->GetProportion(), 1);
  EXPECT_TRUE(item->GetFlag() & wxEXPAND);
  EXPECT_EQ(item->GetBorder(), 5);
  EXPECT_EQ(context.sizers.size(), 2u);
  EXPECT_EQ(context.sizers.top(), sizer);
  // Handing the main sizer to the page gives the page ownership of the whole sizer tree, including
  // the framed sizer.
  page->SetSizer(context.mainSizer);
}

TEST_F(PanelWindow, AnUnframedSizerHasNoBorderAndKeepsTheGroupBox) {
  wxPanel* page = new wxPanel(builder->panel().getBook());
  GUIParameters context(page, &builder->panel());
  // The second argument picks vertical (true) or horizontal (false), and the third whether a frame
  // is made. An unframed sizer ignores its caption and leaves groupBox at the last frame made.
  context.allocSizer(0, true, true, 0, "Outer");
  wxStaticBox* outerBox = context.groupBox;
  wxSizer* outer = context.sizers.top();
  wxBoxSizer* inner = context.allocSizer(0, true, false, wxEXPAND, "ignored");
  EXPECT_EQ(dynamic_cast<wxStaticBoxSizer*>(inner), nullptr);
  EXPECT_EQ(inner->GetOrientation(), wxVERTICAL);
  EXPECT_EQ(context.groupBox, outerBox);
  // Nested inside the first one.
  wxSizerItem* item = outer->GetItem(static_cast<size_t>(0));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetSizer(), inner);
  EXPECT_EQ(item->GetBorder(), 0);
  EXPECT_EQ(context.sizers.size(), 3u);
  page->SetSizer(context.mainSizer);
}

// --- closing

class PanelClosing : public ConnectedPanel {
protected:
  // Every closing test starts from a shown, connected panel, so g_running is already set.
  void SetUp() override {
    ConnectedPanel::SetUp();
    builder->show();
  }
};

TEST_F(PanelClosing, TheCloseBoxAsksAndNoKeepsThePanelRunning) {
  // DialogRecorder answers each box with the given button; No keeps the panel, its running state
  // and its connection.
  DialogRecorder boxes(wxID_NO);
  builder->panel().Close();
  EventPump::flush();
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].title, "Quit confirmation");
  EXPECT_EQ(boxes.shown()[0].message,
            "Snaphot bank or current state unsaved; do you really want to quit?");
  ASSERT_TRUE(builder->panelAlive());
  EXPECT_TRUE(builder->panel().IsShown());
  EXPECT_TRUE(g_running);
  EXPECT_TRUE(SocketIPC::instance()->isConnected());
}

TEST_F(PanelClosing, EscapeAsksAndYesEndsTheDocument) {
  DialogRecorder boxes(wxID_YES);
  // Escape arrives as a char-hook key event processed by the panel itself.
  wxKeyEvent escape(wxEVT_CHAR_HOOK);
  escape.m_keyCode = WXK_ESCAPE;
  builder->panel().ProcessWindowEvent(escape);
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].title, "Quit confirmation");
  EXPECT_FALSE(g_running);
  EXPECT_FALSE(SocketIPC::instance()->isConnected());
  // The panel is destroyed after the event has been handled, so the test waits for the weak
  // reference to clear.
  EXPECT_TRUE(EventPump::until([this] { return !builder->panelAlive(); }));
}

TEST_F(PanelClosing, WithoutQuitConfirmTheCloseButtonNeverAsks) {
  g_CommonPrefs.quitConfirm = false;
  DialogRecorder boxes(wxID_NO);
  // The Close button is clicked by sending its command event to the button's own handler.
  wxCommandEvent click(wxEVT_BUTTON, ID_SNAPSHOT_CLOSE);
  find(ID_SNAPSHOT_CLOSE)->GetEventHandler()->ProcessEvent(click);
  EXPECT_TRUE(boxes.shown().empty());
  EXPECT_FALSE(g_running);
  EXPECT_TRUE(EventPump::until([this] { return !builder->panelAlive(); }));
}

TEST_F(PanelClosing, EventsAfterTheCloseDoNotTouchTheDeletedMachine) {
  // With quitConfirm off, CloseGUI ends the panel without asking.
  g_CommonPrefs.quitConfirm = false;
  DialogRecorder boxes;
  BaseDialog& panel = builder->panel();
  panel.CloseGUI();
  // Still queued when the close ran: ignored, no box about a missing control.
  wxCommandEvent click(wxEVT_BUTTON, 20001);
  panel.ProcessWindowEvent(click);
  wxCommandEvent enter(wxEVT_TEXT_ENTER, ID_SIGNATURE);
  enter.SetString("5");
  panel.ProcessWindowEvent(enter);
  // A button click with the first button id, an Enter in the signature box and a scroll of slider
  // 1 cover the three kinds of control event.
  wxScrollEvent scroll(wxEVT_SCROLL_THUMBTRACK, 1);
  panel.ProcessWindowEvent(scroll);
  EXPECT_TRUE(boxes.shown().empty());
  EXPECT_TRUE(EventPump::until([this] { return !builder->panelAlive(); }));
}

TEST_F(PanelClosing, DestroyedWithItsMainWindowTheRunningPanelEndsTheDocument) {
  // Destroying the frame also destroys its child panel, and the flush lets that deferred deletion
  // run.
  frame->Destroy();
  frame = nullptr;
  EventPump::flush();
  EXPECT_FALSE(builder->panelAlive());
  EXPECT_FALSE(g_running);
  EXPECT_FALSE(SocketIPC::instance()->isConnected());
  // A fresh frame is left for TearDown to destroy.
  frame = new wxFrame(nullptr, wxID_ANY, "next");
}

} // namespace
