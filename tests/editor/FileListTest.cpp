/*
 * Tests wxPartialName and wxFileList. wxPartialName shortens a path to a length limit. wxFileList
 * keeps a list of paths and mirrors it as numbered items in bound menus and as strings in a bound
 * combo box, and it can save the list to the config store and load it back. In each test a list is
 * made, bound with UseMenu or UseCbox, changed with Add, Insert, Replace or Remove, and then
 * unbound before TearDown destroys the frame and the bound controls with it. Construction flags
 * choose the separators, most-recent-first ordering and the accelerator style, and the first
 * argument caps how many entries are loaded and saved.
 */
#include "wxFileList.h"

#include "EventPump.h"
#include "PreferenceStore.h"
#include "ShellGlobals.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>
#include <wx/accel.h>
#include <wx/combobox.h>
#include <wx/config.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct PartialCase {
  const char* name;
  int maxLength;
  int flags;
  const char* expected;
};

class PartialNameTest : public testing::TestWithParam<PartialCase> {};

// Each case is run with separator 0 and with '/', and both give the same result.
TEST_P(PartialNameTest, KeepsWholeComponentsAroundTheDots) {
  const PartialCase& c = GetParam();
  EXPECT_EQ(wxPartialName(c.name, c.maxLength, c.flags, 0).utf8_string(), c.expected);
  EXPECT_EQ(wxPartialName(c.name, c.maxLength, c.flags, '/').utf8_string(), c.expected);
}

// Whole components are kept at both ends with "..." between them. For example,
// "/a/b/c/d/e/.../n/o/p.tmc" is 11 + 3 + 10 = 24 characters, exactly the limit. Limits 3 and 0
// give an empty string, a limit of 19 keeps the 19-character path whole, and a single long
// component is kept whole behind "...". With flags 0 the result has no leading "/" and runs to 28
// characters.
INSTANTIATE_TEST_SUITE_P(
    Examples, PartialNameTest,
    testing::Values(
        PartialCase{"/home/user/projects/control/demo.tmc", 24, 3, "/...control/demo.tmc"},
        PartialCase{"/home/user/projects/control/demo.tmc", 32, 3,
                    "/home/user/...control/demo.tmc"},
        PartialCase{"/a/b/c/d/e/f/g/h/i/j/k/l/m/n/o/p.tmc", 24, 3, "/a/b/c/d/e/.../n/o/p.tmc"},
        PartialCase{"averyveryverylongname.tmc", 10, 3, "...averyveryverylongname.tmc"},
        PartialCase{"/home/user/demo.tmc", 3, 3, ""}, PartialCase{"/home/user/demo.tmc", 0, 3, ""},
        PartialCase{"/home/user/demo.tmc", 19, 3, "/home/user/demo.tmc"},
        PartialCase{"/home/user/demo.tmc", 40, 3, "/home/user/demo.tmc"},
        PartialCase{"/home/user/projects/control/demo.tmc", 24, 0,
                    "...projects/control/demo.tmc"}));

TEST(PartialName, OtherSeparatorCutsAtItsOwnComponents) {
  EXPECT_EQ(wxPartialName("C:\\home\\user\\projects\\control\\demo.tmc", 24, 3, '\\').utf8_string(),
            "C:\\...control\\demo.tmc");
}

// A frame with a File-like menu (bound after "&Close") and a combo box, a
// fresh store for each test.
class FileListTest : public testing::Test {
protected:
  void SetUp() override {
    g_appname = APP_NAME;
    m_frame = new wxFrame(nullptr, wxID_ANY, "file list");
    m_menu = new wxMenu;
    auto* bar = new wxMenuBar;
    bar->Append(m_menu, "&File");
    m_frame->SetMenuBar(bar);
    m_box = new wxComboBox(m_frame, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                           nullptr, wxCB_READONLY);
    m_frame->Show();
  }
  void TearDown() override {
    m_frame->Destroy();
    EventPump::flush();
  }

  // "&Open", "&Close", the bound place, a separator and "Propert&ies".
  static void bindAfterClose(wxFileList& list, wxMenu* menu) {
    menu->Append(wxID_OPEN, "&Open");
    menu->Append(wxID_CLOSE, "&Close");
    // The place is the item count after "&Close", which is 2, so entries go just after "&Close".
    // The 24 and 3 match the wxPartialName cases and produce "/...control/demo.tmc".
    list.UseMenu(menu, wxID_FILE1, static_cast<int>(menu->GetMenuItemCount()), 24, 3);
    menu->AppendSeparator();
    menu->Append(ID_PROPERTIES, "Propert&ies");
  }

  // Each item of the menu: its label as set, "-" for a separator.
  static std::vector<std::string> items(const wxMenu* menu) {
    std::vector<std::string> out;
    for (const wxMenuItem* item : menu->GetMenuItems())
      out.push_back(item->IsSeparator() ? "-" : item->GetItemLabel().utf8_string());
    return out;
  }

  std::vector<std::string> boxItems() const {
    std::vector<std::string> out;
    for (unsigned i = 0; i < m_box->GetCount(); ++i)
      out.push_back(m_box->GetString(i).utf8_string());
    return out;
  }

  // An id above wxWidgets' reserved ones, so it cannot collide with wxID_OPEN, wxID_CLOSE or the
  // wxID_FILE1 range.
  static constexpr int ID_PROPERTIES = wxID_HIGHEST;
  wxFrame* m_frame = nullptr;
  wxMenu* m_menu = nullptr;
  wxComboBox* m_box = nullptr;
  const FreshHome m_home{"filelist"};
};

TEST_F(FileListTest, FirstAddBringsTheSeparatorAndTheFirstNumberedEntry) {
  wxFileList recent(-1, FL_SEPARATOR_BEFORE | FL_MOST_RECENT_FIRST | FL_CTRL_SHIFT_ACCELERATORS);
  bindAfterClose(recent, m_menu);
  // An empty list adds nothing: the one "-" is the separator that bindAfterClose appended.
  EXPECT_EQ(items(m_menu), (std::vector<std::string>{"&Open", "&Close", "-", "Propert&ies"}));

  EXPECT_EQ(recent.Add("/home/user/projects/control/demo.tmc"), 1);
  // The first entry brings the list's own separator at position 2, with the entry at 3 before the
  // existing "-".
  EXPECT_EQ(items(m_menu),
            (std::vector<std::string>{"&Open", "&Close", "-", "&1 /...control/demo.tmc", "-",
                                      "Propert&ies"}));
  // The toolkit drops the "Ctrl + Shift + 1" text, which it cannot read.
  EXPECT_EQ(m_menu->FindItemByPosition(3)->GetId(), wxID_FILE1);
  EXPECT_EQ(m_menu->FindItemByPosition(3)->GetAccel(), nullptr);
  // The first added path becomes the selection.
  EXPECT_EQ(recent.GetSelection(), 0);
  recent.RemoveMenu(m_menu);
}

TEST_F(FileListTest, TenPathsShowNineAndSaveWritesNineKeys) {
  wxFileList recent(-1, FL_SEPARATOR_BEFORE | FL_MOST_RECENT_FIRST | FL_CTRL_SHIFT_ACCELERATORS);
  bindAfterClose(recent, m_menu);
  for (int i = 0; i < 10; ++i)
    recent.Add(wxString::Format("/p/f%d.tmc", i));
  // All ten paths are kept, newest first, but the menu shows only nine.
  ASSERT_EQ(recent.GetCount(), 10);
  EXPECT_EQ(recent.GetEntry(0), "/p/f9.tmc");

  const std::vector<std::string> shown = items(m_menu);
  // Open and Close, the list separator, nine entries, then the trailing separator and Properties.
  ASSERT_EQ(shown.size(), 2u + 1u + 9u + 2u);
  for (int n = 1; n <= 9; ++n) {
    const wxMenuItem* item = m_menu->FindItemByPosition(static_cast<size_t>(2 + n));
    EXPECT_EQ(item->GetId(), wxID_FILE1 + n - 1);
    // Item n has id wxID_FILE1 + n - 1 and shows path f(10 - n), so "&1" is f9.
    EXPECT_EQ(item->GetItemLabel().utf8_string(),
              wxString::Format("&%d /p/f%d.tmc", n, 10 - n).utf8_string());
  }
  EXPECT_EQ(shown[12], "-");

  recent.Save(RECENTFILES);
  const auto store = OpenConfigStore();
  // Save writes keys file0 to file8 in list order, newest first, and no tenth key.
  for (int i = 0; i < 9; ++i)
    EXPECT_EQ(store->Read(wxString::Format("Recent Files/file%d", i)),
              wxString::Format("/p/f%d.tmc", 9 - i));
  EXPECT_FALSE(store->HasEntry("Recent Files/file9"));
  recent.RemoveMenu(m_menu);
}

TEST_F(FileListTest, RemovingTheOnlyEntryTakesTheSeparatorAndEmptiesTheBox) {
  wxFileList pages(-1, FL_SEPARATOR_BEFORE | FL_CTRL_ACCELERATORS);
  bindAfterClose(pages, m_menu);
  // The box is bound with the same 32 and 3 as a menu, but this path is short, so it shows
  // unshortened.
  pages.UseCbox(m_box, 32, 3);
  pages.Add("/p/only.tmc");
  // FL_CTRL_ACCELERATORS appends "\tCtrl+1" to the label, and wxWidgets parses that into a real
  // accelerator.
  EXPECT_EQ(items(m_menu),
            (std::vector<std::string>{"&Open", "&Close", "-", "&1 /p/only.tmc\tCtrl+1", "-",
                                      "Propert&ies"}));
  EXPECT_EQ(boxItems(), std::vector<std::string>{"/p/only.tmc"});
  EXPECT_EQ(m_box->GetSelection(), 0);
  // GetAccel returns a newly allocated entry that the caller must delete, hence the unique_ptr.
  const std::unique_ptr<wxAcceleratorEntry> accel(m_menu->FindItemByPosition(3)->GetAccel());
  ASSERT_NE(accel, nullptr);
  EXPECT_EQ(accel->GetFlags(), wxACCEL_CTRL);
  EXPECT_EQ(accel->GetKeyCode(), '1');

  // Remove(index, count) deleting the only entry takes the list separator with it. The selection
  // becomes -1 and the box is emptied.
  pages.Remove(0, 1);
  EXPECT_EQ(pages.GetCount(), 0);
  EXPECT_EQ(pages.GetSelection(), -1);
  EXPECT_EQ(items(m_menu), (std::vector<std::string>{"&Open", "&Close", "-", "Propert&ies"}));
  EXPECT_TRUE(boxItems().empty());

  pages.Add("/p/again.tmc"); // the bound place is still right after "&Close"
  EXPECT_EQ(items(m_menu),
            (std::vector<std::string>{"&Open", "&Close", "-", "&1 /p/again.tmc\tCtrl+1", "-",
                                      "Propert&ies"}));
  pages.RemoveCbox(m_box);
  pages.RemoveMenu(m_menu);
}

// An untitled page replaced by a loaded document keeps its place and its
// selection: the box must show the new name, not the old one.
TEST_F(FileListTest, ReplacingTheSelectedEntryShowsTheNewNameInTheBox) {
  wxFileList pages(-1, FL_SEPARATOR_BEFORE | FL_CTRL_ACCELERATORS);
  // Limits 0 and 0 leave box strings as full paths.
  pages.UseCbox(m_box, 0, 0);
  pages.Add("Untitled1.tmc");
  pages.SetSelection(0);
  EXPECT_EQ(m_box->GetValue().utf8_string(), "Untitled1.tmc");

  // Replace keeps the entry's position. SetSelection is called again so the box shows the new text
  // at the same selected index.
  pages.Replace("/p/doc.tmc", 0);
  pages.SetSelection(0);
  EXPECT_EQ(boxItems(), std::vector<std::string>{"/p/doc.tmc"});
  EXPECT_EQ(m_box->GetSelection(), 0);
  EXPECT_EQ(m_box->GetValue().utf8_string(), "/p/doc.tmc");
  pages.RemoveCbox(m_box);
}

TEST_F(FileListTest, RemoveTakesOnlyWhatLiesInsideTheList) {
  // FL_SEPARATOR_AFTER adds a second "-" after the entries, next to bindAfterClose's own.
  wxFileList pages(-1, FL_SEPARATOR_BEFORE | FL_SEPARATOR_AFTER | FL_CTRL_ACCELERATORS);
  bindAfterClose(pages, m_menu);
  pages.UseCbox(m_box, 0, 0);
  for (const char* path : {"/p/a.tmc", "/p/b.tmc", "/p/c.tmc"})
    pages.Add(path);
  // Without most-recent-first, each Add selects the entry it appended, so the third is selected.
  EXPECT_EQ(pages.GetSelection(), 2);

  // A count running past the end is cut to the entries that exist: starting at 1, only b and c go.
  // The selection moves onto the one entry left, and the ids for items 2 and 3 leave the menu.
  pages.Remove(1, 5);
  ASSERT_EQ(pages.GetCount(), 1);
  EXPECT_EQ(pages.GetEntry(0), "/p/a.tmc");
  EXPECT_EQ(pages.GetSelection(), 0);
  EXPECT_EQ(items(m_menu), (std::vector<std::string>{"&Open", "&Close", "-", "&1 /p/a.tmc\tCtrl+1",
                                                     "-", "-", "Propert&ies"}));
  EXPECT_EQ(m_menu->FindItem(wxID_FILE1 + 1), nullptr);
  EXPECT_EQ(m_menu->FindItem(wxID_FILE1 + 2), nullptr);
  EXPECT_EQ(boxItems(), std::vector<std::string>{"/p/a.tmc"});

  // A start index beyond the list and a path not in it both leave the count at 1.
  pages.Remove(7, 2); // outside: nothing changes
  pages.Remove("/p/none.tmc");
  EXPECT_EQ(pages.GetCount(), 1);

  pages.Remove("/p/a.tmc");
  EXPECT_EQ(items(m_menu), (std::vector<std::string>{"&Open", "&Close", "-", "Propert&ies"}));
  pages.RemoveCbox(m_box);
  pages.RemoveMenu(m_menu);
}

TEST_F(FileListTest, TwoBoundMenusFollowEveryChange) {
  wxFileList recent(-1, FL_SEPARATOR_BEFORE | FL_MOST_RECENT_FIRST | FL_CTRL_SHIFT_ACCELERATORS);
  auto* other = new wxMenu;
  m_frame->GetMenuBar()->Append(other, "&Other");
  bindAfterClose(recent, m_menu);
  bindAfterClose(recent, other);
  recent.Add("/p/a.tmc");
  recent.Add("/p/b.tmc");
  // Under most-recent-first, adding a present path moves it to the top instead of adding it twice.
  recent.Add("/p/a.tmc"); // moves to the top
  const std::vector<std::string> expected{"&Open",       "&Close", "-",          "&1 /p/a.tmc",
                                          "&2 /p/b.tmc", "-",      "Propert&ies"};
  EXPECT_EQ(items(m_menu), expected);
  EXPECT_EQ(items(other), expected);

  // Unbinding removes the entries and the list separator from that menu, and later changes reach
  // only m_menu: 8 items there, 4 here.
  recent.RemoveMenu(other);
  EXPECT_EQ(items(other), (std::vector<std::string>{"&Open", "&Close", "-", "Propert&ies"}));
  recent.Add("/p/c.tmc");
  EXPECT_EQ(items(other).size(), 4u);
  EXPECT_EQ(items(m_menu).size(), 8u);

  // Bound again, the entries come at the end of the menu as it now stands.
  recent.UseMenu(other, wxID_FILE1, -1, 24, 3);
  EXPECT_EQ(items(other), (std::vector<std::string>{"&Open", "&Close", "-", "Propert&ies", "-",
                                                    "&1 /p/c.tmc", "&2 /p/a.tmc", "&3 /p/b.tmc"}));
  recent.RemoveMenu(other);
  recent.RemoveMenu(m_menu);
}

TEST_F(FileListTest, PercentAndAmpersandShowLiterally) {
  wxFileList pages(-1, FL_SEPARATOR_BEFORE);
  bindAfterClose(pages, m_menu);
  pages.UseCbox(m_box, 0, 0);
  pages.Add("/p/100%d_a&b.tmc");
  const wxMenuItem* item = m_menu->FindItemByPosition(3);
  // The menu label doubles "&" so it shows as a literal ampersand rather than a mnemonic. "%d" is
  // left as it is, and the box keeps the raw path.
  EXPECT_EQ(item->GetItemLabel().utf8_string(), "&1 /p/100%d_a&&b.tmc");
  EXPECT_EQ(item->GetItemLabelText().utf8_string(), "1 /p/100%d_a&b.tmc");
  EXPECT_EQ(boxItems(), std::vector<std::string>{"/p/100%d_a&b.tmc"});
  pages.RemoveCbox(m_box);
  pages.RemoveMenu(m_menu);
}

TEST_F(FileListTest, WithoutMostRecentFirstAPresentPathIsOnlySelected) {
  wxFileList pages(-1, FL_SEPARATOR_BEFORE | FL_CTRL_ACCELERATORS);
  pages.UseCbox(m_box, 32, 3);
  // 32 characters of text beside the drop-down button.
  EXPECT_EQ(m_box->GetSize().GetWidth(),
            m_box->GetSizeFromTextSize(32 * m_box->GetCharWidth()).GetWidth());
  pages.Add("/p/a.tmc");
  pages.Add("/p/b.tmc");
  // Adding a present path returns 2, the entry count, while the path stays at index 0 and is only
  // selected.
  EXPECT_EQ(pages.Add("/p/a.tmc"), 2);
  EXPECT_EQ(pages.GetEntry(0), "/p/a.tmc");
  EXPECT_EQ(pages.GetSelection(), 0);
  EXPECT_EQ(m_box->GetSelection(), 0);

  // Insert at 1 puts c there and selects it. An index past the end appends, and inserting a
  // present path only selects it, leaving the count at 4.
  pages.Insert("/p/c.tmc", 1);
  EXPECT_EQ(pages.GetEntry(1), "/p/c.tmc");
  EXPECT_EQ(pages.GetSelection(), 1);
  pages.Insert("/p/d.tmc", 99); // clamped to the end
  EXPECT_EQ(pages.GetEntry(3), "/p/d.tmc");
  EXPECT_EQ(pages.GetSelection(), 3);
  pages.Insert("/p/a.tmc", 2);
  EXPECT_EQ(pages.GetSelection(), 0);
  EXPECT_EQ(pages.GetCount(), 4);

  // Replace at 1 changes b's former neighbour c to e. Index 4 is past the last entry, so that
  // Replace does nothing.
  pages.Replace("/p/e.tmc", 1);
  pages.Replace("/p/x.tmc", 4); // outside: nothing changes
  EXPECT_EQ(boxItems(), (std::vector<std::string>{"/p/a.tmc", "/p/e.tmc", "/p/b.tmc", "/p/d.tmc"}));

  // Indexes outside 0 to count - 1 are refused and return false.
  EXPECT_FALSE(pages.SetSelection(4));
  EXPECT_FALSE(pages.SetSelection(-1));
  EXPECT_TRUE(pages.SetSelection(2));
  EXPECT_EQ(pages.GetSelection(), 2);
  EXPECT_EQ(pages.GetEntry(2), "/p/b.tmc");
  EXPECT_EQ(m_box->GetSelection(), 2);
  pages.RemoveCbox(m_box);
  // After RemoveCbox the box no longer follows the list, so it keeps its four strings.
  pages.Add("/p/f.tmc");
  EXPECT_EQ(m_box->GetCount(), 4u); // unbound: left as it was
}

TEST_F(FileListTest, MostRecentFirstSelectionMovesTheEntryToTheTop) {
  wxFileList recent(-1, FL_MOST_RECENT_FIRST);
  // Under most-recent-first the order becomes c, b, a.
  for (const char* path : {"/p/a.tmc", "/p/b.tmc", "/p/c.tmc"})
    recent.Add(path);
  // Selecting index 2 moves a to the top, giving a, c, b, with the selection at 0.
  EXPECT_TRUE(recent.SetSelection(2));
  EXPECT_EQ(recent.GetEntry(0), "/p/a.tmc");
  EXPECT_EQ(recent.GetEntry(1), "/p/c.tmc");
  EXPECT_EQ(recent.GetSelection(), 0);
  // Inserting a present path moves it to the top whatever index is asked for.
  recent.Insert("/p/b.tmc", 2);
  EXPECT_EQ(recent.GetEntry(0), "/p/b.tmc");
}

TEST_F(FileListTest, LoadReadsPathsAsStoredWithoutExpansion) {
  {
    const auto store = OpenConfigStore();
    store->Write("Recent Files/file0", "$HOME/first.tmc");
    store->Write("Recent Files/file2", "/p/twice.tmc");
    store->Write("Recent Files/file5", "/p/twice.tmc");
    store->Write("Recent Files/file9", "/p/beyond.tmc");
  }
  wxFileList recent(-1, FL_SEPARATOR_BEFORE | FL_MOST_RECENT_FIRST | FL_CTRL_SHIFT_ACCELERATORS);
  // This path is also among the stored keys, so after Load it appears only once.
  recent.Add("/p/twice.tmc");
  recent.Load(RECENTFILES);
  // Two entries remain: the stored paths, with twice.tmc once, and file9 lies outside the nine
  // keys that are read. "$HOME" is kept as written.
  ASSERT_EQ(recent.GetCount(), 2);
  EXPECT_EQ(recent.GetEntry(0), "$HOME/first.tmc");
  EXPECT_EQ(recent.GetEntry(1), "/p/twice.tmc");
  EXPECT_EQ(recent.GetSelection(), 0);
}

// An empty entry names no file: it gives no nameless menu item.
TEST_F(FileListTest, LoadSkipsEmptyEntries) {
  {
    const auto store = OpenConfigStore();
    store->Write("Recent Files/file0", "");
    store->Write("Recent Files/file1", "/p/a.tmc");
    store->Write("Recent Files/file2", "");
  }
  wxFileList recent(-1, FL_SEPARATOR_BEFORE | FL_MOST_RECENT_FIRST | FL_CTRL_SHIFT_ACCELERATORS);
  bindAfterClose(recent, m_menu);
  recent.Load(RECENTFILES);
  // The two empty keys add neither entries nor menu items.
  EXPECT_EQ(recent.GetCount(), 1);
  EXPECT_EQ(items(m_menu),
            (std::vector<std::string>{"&Open", "&Close", "-", "&1 /p/a.tmc", "-", "Propert&ies"}));
  recent.RemoveMenu(m_menu);
}

TEST_F(FileListTest, NoEntriesToShowMeansNoLoadNorSave) {
  {
    const auto store = OpenConfigStore();
    store->Write("Recent Files/file0", "/p/stored.tmc");
  }
  // A cap of 0 makes Load add nothing and Save write nothing, so the stored key is untouched.
  wxFileList none(0, FL_SEPARATOR_BEFORE);
  none.Load(RECENTFILES);
  EXPECT_EQ(none.GetCount(), 0);
  none.Add("/p/new.tmc");
  none.Save(RECENTFILES);
  EXPECT_EQ(OpenConfigStore()->Read("Recent Files/file0"), "/p/stored.tmc");

  wxFileList nine(10, 0); // above 9 becomes 9
  for (int i = 0; i < 12; ++i)
    nine.Add(wxString::Format("/p/%d", i));
  // Key names are the given prefix followed by the index. With the cap of 9, twelve adds save only
  // List/0 to List/8.
  nine.Save("List/");
  EXPECT_TRUE(OpenConfigStore()->HasEntry("List/8"));
  EXPECT_FALSE(OpenConfigStore()->HasEntry("List/9"));
}

} // namespace
