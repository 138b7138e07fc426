/*
 * Tests MenuKeys against a frame with one Edit menu. SetUp gives each label to both MenuKeys and
 * the menu, and records every wxEVT_MENU id in m_ran. Two update-UI handlers enable Unindent and
 * Delete from the fixture's flags. Keys are built as wxEVT_CHAR_HOOK events with explicit
 * modifiers. The tests check that Find matches only the exact modifiers, and that Dispatch runs a
 * command only while it is enabled. They also check that a key marked with PassOnWhenDisabled goes
 * on when its item is disabled.
 */
#include "MenuKeys.h"

#include "EventPump.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include <vector>

namespace {

enum { INDENT = 1, UNINDENT, COPY, DELETE, QUIT };

struct MenuLabel {
  int id;
  const char* label;
};

// Labels as a main window gives them; the toolkit keeps no Tab on a label.
const MenuLabel LABELS[] = {
    {INDENT, "Indent\tTab"}, {UNINDENT, "Unindent\tShift+Tab"},
    {COPY, "&Copy\tCtrl+C"}, {DELETE, "&Delete\tDel"},
    {QUIT, "E&xit\tAlt-X"},
};

// A frame whose menu keys run its commands; Unindent and Delete are enabled
// only while their flags are set.
class MenuKeysTest : public testing::Test {
protected:
  void SetUp() override {
    m_frame = new wxFrame(nullptr, wxID_ANY, "menu keys");
    // MenuKeys is given the frame before any item is added, and TearDown releases it before the
    // frame goes.
    m_keys = std::make_unique<MenuKeys>(*m_frame);
    auto* menu = new wxMenu;
    for (const MenuLabel& item : LABELS) {
      m_keys->Add(item.id, item.label);
      menu->Append(item.id, item.label);
    }
    auto* bar = new wxMenuBar;
    bar->Append(menu, "&Edit");
    m_frame->SetMenuBar(bar);
    // Every command that reaches the frame is recorded in order, so tests can check what ran and
    // what did not.
    m_frame->Bind(wxEVT_MENU, [this](wxCommandEvent& event) { m_ran.push_back(event.GetId()); });
    // Bound to the UNINDENT id only, so this flag decides that item and no other.
    m_frame->Bind(
        wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(m_unindentEnabled); },
        UNINDENT);
    m_frame->Bind(
        wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(m_deleteEnabled); }, DELETE);
  }
  void TearDown() override {
    // MenuKeys was built on the frame, so it is released first.
    m_keys.reset();
    m_frame->Destroy();
    // Lets the deferred destroy of the frame run before the next test starts.
    EventPump::flush();
  }

  // Builds a key event carrying exactly the given modifiers; all modifiers are off unless set.
  static wxKeyEvent key(int code, bool ctrl = false, bool shift = false, bool alt = false) {
    wxKeyEvent event(wxEVT_CHAR_HOOK);
    event.m_keyCode = code;
    event.SetControlDown(ctrl);
    event.SetShiftDown(shift);
    event.SetAltDown(alt);
    return event;
  }

  wxFrame* m_frame = nullptr;
  std::unique_ptr<MenuKeys> m_keys;
  std::vector<int> m_ran;
  bool m_unindentEnabled = false;
  bool m_deleteEnabled = true;
};

struct KeyRow {
  const char* name;
  wxKeyEvent event;
  int command; // wxID_NONE: no menu key
};

TEST_F(MenuKeysTest, KeysFindTheirCommandsWithExactlyTheirModifiers) {
  // Each miss differs from a label's key by one modifier. Examples are an extra Ctrl or Shift, a
  // missing Ctrl, or Ctrl in place of Alt.
  const KeyRow rows[] = {
      {"Tab", key(WXK_TAB), INDENT},
      {"Shift+Tab", key(WXK_TAB, false, true), UNINDENT},
      {"Ctrl+Tab", key(WXK_TAB, true), wxID_NONE},
      {"Ctrl+C", key('C', true), COPY},
      {"C", key('C'), wxID_NONE},
      {"Ctrl+Shift+C", key('C', true, true), wxID_NONE},
      {"Alt+X", key('X', false, false, true), QUIT},
      {"Ctrl+X", key('X', true), wxID_NONE},
      {"Delete", key(WXK_DELETE), DELETE},
      {"Shift+Delete", key(WXK_DELETE, false, true), wxID_NONE},
  };
  for (const KeyRow& row : rows)
    EXPECT_EQ(m_keys->Find(row.event), row.command) << row.name;
}

TEST_F(MenuKeysTest, MenuKeyRunsItsCommandOnlyWhileItsUpdateRuleEnablesIt) {
  // Ctrl+C is enabled and runs Copy.
  EXPECT_TRUE(m_keys->Dispatch(key('C', true)));
  // Unindent is disabled, yet Dispatch still returns true. The key is taken, but m_ran shows no
  // command ran.
  EXPECT_TRUE(m_keys->Dispatch(key(WXK_TAB, false, true)));
  EXPECT_EQ(m_ran, std::vector<int>{COPY});
  // The same update rule has disabled the menu bar item too.
  EXPECT_FALSE(m_frame->GetMenuBar()->IsEnabled(UNINDENT));

  m_unindentEnabled = true;
  EXPECT_TRUE(m_keys->Dispatch(key(WXK_TAB, false, true)));
  EXPECT_EQ(m_ran, (std::vector<int>{COPY, UNINDENT}));

  // Ctrl+A has no item, so Dispatch returns false and nothing runs.
  EXPECT_FALSE(m_keys->Dispatch(key('A', true)));
  EXPECT_EQ(m_ran.size(), 2u);
}

// Del is the editor's own key too: while Delete is disabled it goes on.
TEST_F(MenuKeysTest, PassedOnKeyOfADisabledItemGoesOnToTheControl) {
  // Delete starts enabled, because m_deleteEnabled is true, so the first Del runs it.
  m_keys->PassOnWhenDisabled(DELETE);
  EXPECT_TRUE(m_keys->Dispatch(key(WXK_DELETE)));
  EXPECT_EQ(m_ran, std::vector<int>{DELETE});
  m_deleteEnabled = false;
  // Once disabled, the marked key is not taken, so Dispatch returns false and the key goes on to
  // the control.
  EXPECT_FALSE(m_keys->Dispatch(key(WXK_DELETE)));
  EXPECT_EQ(m_ran, std::vector<int>{DELETE});
}

} // namespace
