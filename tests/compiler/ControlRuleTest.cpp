/*
 * Compiles control texts through the PanelCompile fixture and checks what each kind leaves behind:
 * the ids and counters it advances, status variables, callback lists, widgets, layout, value box
 * texts and widths, and the error a bad text stops with. Ids come from separate blocks: sliders
 * from 1, buttons 20001, combos 30001, keyboards 40001, envelopes 60001 and texts 70001. A
 * keyboard's refresh list sits 50001 above its id. A parser hook can set a counter before
 * compiling, to start at a block's end or to compile twice without reusing an id.
 */
#include "BaseDialog.h"
#include "PanelCompile.h"
#include "PreferenceRecords.h"
#include "RealNumber.h"
#include "RootVariable.h"
#include "StatusValue.h"
#include "wxEnvelope.h"
#include "wxKeyboard.h"
#include "wxRealSlider.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

namespace {

// Every kind of control, each with its own quirks of label and values.
const char* const EVERY_KIND = R"(hslider "Gain" id gain [0 : 10] = 2.5 { }
vslider "" id pan [-1 : 1] = 0 { }
vslider "Big" id big [0 : 2000000] = 1000000 { }
button "Go" { }
text "Freq" id freq [5 : 1] = 100 { }
combo "Mode" id mode ["a", "b", "c"] = 1 { }
keyboard "Keys" id k [0 : 1] base 21 notes 24 breakpoints [0 = 0.5, 24 = 1] { }
envelope "Env" id e [0, 100, 1, 200, 0.5, 300, 0] = 2 { }
)";

// Collects the labels of the page's direct static-text children in child order. A label a control
// draws itself, as a button does, is not collected.
std::vector<std::string> labelsOn(const wxWindow* page) {
  std::vector<std::string> labels;
  for (const wxWindow* child : page->GetChildren())
    if (const auto* text = dynamic_cast<const wxStaticText*>(child))
      labels.push_back(text->GetLabel().ToStdString());
  return labels;
}

// Compiles all eight controls of EVERY_KIND before each test, so every test sees the same ids and
// variables.
class EveryKind : public PanelCompile {
protected:
  void SetUp() override {
    PanelCompile::SetUp();
    controls(EVERY_KIND);
  }
};

TEST_F(EveryKind, TakesOneIdOfEachBlockAndAdvancesTheCounters) {
  EXPECT_EQ(machine.getControlVar(1), "gain");
  EXPECT_EQ(machine.getControlVar(2), "pan");
  EXPECT_EQ(machine.getControlVar(3), "big");
  EXPECT_EQ(machine.getControlVar(70001), "freq");
  EXPECT_EQ(machine.getControlVar(30001), "mode");
  EXPECT_EQ(machine.getControlVar(40001), "k");
  EXPECT_EQ(machine.getControlVar(60001), "e");
  EXPECT_EQ(machine.getControlVars().count(20001), 0u); // a button binds no name
  // Each counter holds the next free id. The three sliders took 1 to 3, leaving 4, and one control
  // of each other kind leaves its counter one past its block's first id.
  EXPECT_EQ(counters.slider, 4);
  EXPECT_EQ(counters.button, 20002);
  EXPECT_EQ(counters.combo, 30002);
  EXPECT_EQ(counters.keyboard, 40002);
  EXPECT_EQ(counters.envelope, 60002);
  EXPECT_EQ(counters.text, 70002);
}

struct StatusCase {
  const char* name;
  float value;
  int type;
  unsigned id;
};

TEST_F(EveryKind, GivesEachSingleValueControlAStatusVariable) {
  // The keyboard and the envelope report through a name_current variable starting at 0, since
  // their own name holds the array of keys or points. big is not listed.
  const StatusCase cases[] = {{"gain", 2.5f, SUBTYPE_SLIDER, 1},
                              {"pan", 0.0f, SUBTYPE_SLIDER, 2},
                              {"freq", 100.0f, SUBTYPE_TEXT, 70001},
                              {"mode", 1.0f, SUBTYPE_COMBO, 30001},
                              {"k_current", 0.0f, SUBTYPE_KEYBOARD, 40001},
                              {"e_current", 0.0f, SUBTYPE_ENVELOPE, 60001}};
  for (const StatusCase& expected : cases) {
    SCOPED_TRACE(expected.name);
    const StatusValue& variable = status(expected.name);
    EXPECT_EQ(variable.value, expected.value);
    EXPECT_EQ(variable.subType, expected.type);
    EXPECT_EQ(variable.controlId, expected.id);
    EXPECT_EQ(variable.channel, 0);
    EXPECT_FALSE(variable.assignable);
    EXPECT_FALSE(variable.marked);
  }
}

TEST_F(EveryKind, StoresEveryCallbackListAndTheKeyboardsRefreshList) {
  // 0 means an empty list is stored; the limits tests show -1 for an id with none. 90002 is the
  // keyboard's refresh list, stored although the text has no refresh block.
  for (int id : {1, 2, 3, 20001, 70001, 30001, 40001, 40001 + 50001, 60001})
    EXPECT_EQ(statementCount(id), 0) << id;
}

TEST_F(EveryKind, GivesTheKeyboardOneMarkedOrInterpolatedKeyVariablePerNote) {
  // notes 24 gives k an array of 24, k_0 to k_23. Breakpoints 0 and 24 mark keys 0 and 23 at 0.5
  // and 1, and keys between are linear, so key 11 is 0.5 + 0.5 * 11 / 23, about 0.739.
  const auto* root = dynamic_cast<const RootVariable*>(machine.findVar("k"));
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->size, 24);
  EXPECT_EQ(machine.findVar("k_24"), nullptr);
  for (int key = 0; key < 24; ++key) {
    SCOPED_TRACE(key);
    const StatusValue& variable = status("k_" + std::to_string(key));
    EXPECT_EQ(variable.marked, key == 0 || key == 23);
    EXPECT_EQ(variable.subType, SUBTYPE_KEYBOARD);
    EXPECT_EQ(variable.controlId, 40001u);
    EXPECT_NEAR(variable.value, 0.5f + 0.5f * static_cast<float>(key) / 23.0f, 1e-5f);
  }
}

TEST_F(EveryKind, GivesTheEnvelopeItsLevelsAndTimesAlternating) {
  // The seven values alternate level and time (levels 0, 1, 0.5, 0; times 100, 200, 300), giving
  // (7 - 1) / 2 = 3 segments. Each value gets an e_ variable, and "= 2" becomes the sustain.
  const auto* root = dynamic_cast<const RootVariable*>(machine.findVar("e"));
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->size, 7);
  const float values[] = {0.0f, 100.0f, 1.0f, 200.0f, 0.5f, 300.0f, 0.0f};
  for (int point = 0; point < 7; ++point) {
    const StatusValue& variable = status("e_" + std::to_string(point));
    EXPECT_EQ(variable.value, values[point]) << point;
    EXPECT_EQ(variable.subType, SUBTYPE_ENVELOPE);
    EXPECT_EQ(variable.controlId, 60001u);
  }
  EXPECT_EQ(dialog->getEnvelope(60001)->GetModel().sustain(), 2u);
}

TEST_F(EveryKind, RegistersTheWidgetsWithThePanel) {
  // Only the vslider's base window carries wxSL_VERTICAL, and the keyboard's last key holds the
  // breakpoint value 1.
  EXPECT_FLOAT_EQ(dialog->getSlider(1)->GetRealValue(), 2.5f);
  EXPECT_FLOAT_EQ(dialog->getSlider(2)->GetRealMin(), -1.0f);
  EXPECT_EQ(dialog->getSlider(1)->GetBaseClass()->GetWindowStyleFlag() & wxSL_VERTICAL, 0);
  EXPECT_NE(dialog->getSlider(2)->GetBaseClass()->GetWindowStyleFlag() & wxSL_VERTICAL, 0);
  EXPECT_FLOAT_EQ(dialog->getKeyboard(40001)->GetValue(23), 1.0f);
  EXPECT_EQ(dialog->getEnvelope(60001)->GetSegments(), 3u);
}

TEST_F(EveryKind, ShowsTheValueBoxesInTheirFormats) {
  // A slider's value box shares its id. The default is written in %g, so 1000000 shows as 1e+06,
  // yet the box must fit the %f text of the range's top. The text control writes %f,
  // right-aligned.
  EXPECT_EQ(dialog->getTextCtrl(1)->GetValue(), "2.5");
  EXPECT_EQ(dialog->getTextCtrl(3)->GetValue(), "1e+06");
  EXPECT_TRUE(showsWhole(*dialog->getTextCtrl(1), "10.000000", 40));
  EXPECT_TRUE(showsWhole(*dialog->getTextCtrl(3), "2000000.000000", 40));
  wxTextCtrl* text = dialog->getTextCtrl(70001);
  EXPECT_EQ(text->GetValue(), "100.000000");
  EXPECT_TRUE(showsWhole(*text, text->GetValue(), 80));
  EXPECT_NE(text->GetWindowStyleFlag() & wxTE_RIGHT, 0);
}

TEST_F(EveryKind, SelectsTheCombosDefaultItemWithoutQuotes) {
  // Items are stored without their quotes, and the default 1 picks the second, b, as both
  // selection and shown value.
  wxComboBox* combo = dialog->getCombo(30001);
  ASSERT_EQ(combo->GetCount(), 3u);
  EXPECT_EQ(combo->GetString(1), "b");
  EXPECT_EQ(combo->GetSelection(), 1);
  EXPECT_EQ(combo->GetValue(), "b");
}

TEST_F(EveryKind, LabelsTheControlsExceptTheUnlabelledOnes) {
  // pan's empty label gives no static text, and the combo's Mode is not among the page's static
  // texts. The button carries its own label and is found by id 20001.
  EXPECT_EQ(labelsOn(page), (std::vector<std::string>{"Gain", "Big", "Freq", "Keys", "Env"}));
  const auto* button = dynamic_cast<const wxButton*>(page->FindWindow(20001));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetLabel(), "Go");
}

TEST_F(PanelCompile, LaysASliderOutBetweenItsLabelAndValueBox) {
  // Each slider becomes a three-item box sizer in the frame's top sizer, expanding with proportion
  // 1. The box is horizontal for hslider and vertical for vslider, with the stretching slider in
  // the middle and its value box last.
  controls("hslider \"H\" id h [0 : 1] = 0 { }\nvslider \"V\" id v [0 : 1] = 0 { }");
  wxSizer* frameSizer = parameters->sizers.top();
  ASSERT_EQ(frameSizer->GetItemCount(), 2u);
  for (size_t index = 0; index < 2; ++index) {
    const wxSizerItem* box = frameSizer->GetItem(index);
    EXPECT_EQ(box->GetProportion(), 1);
    EXPECT_EQ(box->GetFlag(), wxEXPAND | wxALL);
    ASSERT_EQ(box->GetSizer()->GetItemCount(), 3u);
  }
  auto* horizontal = dynamic_cast<wxBoxSizer*>(frameSizer->GetItem(size_t{0})->GetSizer());
  auto* vertical = dynamic_cast<wxBoxSizer*>(frameSizer->GetItem(size_t{1})->GetSizer());
  ASSERT_NE(horizontal, nullptr);
  ASSERT_NE(vertical, nullptr);
  EXPECT_EQ(horizontal->GetOrientation(), wxHORIZONTAL);
  EXPECT_EQ(vertical->GetOrientation(), wxVERTICAL);
  EXPECT_EQ(horizontal->GetItem(size_t{1})->GetWindow(), dialog->getSlider(1)->GetBaseClass());
  EXPECT_EQ(horizontal->GetItem(size_t{1})->GetProportion(), 1);
  EXPECT_EQ(horizontal->GetItem(size_t{2})->GetWindow(), dialog->getTextCtrl(1));
}

TEST_F(PanelCompile, StoresTheStatementsOfEachBlock) {
  // s_copy is a plain variable for the blocks to write, since assigning to a control's own name is
  // refused.
  machine.addVar("s_copy", std::make_unique<RealNumber>("s_copy", -1, 0.0f, 10.0f, 0.0f));
  controls(R"(hslider "a" id s [0 : 1] = 0 { s_copy = s; s_copy = s_copy + 1; }
button "b" { s_copy = 2; }
keyboard "" id k [0 : 1] base 21 notes 12 breakpoints [0 = 0] { s_copy = k_current; }
refresh { s_copy = 1; while (s_copy < 3) { s_copy = s_copy + 1; } if (s_copy > 2) { } }
)");
  // Only top-level statements count. The refresh block's assignment, while and if make 3, without
  // the while's body, and the keyboard keeps them at 40001 + 50001.
  EXPECT_EQ(statementCount(1), 2);
  EXPECT_EQ(statementCount(20001), 1);
  EXPECT_EQ(statementCount(40001), 1);
  EXPECT_EQ(statementCount(40001 + 50001), 3);
}

TEST_F(PanelCompile, LetsAKeyboardEndTheFrameOrPrecedeAnotherControlWithoutRefresh) {
  controls("keyboard \"\" id k [0 : 1] base 21 notes 12 breakpoints [0 = 0] { }\n"
           "button \"b\" { }");
  // A keyboard followed by another control gets an empty refresh list. The second compile uses
  // name j and starts keyboards at 40002, so neither repeats the first. The stray page begins at
  // column 67.
  EXPECT_EQ(statementCount(40001 + 50001), 0);
  EXPECT_EQ(errorOf([this] {
              controls("keyboard \"\" id j [0 : 1] base 21 notes 12 breakpoints [0 = 0] { } page",
                       [](VorlaControlParser& parser) { parser.keyboardId = 40002; });
            }),
            "line 1:67: unexpected token: page");
}

TEST_F(PanelCompile, AcceptsTheWidestKeyboardAndTheLongestEnvelope) {
  // 88 notes and 17 values, 8 segments with sustain 8, are accepted. Breakpoint 87 sets the last
  // key to 1, and e_16 holds the last level, 8.
  controls("keyboard \"\" id k [0 : 1] base 21 notes 88 breakpoints [87 = 1] { }\n"
           "envelope \"\" id e [0, 1, 1, 1, 2, 1, 3, 1, 4, 1, 5, 1, 6, 1, 7, 1, 8] = 8 { }");
  EXPECT_EQ(dynamic_cast<const RootVariable&>(*machine.getVar("k")).size, 88);
  EXPECT_EQ(status("k_87").value, 1.0f);
  EXPECT_EQ(dynamic_cast<const RootVariable&>(*machine.getVar("e")).size, 17);
  EXPECT_EQ(status("e_16").value, 8.0f);
  EXPECT_EQ(dialog->getEnvelope(60001)->GetSegments(), 8u);
}

TEST_F(PanelCompile, RefusesASliderWithEqualBoundsInTheWidgetsOwnWords) {
  // Equal bounds pass the compile check that refuses [1 : 0] below. The widget refuses them at run
  // time instead, in its own words and with no line and column.
  EXPECT_EQ(runtimeErrorOf([this] { controls("hslider \"a\" id s [2 : 2] = 2 { }"); }),
            "(wxRealSlider) invalid range specified");
}

// A value box shows every text the panel writes for its range whole: the
// default in "%g", a slider's value in "%f".
struct RangeTexts {
  const char* range;
  // Each list mixes %g and %f forms, such as 53.7384 and 53.738403, with the range's widest end,
  // such as -1000.000000.
  std::vector<const char*> texts;
};

class ValueBoxTexts : public PanelCompile, public testing::WithParamInterface<RangeTexts> {};

TEST_P(ValueBoxTexts, ShowEveryValueOfTheRangeWhole) {
  controls(std::string("hslider \"a\" id s ") + GetParam().range + " = 0 { }");
  for (const char* text : GetParam().texts)
    EXPECT_TRUE(showsWhole(*dialog->getTextCtrl(1), text, g_EditorTable.sliderTextSize));
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, ValueBoxTexts,
    testing::Values(RangeTexts{"[0 : 100]", {"53.7384", "53.738403", "100.000000", "0.001526"}},
                    RangeTexts{"[-1000 : 1000]", {"-999.875", "-999.875000", "-1000.000000"}},
                    RangeTexts{"[0 : 1]", {"0.5", "0.999985", "1.000000"}}));

// A stored slider text width that cannot be used gives the default width.
struct StoredWidth {
  int stored;
  int used; // 0: the width the default gives
};

class SliderTextWidth : public PanelCompile, public testing::WithParamInterface<StoredWidth> {
protected:
  void TearDown() override {
    // Restores the stored preferences from the defaults, so the width a case sets does not reach
    // later tests.
    g_EditorPrefs = g_EditorTable;
    PanelCompile::TearDown();
  }

  // The width of the value box that a slider gets at the stored width.
  int valueBoxWidth(int stored, int sliderId) {
    // Names the slider after its id and starts the slider counter there, so two compiles in one
    // test share neither a name nor a value box id.
    g_EditorPrefs.sliderTextSize = stored;
    controls("hslider \"a\" id s" + std::to_string(sliderId) + " [0 : 1] = 0 { }",
             [sliderId](VorlaControlParser& parser) { parser.sliderId = sliderId; });
    return dialog->getTextCtrl(sliderId)->GetSize().GetWidth();
  }
};

TEST_P(SliderTextWidth, SizesTheValueBoxWithTheUsableWidth) {
  // The first compile measures the default's width. Stored widths 0, -5 and 40 must give that
  // width, while 300 is used as it is.
  const int byDefault = valueBoxWidth(g_EditorTable.sliderTextSize, 1);
  const int used = GetParam().used == 0 ? byDefault : GetParam().used;
  EXPECT_EQ(valueBoxWidth(GetParam().stored, 2), used);
}

INSTANTIATE_TEST_SUITE_P(Stored, SliderTextWidth,
                         testing::Values(StoredWidth{0, 0}, StoredWidth{-5, 0}, StoredWidth{40, 0},
                                         StoredWidth{300, 300}));

struct ErrorCase {
  const char* text;
  const char* error;
};

class ControlErrors : public PanelCompile, public testing::WithParamInterface<ErrorCase> {};

TEST_P(ControlErrors, StopTheCompileAtTheControlsName) {
  EXPECT_EQ(errorOf([this] { controls(GetParam().text); }), GetParam().error);
}

// Columns count from 1 and point at the control's name: s in the hslider text is character 16, the
// combo's name 14, a keyboard's 17. Base notes run from 21 to 60 and note counts from 12 to 88,
// and the keys must fit above the base: 50 from 60 is refused. With x = 1 the block's error at
// 1:67 comes before breakpoint 25's. Assigning to s reports at that s, column 32.
INSTANTIATE_TEST_SUITE_P(
    Texts, ControlErrors,
    testing::Values(
        ErrorCase{"hslider \"a\" id s [1 : 0] = 0 { }", "line 1:16: invalid range specified"},
        ErrorCase{"hslider \"a\" id s [0 : 1] = 2 { }",
                  "line 1:16: invalid default value (out of range)2"},
        ErrorCase{"vslider \"a\" id s [0 : 1] = -0.25 { }",
                  "line 1:16: invalid default value (out of range)-0.25"},
        ErrorCase{"combo \"a\" id c [\"x\", \"y\", \"z\"] = 3 { }",
                  "line 1:14: invalid default value (out of range)3"},
        ErrorCase{"combo \"a\" id c [\"x\"] = -1 { }",
                  "line 1:14: invalid default value (out of range)-1"},
        ErrorCase{"keyboard \"a\" id k [1 : 0] base 21 notes 12 breakpoints [0 = 0] { }",
                  "line 1:17: invalid range specified"},
        ErrorCase{"keyboard \"a\" id k [0 : 1] base 20 notes 24 breakpoints [0 = 0] { }",
                  "line 1:17: invalid base note specified 20"},
        ErrorCase{"keyboard \"a\" id k [0 : 1] base 61 notes 24 breakpoints [0 = 0] { }",
                  "line 1:17: invalid base note specified 61"},
        ErrorCase{"keyboard \"a\" id k [0 : 1] base 21 notes 89 breakpoints [0 = 0] { }",
                  "line 1:17: invalid number of notes specified 89"},
        ErrorCase{"keyboard \"a\" id k [0 : 1] base 60 notes 50 breakpoints [0 = 0] { }",
                  "line 1:17: invalid number of notes specified 50"},
        ErrorCase{"keyboard \"a\" id k [0 : 1] base 21 notes 11 breakpoints [0 = 0] { }",
                  "line 1:17: invalid number of notes specified 11"},
        ErrorCase{"keyboard \"a\" id k [0 : 1] base 21 notes 24 breakpoints [25 = 0] { }",
                  "line 1:17: invalid breakpoint specified 25"},
        ErrorCase{"keyboard \"a\" id k [0 : 1] base 21 notes 24 breakpoints [3 = 1.5] { }",
                  "line 1:17: value out of range 1.5"},
        ErrorCase{"keyboard \"a\" id k [0 : 1] base 21 notes 24 breakpoints [25 = 0] { x = 1; }",
                  "line 1:67: undefined identifier 'x'"},
        ErrorCase{"envelope \"a\" id e [0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1] "
                  "= 0 { }",
                  "line 1:17: max 8 segments allowed"},
        ErrorCase{"envelope \"a\" id e [0, 100, 1] = 2 { }", "line 1:17: invalid sustain value 2"},
        ErrorCase{"hslider \"a\" id s [0 : 1] = 0 { }\nvslider \"b\" id s [0 : 1] = 0 { }",
                  "line 2:16: identifier 's' already used"},
        ErrorCase{"text \"a\" id s [0 : 1] = 0 { }\ncombo \"b\" id s [\"x\"] = 0 { }",
                  "line 2:14: identifier 's' already used"},
        ErrorCase{"hslider \"a\" id k_3 [0 : 1] = 0 { }\n"
                  "keyboard \"b\" id k [0 : 1] base 21 notes 12 breakpoints [0 = 0] { }",
                  "line 2:17: identifier 'k_3' already used"},
        ErrorCase{"hslider \"a\" id e_current [0 : 1] = 0 { }\n"
                  "envelope \"b\" id e [0, 100, 1] = 1 { }",
                  "line 2:17: identifier 'e_current' already used"},
        ErrorCase{"hslider \"a\" id s [0 : 1] = 0 { s = 1; }",
                  "line 1:32: can't assign to control identifier 's'"}));

// One case per kind: the hook puts the first control on its block's last id: 10000, 30000, 40000,
// 50000, 70000 or 80000.
struct LimitCase {
  const char* text;                              // two controls of one kind
  std::function<void(VorlaControlParser&)> last; // puts the first on its block's last id
  int lastId;
  const char* error; // of the second
};

class ControlLimits : public PanelCompile, public testing::WithParamInterface<LimitCase> {};

TEST_P(ControlLimits, LetTheLastIdCompileAndStopTheNextControlAtItsName) {
  EXPECT_EQ(errorOf([this] { controls(GetParam().text, GetParam().last); }), GetParam().error);
  // The last id still compiles with an empty list, while the next id gets no list and no name. A
  // button has no name, so its error points at its label, column 8.
  EXPECT_EQ(statementCount(GetParam().lastId), 0);
  EXPECT_EQ(statementCount(GetParam().lastId + 1), -1);
  EXPECT_EQ(machine.getControlVars().count(GetParam().lastId + 1), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ControlLimits,
    testing::Values(
        LimitCase{"hslider \"a\" id s1 [0 : 1] = 0 { }\nhslider \"b\" id s2 [0 : 1] = 0 { }",
                  [](VorlaControlParser& parser) { parser.sliderId = 10000; }, 10000,
                  "line 2:16: too many sliders requested; max is 10000"},
        LimitCase{"button \"a\" { }\nbutton \"b\" { }",
                  [](VorlaControlParser& parser) { parser.buttonId = 30000; }, 30000,
                  "line 2:8: too many buttons requested; max is 10000"},
        LimitCase{"combo \"a\" id c1 [\"x\"] = 0 { }\ncombo \"b\" id c2 [\"x\"] = 0 { }",
                  [](VorlaControlParser& parser) { parser.comboId = 40000; }, 40000,
                  "line 2:14: too many combos requested; max is 10000"},
        LimitCase{"keyboard \"a\" id k1 [0 : 1] base 21 notes 12 breakpoints [0 = 0] { }\n"
                  "keyboard \"b\" id k2 [0 : 1] base 21 notes 12 breakpoints [0 = 0] { }",
                  [](VorlaControlParser& parser) { parser.keyboardId = 50000; }, 50000,
                  "line 2:17: too many keyboards requested; max is 10000"},
        LimitCase{"envelope \"a\" id e1 [0, 1, 0] = 0 { }\nenvelope \"b\" id e2 [0, 1, 0] = 0 { }",
                  [](VorlaControlParser& parser) { parser.envelopeId = 70000; }, 70000,
                  "line 2:17: too many envelopes requested; max is 10000"},
        LimitCase{"text \"a\" id t1 [0 : 1] = 0 { }\ntext \"b\" id t2 [0 : 1] = 0 { }",
                  [](VorlaControlParser& parser) { parser.textId = 80000; }, 80000,
                  "line 2:13: too many texts requested; max is 10000"}));

} // namespace
