/*
 * Tests layoutFaults and describeFaults on real dialogs. Each test builds a wxDialog, shows it,
 * and runs EventPump::flush so the toolkit has placed and sized every control. It then turns the
 * fault list into text. A sizer-fitted dialog must give an empty description, and hand-placed
 * controls of wrong sizes must each give their own fault line. The last test checks that
 * fieldNeeds measures a right-aligned field by its text and not by where the toolkit put it.
 */
#include "LayoutCheck.h"
#include "EventPump.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// A dialog destroyed at the end of the test.
struct ShownDialog {
  ShownDialog() : dialog(new wxDialog(nullptr, wxID_ANY, "Layout")) {}
  // Destroy rather than delete, so the toolkit removes the top-level window through its own
  // deferred path.
  ~ShownDialog() { dialog->Destroy(); }
  wxDialog* dialog;
};

} // namespace

TEST(LayoutCheck, SizerLaidOutDialogIsWhole) {
  ShownDialog shown;
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(new wxStaticText(shown.dialog, wxID_ANY, "Replace with:"), 0, wxALL, 5);
  sizer->Add(new wxTextCtrl(shown.dialog, wxID_ANY, "-999.875"), 0, wxEXPAND | wxALL, 5);
  sizer->Add(new wxButton(shown.dialog, wxID_ANY, "Close"), 0, wxALL, 5);
  shown.dialog->SetSizerAndFit(sizer);
  shown.dialog->Show();
  // Sizes are only final once the show and size events have run, so the check must come after this
  // flush.
  EventPump::flush();
  EXPECT_EQ(describeFaults(layoutFaults(*shown.dialog)), "");
}

// Each control is wrong in one way inside a 200x200 client area. The label is 20x20, and the
// button is 15x30, narrower than "Close". The text field is 20x30, too narrow for "-999.875". "a"
// at 150,150 with size 100x100 ends at 250, past 200. The button spans x 0..15 and y 30..60, and
// the field spans x 10..30 and y 50..80, so they share x 10..15 and y 50..60.
TEST(LayoutCheck, FindsCutSquashedOverlappingAndOutsideControls) {
  ShownDialog shown;
  shown.dialog->SetClientSize(200, 200);
  new wxStaticText(shown.dialog, wxID_ANY, "Replace with:", wxPoint(0, 0), wxSize(20, 20));
  new wxButton(shown.dialog, wxID_ANY, "Close", wxPoint(0, 30), wxSize(15, 30));
  new wxTextCtrl(shown.dialog, wxID_ANY, "-999.875", wxPoint(10, 50), wxSize(20, 30));
  new wxStaticText(shown.dialog, wxID_ANY, "a", wxPoint(150, 150), wxSize(100, 100));
  shown.dialog->Show();
  EventPump::flush();
  const std::string faults = describeFaults(layoutFaults(*shown.dialog));
  EXPECT_NE(faults.find("\"Replace with:\" in wxDialog \"Layout\" at 0,0 20x20: smaller than "
                        "its best size"),
            std::string::npos)
      << faults;
  EXPECT_NE(faults.find("\"Close\" in wxDialog \"Layout\" at 0,30 15x30: smaller than its label"),
            std::string::npos)
      << faults;
  // Only the field's size is matched here, not its caption or place.
  EXPECT_NE(faults.find("20x30: narrower than its text needs"), std::string::npos) << faults;
  EXPECT_NE(faults.find("\"a\" in wxDialog \"Layout\" at 150,150 100x100: reaches past"),
            std::string::npos)
      << faults;
  // The overlap is reported on the button's line, naming the text field's class.
  EXPECT_NE(faults.find("15x30: overlaps wxTextCtrl"), std::string::npos) << faults;
}

// A right-aligned field is measured as a left-aligned one of its font that
// GTK has not placed: its text needs the same, wherever it stands.
TEST(LayoutCheck, MeasuresRightAlignedFieldsByTheirText) {
  ShownDialog shown;
  shown.dialog->SetClientSize(400, 200);
  // A throwaway left-aligned field with the same font and text gives the width the text needs. It
  // is destroyed before the fields under test are made.
  auto* left = new wxTextCtrl(shown.dialog, wxID_ANY, "-1000.000000", wxPoint(0, 0));
  const int needed = left->GetSizeFromTextSize(left->GetTextExtent(left->GetValue())).x;
  left->Destroy();
  // One pixel short of the need, so this field must be reported.
  auto* narrow = new wxTextCtrl(shown.dialog, wxID_ANY, "-1000.000000", wxPoint(0, 0),
                                wxSize(needed - 1, -1), wxTE_RIGHT);
  // Exactly the need, so this field, at 0,60, must not be reported.
  auto* wide = new wxTextCtrl(shown.dialog, wxID_ANY, "-1000.000000", wxPoint(0, 60),
                              wxSize(needed, -1), wxTE_RIGHT);
  shown.dialog->Show();
  EventPump::flush();
  // Both fields must report the same need, whatever their width or alignment.
  EXPECT_EQ(fieldNeeds(*narrow, narrow->GetValue()), needed);
  EXPECT_EQ(fieldNeeds(*wide, wide->GetValue()), needed);
  const std::string faults = describeFaults(layoutFaults(*shown.dialog));
  EXPECT_NE(faults.find(std::to_string(needed - 1) + "x"), std::string::npos) << faults;
  EXPECT_NE(faults.find("narrower than its text needs " + std::to_string(needed)),
            std::string::npos)
      << faults;
  // No line may mention the wide field's position.
  EXPECT_EQ(faults.find("0,60"), std::string::npos) << faults;
}
