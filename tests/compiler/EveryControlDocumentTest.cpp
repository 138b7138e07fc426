/*
 * Compiles one window document that uses every control kind and statement form through the
 * PanelCompile fixture. The tests then check what the compile leaves behind: the status variables
 * and their control ids, the callback lists stored in the machine, and the notebook pages, sizers
 * and widgets of the built dialog.
 */
#include "BaseDialog.h"
#include "PanelCompile.h"
#include "RootVariable.h"
#include "StatusValue.h"
#include "wxRealSlider.h"

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <string>

namespace {

// Every control kind and every statement form in one window document.
const char* const DOCUMENT = R"(datatable {
  signature = 7;
  real gain [0 : 1] = 0.5 channel 1;
  int steps [0 : 100] = 0 channel 2;
  vector 4 real bank [0 : 10] = 0 channel 3;
}
window "Every control" [640 : 480] {
  page "Sliders" {
    hframe "Levels" expand {
      vframe "" stretch {
        hslider "Gain" id g [0 : 1] = 0.5 { gain = g; }
        vslider "Pan" id p [-1 : 1] = 0 { if (p < 0) { steps = 0; } }
      }
      button "Reset" { gain = 0; steps = 0; }
    }
  }
  page "Others" {
    vframe "Values" {
      text "Rate" id r [0 : 100] = 0.5 { steps = r * 2; }
      combo "Mode" id m ["one", "two", "three"] = 2 { bank[m] = m + 1; }
      keyboard "Keys" id k [0 : 10] base 36 notes 12 breakpoints [0 = 1, 11 = 10] {
        bank[0] = k[k_current];
      } refresh {
        while (steps < 10) { steps = steps + 1; }
        bank_2 = (steps - 1) / 10;
      }
      envelope "Env" id e [0, 10, 1, 20, 0] = 1 {
        bank_1 = sqrt(e[1]) + sin(0) - cos(0) * tan(0) / 1;
      }
    }
  }
}
)";

class EveryControlDocument : public PanelCompile {
protected:
  // The document is compiled once per test, after the base fixture's own set-up has run.
  void SetUp() override {
    PanelCompile::SetUp();
    document(DOCUMENT);
  }
};

struct Expected {
  const char* name;
  int type;
  unsigned id;
};

TEST_F(EveryControlDocument, FillsTheMachineWithTheControlsStatusVariables) {
  // Keyboard and envelope controls are checked through their _current variables, because their own
  // names are vectors.
  const Expected controls[] = {{"g", SUBTYPE_SLIDER, 1},
                               {"p", SUBTYPE_SLIDER, 2},
                               {"r", SUBTYPE_TEXT, 70001},
                               {"m", SUBTYPE_COMBO, 30001},
                               {"k_current", SUBTYPE_KEYBOARD, 40001},
                               {"e_current", SUBTYPE_ENVELOPE, 60001}};
  for (const Expected& expected : controls) {
    SCOPED_TRACE(expected.name);
    EXPECT_EQ(status(expected.name).subType, expected.type);
    EXPECT_EQ(status(expected.name).controlId, expected.id);
  }
  // Combo default 2 selects the third item, which the combo shows as three below.
  EXPECT_EQ(status("m").value, 2.0f);
  // k gets one element per note (notes 12), and e gets one per listed value (5).
  EXPECT_EQ(dynamic_cast<const RootVariable&>(*machine.getVar("k")).size, 12);
  EXPECT_EQ(dynamic_cast<const RootVariable&>(*machine.getVar("e")).size, 5);
  // The breakpoint notes 0 and 11 are marked; note 5, between them, is not.
  EXPECT_TRUE(status("k_0").marked);
  EXPECT_FALSE(status("k_5").marked);
  EXPECT_TRUE(status("k_11").marked);
  // e_3 holds the fourth listed value, 20.
  EXPECT_EQ(status("e_3").value, 20.0f);
  EXPECT_NE(machine.findVar("bank_3"), nullptr);
}

TEST_F(EveryControlDocument, StoresEveryCallbackListWithItsLength) {
  // Each length counts the top-level statements of one body. p's body is one if with an assignment
  // inside, so its length is 1.
  const std::pair<int, long> lists[] = {{1, 1},     {2, 1},     {20001, 2}, {70001, 1},
                                        {30001, 1}, {40001, 1}, {90002, 2}, {60001, 1}};
  for (const auto& [id, length] : lists)
    EXPECT_EQ(statementCount(id), length) << id;
  // There are eight lists against six control variables: the Reset button has a body but no id,
  // and the keyboard has a second, refresh body.
  EXPECT_EQ(machine.getCallbacks().size(), 8u);
  EXPECT_EQ(machine.getControlVars().size(), 6u);
}

TEST_F(EveryControlDocument, PlacesEachControlInItsInnermostFrame) {
  wxAuiNotebook* book = dialog->getBook();
  ASSERT_EQ(book->GetPageCount(), 2u);
  EXPECT_EQ(book->GetPageText(0), "Sliders");
  // Item 0 of the first page's sizer is the Levels frame. Its items are the inner vframe and the
  // Reset button.
  wxSizer* levels = book->GetPage(0)->GetSizer()->GetItem(size_t{0})->GetSizer();
  ASSERT_NE(levels, nullptr);
  ASSERT_EQ(levels->GetItemCount(), 2u);
  EXPECT_EQ(levels->GetItem(size_t{0})->GetSizer()->GetItemCount(), 2u); // the two sliders
  EXPECT_EQ(dynamic_cast<wxButton*>(levels->GetItem(size_t{1})->GetWindow())->GetLabel(), "Reset");
}

TEST_F(EveryControlDocument, ShowsTheValueBoxesAndTheCombosDefaultItem) {
  // Slider boxes show the short form of their values, while the text control shows six decimals.
  EXPECT_EQ(dialog->getTextCtrl(1)->GetValue(), "0.5");
  EXPECT_EQ(dialog->getTextCtrl(2)->GetValue(), "0");
  EXPECT_EQ(dialog->getTextCtrl(70001)->GetValue(), "0.500000");
  EXPECT_EQ(dialog->getCombo(30001)->GetValue(), "three");
  EXPECT_FLOAT_EQ(dialog->getSlider(2)->GetRealMin(), -1.0f);
}

} // namespace
