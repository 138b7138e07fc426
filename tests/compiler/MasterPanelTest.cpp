/*
 * Tests how the parser, with its masterGui flag set, turns each datatable declaration into three
 * things: a generated status variable named after it plus "_mastergui", a vertical slider and
 * value box on a notebook page, and a callback that copies the slider back into the declared
 * variable. The fixture compiles a declaration list through the datatable rule from a chosen first
 * slider id and keeps the slider counter the parser ends with. Its helpers read page captions and
 * the windows of one type on a page. The last two tests go through the start rule, where only a
 * "mastergui" document gets pages.
 */
#include "ASTWalker.h"
#include "BaseDialog.h"
#include "PanelCompile.h"
#include "SocketIPC.h"
#include "StatusValue.h"
#include "wxRealSlider.h"

#include <wx/aui/auibook.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

namespace {

// The data table of a "mastergui" document, compiled as the start rule
// compiles it there.
class MasterPanel : public PanelCompile {
protected:
  void table(const std::string& declarations, int firstSliderId = 1) {
    TextCompiler compiler("datatable {\n" + declarations + "}\n");
    VorlaControlParser& parser = compiler.parser();
    // Both fields are set before datatable runs, since the rule reads them as it parses.
    parser.masterGui = true;
    parser.sliderId = firstSliderId;
    parser.datatable(dialog, &machine);
    // Fails the compile if anything follows the closing brace.
    parser.match(antlr::Token::EOF_TYPE);
    // The counter after the last generated slider; one scalar from id 1 leaves 2.
    nextSliderId = parser.sliderId;
  }

  std::vector<std::string> captions() const {
    std::vector<std::string> texts;
    for (size_t index = 0; index < dialog->getBook()->GetPageCount(); ++index)
      texts.push_back(dialog->getBook()->GetPageText(index).ToStdString());
    return texts;
  }

  // Only direct children of the page are searched, and the dynamic_cast drops windows of other
  // types.
  template <class Window> std::vector<Window*> windowsOn(size_t index) const {
    std::vector<Window*> found;
    for (wxWindow* child : dialog->getBook()->GetPage(index)->GetChildren())
      if (auto* window = dynamic_cast<Window*>(child))
        found.push_back(window);
    return found;
  }

  int nextSliderId = 0;
};

// The generated variable gets channel 0 whatever channel the declaration names, and slider id 1
// maps back to it through getControlVar.
TEST_F(MasterPanel, GivesARealScalarAPageWithASliderAndItsValueBox) {
  table("real x [0 : 1] = 0.5 channel 1;\n");
  EXPECT_EQ(captions(), std::vector<std::string>{"x"});
  const StatusValue& generated = status("x_mastergui");
  EXPECT_EQ(generated.value, 0.5f);
  EXPECT_EQ(generated.subType, SUBTYPE_SLIDER);
  EXPECT_EQ(generated.controlId, 1u);
  EXPECT_EQ(generated.channel, 0);
  EXPECT_EQ(machine.getControlVar(1), "x_mastergui");
  EXPECT_EQ(nextSliderId, 2);

  wxRealSlider* slider = dialog->getSlider(1);
  EXPECT_FLOAT_EQ(slider->GetRealValue(), 0.5f);
  EXPECT_FLOAT_EQ(slider->GetRealMax(), 1.0f);
  EXPECT_NE(slider->GetBaseClass()->GetWindowStyleFlag() & wxSL_VERTICAL, 0);
  EXPECT_EQ(dialog->getTextCtrl(1)->GetValue(), "0.5");
  // The box must show the start value and the maximum written with six decimals, each in at least
  // 40 pixels.
  EXPECT_TRUE(showsWhole(*dialog->getTextCtrl(1), "0.5", 40));
  EXPECT_TRUE(showsWhole(*dialog->getTextCtrl(1), "1.000000", 40));
  const auto boxes = windowsOn<wxStaticBox>(0);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes.front()->GetLabel(), "Real");
  EXPECT_TRUE(windowsOn<wxStaticText>(0).empty()); // a scalar has no index label
}

TEST_F(MasterPanel, StoresACallbackThatCopiesTheSliderIntoTheDeclaredVariable) {
  table("real x [0 : 1] = 0.5 channel 1;\n");
  const StatementList statements = machine.getCallback(1);
  ASSERT_EQ(statements.size(), 1u);
  const RefMyAST& root = statements.front();
  EXPECT_EQ(root->getType(), VorlaControlParserTokenTypes::ASSIGN);
  EXPECT_EQ(root->getText(), "=");
  EXPECT_EQ(root->getLine(), 1);
  const MyAST* target = root->firstChild();
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->getType(), VorlaControlParserTokenTypes::STRING_LITERAL);
  EXPECT_EQ(target->getText(), "x");
  ASSERT_NE(target->nextSibling(), nullptr);
  EXPECT_EQ(target->nextSibling()->getType(), VorlaControlParserTokenTypes::STRING_LITERAL);
  EXPECT_EQ(target->nextSibling()->getText(), "x_mastergui");

  machine.getVar("x_mastergui")->set(0.75f);
  ASTWalker(SocketIPC::instance()).exec(root, &machine, true);
  EXPECT_EQ(static_cast<float>(*machine.getVar("x")), 0.75f);
}

// An int gets the "Integer" group and a box text without decimals, while its status value still
// holds 64 as a float.
TEST_F(MasterPanel, ShowsAnIntegerInItsOwnGroupAndFormat) {
  table("int n [0 : 127] = 64;\n");
  EXPECT_EQ(captions(), std::vector<std::string>{"n"});
  EXPECT_EQ(windowsOn<wxStaticBox>(0).front()->GetLabel(), "Integer");
  EXPECT_EQ(dialog->getTextCtrl(1)->GetValue(), "64");
  EXPECT_EQ(status("n_mastergui").value, 64.0f);
}

// A vector page holds up to ten elements, so 25 elements give three pages, the last with five
// index labels starting at "20". Element k takes id k+1, so callback 13 targets g_12 and the next
// declaration takes 26.
TEST_F(MasterPanel, PutsTenElementsOfAVectorOnEachPage) {
  table("vector 25 real g [0 : 1] = 0.25;\nreal after [0 : 1] = 0;\n");
  EXPECT_EQ(captions(), (std::vector<std::string>{"g[0-9]", "g[10-19]", "g[20-24]", "after"}));
  EXPECT_EQ(windowsOn<wxStaticText>(0).size(), 10u);
  EXPECT_EQ(windowsOn<wxStaticText>(2).size(), 5u);
  EXPECT_EQ(windowsOn<wxStaticText>(2).front()->GetLabel(), "20");
  EXPECT_EQ(windowsOn<wxStaticBox>(1).front()->GetLabel(), "Real vector");
  for (int element = 0; element < 25; ++element) {
    const std::string name = "g_" + std::to_string(element) + "_mastergui";
    EXPECT_EQ(status(name).controlId, static_cast<unsigned>(element + 1)) << name;
    EXPECT_EQ(machine.getControlVar(element + 1), name);
  }
  EXPECT_EQ(machine.getCallback(13).front()->firstChild()->getText(), "g_12");
  EXPECT_EQ(status("after_mastergui").controlId, 26u);
  EXPECT_EQ(dialog->getTextCtrl(26)->GetValue(), "0");
}

// Exactly ten elements fit one page, and a one-element vector is captioned "u[0-0]". u's element
// takes id 11, after v's ids 1 to 10.
TEST_F(MasterPanel, CaptionsShortVectorsByTheirIndices) {
  table("vector 10 int v [0 : 9] = 0;\nvector 1 int u [0 : 9] = 3;\n");
  EXPECT_EQ(captions(), (std::vector<std::string>{"v[0-9]", "u[0-0]"}));
  EXPECT_EQ(windowsOn<wxStaticBox>(1).front()->GetLabel(), "Integer vector");
  EXPECT_EQ(dialog->getTextCtrl(11)->GetValue(), "3");
}

// An mskip declaration gets no page, generated variable or id, so z still takes id 1. A skipped
// vector's element variables such as w_0 are still declared.
TEST_F(MasterPanel, SkipsMarkedDeclarationsWithoutUsingAnId) {
  table("real y [0 : 1] = 0 mskip;\nvector 3 int w [0 : 1] = 0 mskip;\nreal z [0 : 1] = 1;\n");
  EXPECT_EQ(captions(), std::vector<std::string>{"z"});
  EXPECT_EQ(machine.findVar("y_mastergui"), nullptr);
  EXPECT_EQ(machine.findVar("w_0_mastergui"), nullptr);
  EXPECT_NE(machine.findVar("w_0"), nullptr);
  EXPECT_EQ(status("z_mastergui").controlId, 1u);
}

// Equal bounds are refused by the slider itself, so the text comes from a standard run-time error,
// not a compile error.
TEST_F(MasterPanel, RefusesEqualBoundsInTheSlidersOwnWords) {
  EXPECT_EQ(runtimeErrorOf([this] { table("real z [2 : 2] = 2;\n"); }),
            "(wxRealSlider) invalid range specified");
}

TEST_F(MasterPanel, ReportsAClashWithAGeneratedNameAtTheLaterDeclaration) {
  EXPECT_EQ(errorOf([this] { table("int x_mastergui [0 : 1] = 0;\nint x [0 : 1] = 0;\n"); }),
            "line 3:5: identifier 'x_mastergui' already used");
}

TEST_F(MasterPanel, StopsAtTheSliderPastTheLastId) {
  EXPECT_EQ(errorOf([this] { table("real a [0 : 1] = 0;\nvector 2 real b [0 : 1] = 0;\n", 9999); }),
            "line 3:15: too many sliders requested; max is 10000");
  EXPECT_EQ(status("a_mastergui").controlId, 9999u);
  EXPECT_EQ(status("b_0_mastergui").controlId, 10000u);
  EXPECT_NE(machine.findVar("b_1"), nullptr); // the variables precede the controls
  EXPECT_EQ(machine.findVar("b_1_mastergui"), nullptr);
  EXPECT_EQ(machine.getControlVars().count(10001), 0u);
}

// Through the start rule x takes id 1, v_0 id 2 and v_1 id 3.
TEST_F(MasterPanel, GeneratesThePagesOfAMasterGuiDocument) {
  document("mastergui datatable {\n real x [0 : 1] = 0;\n vector 2 int v [0 : 3] = 1;\n}\n");
  EXPECT_EQ(captions(), (std::vector<std::string>{"x", "v[0-1]"}));
  EXPECT_EQ(machine.getControlVar(3), "v_1_mastergui");
}

// Without the "mastergui" keyword, no page, generated variable, control id or callback is made.
TEST_F(MasterPanel, GeneratesNothingInAWindowDocument) {
  document("datatable {\n real x [0 : 1] = 0;\n vector 3 real v [0 : 1] = 0 mskip;\n}\n"
           "window \"w\" [300 : 200] { }\n");
  EXPECT_TRUE(captions().empty());
  EXPECT_EQ(machine.findVar("x_mastergui"), nullptr);
  EXPECT_TRUE(machine.getControlVars().empty());
  EXPECT_TRUE(machine.getCallbacks().empty());
}

} // namespace
