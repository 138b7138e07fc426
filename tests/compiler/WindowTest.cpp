/*
 * Tests compiling a control-panel document into a BaseDialog bound to a VirtualMachine, then
 * reading back what was built. Each test passes text to compile, which writes it out with
 * writeDocument and hands the result, the dialog and the machine to compileDocument. It then
 * checks the dialog's size, title, notebook pages and the sizer tree built for frames. The fixture
 * builds a parent frame and the dialog for each test and tears both down afterwards. Parameterised
 * suites map position words to sizer flags and proportion, and map malformed documents to their
 * error text. The last tests check the nesting limit that frames and callback code share.
 */
#include "BaseDialog.h"
#include "CompileDocument.h"
#include "DocumentFile.h"
#include "EventPump.h"
#include "RealNumber.h"
#include "TextCompiler.h"
#include "VirtualMachine.h"
#include "WindowExtent.h"

#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <memory>
#include <string>

namespace {

// A hidden control panel over a machine, as a Run creates them, and the
// documents compiled into both.
class Window : public testing::Test {
protected:
  // The dialog receives the machine's address. Because machine is declared before frame and
  // dialog, it is already constructed when this initializer list runs.
  Window()
      : frame(new wxFrame(nullptr, wxID_ANY, "main")),
        dialog(new BaseDialog(
            frame, wxEmptyString, wxDefaultPosition, wxDefaultSize,
            wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxRESIZE_BORDER, &machine)) {
  }

  // The dialog is a child of frame, so destroying the frame takes the dialog with it.
  ~Window() override {
    // wxWidgets defers the destruction of a top-level window. Flushing pending events lets it
    // happen before the next test builds its own frame.
    frame->Destroy();
    EventPump::flush();
  }

  // writeDocument turns the text into a document, and compileDocument fills the fixture's dialog
  // and machine from it.
  void compile(const std::string& text) { compileDocument(writeDocument(text), dialog, &machine); }

  // compileError runs the compile and returns its message. When the compile succeeds the message
  // is empty, as the shared-limit test expects.
  std::string errorOf(const std::string& text) {
    return compileError([&] { compile(text); });
  }

  // The notebook that compiled pages are added to. The pointer is dereferenced without a check, so
  // getBook must not return null.
  wxAuiNotebook& book() const { return *dialog->getBook(); }

  wxWindow& page(size_t index) const { return *book().GetPage(index); }

  // The index-th frame of the first page, in its main sizer.
  wxSizerItem& frameItem(size_t index) const { return *page(0).GetSizer()->GetItem(index); }

  // Declared first so that it outlives the dialog, which holds its address.
  VirtualMachine machine{"document.tmc", nullptr};
  wxFrame* frame;
  BaseDialog* dialog;
};

// The range is [width : height]: 400 becomes the width and 300 the height, for both the size and
// the minimum size. An empty body adds no pages.
TEST_F(Window, RangeGivesSizeAndMinimumSizeWidthFirst) {
  compile("window \"Mixer\" [400 : 300] { }");
  EXPECT_EQ(dialog->GetSize(), wxSize(400, 300));
  EXPECT_EQ(dialog->GetMinSize(), wxSize(400, 300));
  EXPECT_EQ(dialog->GetTitle(), "Mixer");
  EXPECT_EQ(book().GetPageCount(), 0u);
}

// Shows the two numbers are not sorted: [300 : 400] stays 300 wide and 400 high.
TEST_F(Window, HeightCanExceedTheWidth) {
  compile("window \"w\" [300 : 400] { }");
  EXPECT_EQ(dialog->GetSize(), wxSize(300, 400));
  EXPECT_EQ(dialog->GetMinSize(), wxSize(300, 400));
}

TEST_F(Window, EmptyTitleIsAllowed) {
  // A title is set first so that the check proves the empty compiled title replaces it rather than
  // leaving it alone.
  dialog->SetTitle("before");
  compile("window \"\" [400 : 300] { }");
  EXPECT_EQ(dialog->GetTitle(), "");
}

TEST_F(Window, TitleKeepsInnerQuotesAndBackslashes) {
  // The C++ literal gives the document text a \"b\" c inside quotes. The expected title keeps both
  // backslashes, so escapes inside the string literal are not unescaped.
  compile("window \"a \\\"b\\\" c\" [400 : 300] { }");
  EXPECT_EQ(dialog->GetTitle(), "a \\\"b\\\" c");
}

// Zero and negative extents leave the size as it was, and the minimum size becomes wxDefaultSize.
TEST_F(Window, SizeOfZeroOrLessKeepsTheDefaultSize) {
  const wxSize before = dialog->GetSize();
  compile("window \"w\" [0 : -5] { }");
  EXPECT_EQ(dialog->GetSize(), before);
  EXPECT_EQ(dialog->GetMinSize(), wxDefaultSize);
}

TEST_F(Window, SizeIsClampedToTheLargestExtent) {
  // Values above the largest extent clamp to MAX_WINDOW_EXTENT, 16384 and 1 pass through
  // unchanged, and 0 becomes wxDefaultCoord.
  EXPECT_EQ(windowExtent(16385), MAX_WINDOW_EXTENT);
  EXPECT_EQ(windowExtent(2000000000), MAX_WINDOW_EXTENT);
  EXPECT_EQ(windowExtent(16384), 16384);
  EXPECT_EQ(windowExtent(1), 1);
  EXPECT_EQ(windowExtent(0), wxDefaultCoord);
  // The 2000000 height goes through the same clamp, so the minimum size becomes (400,
  // MAX_WINDOW_EXTENT).
  compile("window \"w\" [400 : 2000000] { }");
  EXPECT_EQ(dialog->GetMinSize(), wxSize(400, MAX_WINDOW_EXTENT));
}

// Pages are added in document order, and an empty page title is accepted.
TEST_F(Window, PagesAppearInOrderWithoutBeingSelected) {
  compile("window \"w\" [400 : 300] {\n"
          "  page \"One\" { }\n"
          "  page \"Two\" { hframe \"\" { } }\n"
          "  page \"\" { }\n"
          "}");
  ASSERT_EQ(book().GetPageCount(), 3u);
  EXPECT_EQ(book().GetPageText(0), "One");
  EXPECT_EQ(book().GetPageText(1), "Two");
  EXPECT_EQ(book().GetPageText(2), "");
  // GetSelection gives -1 when no page is selected, so "at most 0" accepts either no selection or
  // the first page.
  EXPECT_LE(book().GetSelection(), 0);
}

// Each page is a wxPanel parented to the notebook, with the default panel name and tab traversal.
// Its sizer is a vertical box sizer, which stays empty for an empty body.
TEST_F(Window, PageIsAPanelOfTheNotebookWithAVerticalSizer) {
  compile("window \"w\" [400 : 300] { page \"P\" { } }");
  wxWindow& built = page(0);
  EXPECT_TRUE(built.IsKindOf(wxCLASSINFO(wxPanel)));
  EXPECT_EQ(built.GetParent(), &book());
  EXPECT_EQ(built.GetName(), "panel");
  EXPECT_TRUE(built.HasFlag(wxTAB_TRAVERSAL));
  auto* sizer = dynamic_cast<wxBoxSizer*>(built.GetSizer());
  ASSERT_NE(sizer, nullptr);
  EXPECT_EQ(sizer->GetOrientation(), wxVERTICAL);
  EXPECT_EQ(sizer->GetItemCount(), 0u);
}

// An empty label gives a plain wxBoxSizer with no group box. "hframe" makes it horizontal,
// "expand" adds wxEXPAND to wxALL, the border is 0 and the proportion is 0.
TEST_F(Window, UnlabelledExpandedFrameHasNoBoxAndNoBorder) {
  compile("window \"w\" [400 : 300] { page \"P\" { hframe \"\" expand { } } }");
  wxSizerItem& item = frameItem(0);
  ASSERT_TRUE(item.IsSizer());
  EXPECT_EQ(dynamic_cast<wxStaticBoxSizer*>(item.GetSizer()), nullptr);
  EXPECT_EQ(dynamic_cast<wxBoxSizer*>(item.GetSizer())->GetOrientation(), wxHORIZONTAL);
  EXPECT_EQ(item.GetProportion(), 0);
  EXPECT_EQ(item.GetFlag(), wxALL | wxEXPAND);
  EXPECT_EQ(item.GetBorder(), 0);
}

// A non-empty label gives a wxStaticBoxSizer whose box is a child of the page and carries the
// label. Here "stretch" sets proportion 1, "right" adds wxALIGN_RIGHT, and the border is 5.
TEST_F(Window, LabelledStretchedFrameHasAGroupBoxAndABorder) {
  compile("window \"w\" [400 : 300] { page \"P\" { vframe \"L\" stretch right { } } }");
  wxSizerItem& item = frameItem(0);
  auto* sizer = dynamic_cast<wxStaticBoxSizer*>(item.GetSizer());
  ASSERT_NE(sizer, nullptr);
  EXPECT_EQ(sizer->GetOrientation(), wxVERTICAL);
  EXPECT_EQ(item.GetProportion(), 1);
  EXPECT_EQ(item.GetFlag(), wxALL | wxALIGN_RIGHT);
  EXPECT_EQ(item.GetBorder(), 5);
  wxStaticBox* box = sizer->GetStaticBox();
  EXPECT_EQ(box->GetLabel(), "L");
  EXPECT_EQ(box->GetParent(), &page(0));
  EXPECT_EQ(box->GetName(), "groupBox");
}

// Words is the position text placed after the frame label; flags and proportion are what the
// frame's sizer item should end up with.
struct PositionCase {
  const char* words;
  int flags;
  int proportion;
};

class FramePositions : public Window, public testing::WithParamInterface<PositionCase> {};

TEST_P(FramePositions, SetFlagsAndProportion) {
  // The label is a single space. Because it still counts as a label, every case expects border 5.
  compile(std::string("window \"w\" [400 : 300] { page \"P\" { hframe \" \" ") + GetParam().words +
          " { } } }");
  wxSizerItem& item = frameItem(0);
  EXPECT_EQ(item.GetFlag(), GetParam().flags);
  EXPECT_EQ(item.GetProportion(), GetParam().proportion);
  EXPECT_EQ(item.GetBorder(), 5);
}

// "left" adds no flag, so "left right" gives only wxALIGN_RIGHT. A repeated "stretch" still gives
// proportion 1, and "center right" keeps both alignment flags.
INSTANTIATE_TEST_SUITE_P(
    Words, FramePositions,
    testing::Values(PositionCase{"", wxALL, 0}, PositionCase{"left", wxALL, 0},
                    PositionCase{"center", wxALL | wxALIGN_CENTER_HORIZONTAL, 0},
                    PositionCase{"left right", wxALL | wxALIGN_RIGHT, 0},
                    PositionCase{"stretch stretch", wxALL, 1},
                    PositionCase{"expand stretch", wxALL | wxEXPAND, 1},
                    PositionCase{"center right", wxALL | wxALIGN_CENTER_HORIZONTAL | wxALIGN_RIGHT,
                                 0}));

// Frames is the text of an outer frame holding one inner frame; flags is what that inner frame's
// item should carry.
struct IgnoredWordsCase {
  const char* frames;
  int flags;
};

class IgnoredPositionWords : public Window, public testing::WithParamInterface<IgnoredWordsCase> {};

// The toolkit ignores some alignments in some sizers; the words still stand.
TEST_P(IgnoredPositionWords, AreKeptOnTheInnerFrame) {
  compile(std::string("window \"w\" [400 : 300] { page \"P\" { ") + GetParam().frames + " } }");
  // The first frame on the page is the outer one, and its single item is the inner frame.
  wxSizer* outer = frameItem(0).GetSizer();
  ASSERT_EQ(outer->GetItemCount(), 1u);
  EXPECT_EQ(outer->GetItem(size_t{0})->GetFlag(), GetParam().flags);
}

// The cases put horizontal and vertical frames on the outside, labelled and unlabelled, so the
// recorded flags are checked for each kind of enclosing sizer.
INSTANTIATE_TEST_SUITE_P(
    Frames, IgnoredPositionWords,
    testing::Values(IgnoredWordsCase{"hframe \"\" { vframe \"\" right { } }",
                                     wxALL | wxALIGN_RIGHT},
                    IgnoredWordsCase{"hframe \"\" { vframe \"\" center { } }",
                                     wxALL | wxALIGN_CENTER_HORIZONTAL},
                    IgnoredWordsCase{"vframe \"\" { vframe \"\" expand center { } }",
                                     wxALL | wxEXPAND | wxALIGN_CENTER_HORIZONTAL},
                    IgnoredWordsCase{"hframe \"A\" { vframe \"B\" right expand { } }",
                                     wxALL | wxEXPAND | wxALIGN_RIGHT},
                    IgnoredWordsCase{"vframe \"\" { hframe \"\" right center { } }",
                                     wxALL | wxALIGN_RIGHT | wxALIGN_CENTER_HORIZONTAL}));

// Expected tree: the page sizer holds two frames. The first of them, "Outer", holds a vframe and
// an hframe, and that vframe holds "Deep". The other two frames stay empty.
TEST_F(Window, NestedFramesGoIntoTheFrameAroundThem) {
  compile("window \"w\" [400 : 300] { page \"P\" {\n"
          "  hframe \"Outer\" { vframe \"\" { hframe \"Deep\" { } } hframe \"\" { } }\n"
          "  vframe \"\" { }\n"
          "} }");
  wxSizer* main = page(0).GetSizer();
  ASSERT_EQ(main->GetItemCount(), 2u);
  wxSizer* outer = main->GetItem(size_t{0})->GetSizer();
  ASSERT_EQ(outer->GetItemCount(), 2u);
  wxSizer* inner = outer->GetItem(size_t{0})->GetSizer();
  ASSERT_EQ(inner->GetItemCount(), 1u);
  auto* deep = dynamic_cast<wxStaticBoxSizer*>(inner->GetItem(size_t{0})->GetSizer());
  ASSERT_NE(deep, nullptr);
  EXPECT_EQ(deep->GetStaticBox()->GetLabel(), "Deep");
  EXPECT_EQ(outer->GetItem(1)->GetSizer()->GetItemCount(), 0u);
  EXPECT_EQ(main->GetItem(1)->GetSizer()->GetItemCount(), 0u);
}

TEST_F(Window, DataTableComesBeforeTheWindow) {
  // A datatable section must come before the window. Its variables are registered in the machine,
  // and its user settings are stored there too.
  compile("datatable { user2 = 9; int a [0 : 10] = 4 channel 1; }\n"
          "window \"Data\" [400 : 300] { page \"P\" { } }");
  EXPECT_NE(machine.findVar("a"), nullptr);
  // The assignment user2 = 9 lands in users[1].
  EXPECT_EQ(machine.users[1], 9);
  EXPECT_EQ(dialog->GetTitle(), "Data");
  EXPECT_EQ(book().GetPageCount(), 1u);
  // Without "mastergui" the dialog is not the master panel, and its bank import control stays
  // disabled.
  EXPECT_FALSE(dialog->isMasterGUI());
  EXPECT_FALSE(dialog->getOwnControl(ID_BANK_IMPORT)->IsEnabled());
}

// Text is a whole document, and error is the exact message its compile must give.
struct DocumentErrorCase {
  const char* text;
  const char* error;
};

class WindowErrors : public Window, public testing::WithParamInterface<DocumentErrorCase> {};

// Messages have the form "line L:C: text", with 1-based line and column numbers.
TEST_P(WindowErrors, StopTheCompile) { EXPECT_EQ(errorOf(GetParam().text), GetParam().error); }

// The cases check each rule in turn. The window must be the last section, "mastergui" must be
// followed only by a datatable, and pages and frames need titles and braces. Frames must sit
// inside a page, and a range needs a colon. For example, in the third case the second "window"
// starts at column 28, after the 27 characters of the first window.
INSTANTIATE_TEST_SUITE_P(
    Texts, WindowErrors,
    testing::Values(
        DocumentErrorCase{"", "line 1:1: unexpected end of file"},
        DocumentErrorCase{"window \"w\" [400 : 300] { }\ndatatable { }",
                          "line 2:1: expecting EOF, found 'datatable'"},
        DocumentErrorCase{"window \"w\" [400 : 300] { } window",
                          "line 1:28: expecting EOF, found 'window'"},
        DocumentErrorCase{"mastergui window \"w\" [400 : 300] { }",
                          "line 1:11: expecting \"datatable\", found 'window'"},
        DocumentErrorCase{"mastergui datatable { } window \"w\" [400 : 300] { }",
                          "line 1:25: expecting EOF, found 'window'"},
        DocumentErrorCase{"window [400 : 300] { }",
                          "line 1:8: expecting STRING_LITERAL, found '['"},
        DocumentErrorCase{"window \"w\" [400 : 300] { page { } }",
                          "line 1:31: expecting STRING_LITERAL, found '{'"},
        DocumentErrorCase{"window \"w\" [400 : 300] { page \"p\" { hframe \"\" } }",
                          "line 1:47: expecting '{', found '}'"},
        DocumentErrorCase{"window \"w\" [400 : 300] { page \"p\" { hframe \"\" { } button",
                          "line 1:51: expecting '}', found 'button'"},
        DocumentErrorCase{"window \"w\" [400 : 300] { hframe \"\" { } }",
                          "line 1:26: expecting '}', found 'hframe'"},
        DocumentErrorCase{"window \"w\" [400 300] { }", "line 1:17: expecting ':', found '300'"}));

TEST_F(Window, ErrorInAPageAddsNoPage) {
  // Page A is complete when page B fails at the ']' in column 65. Only A remains, so a page
  // reaches the notebook only after its whole body compiles.
  EXPECT_EQ(errorOf("window \"w\" [400 : 300] { page \"A\" { } page \"B\" { vframe \"x\" { } ] }"),
            "line 1:65: expecting '}', found ']'");
  ASSERT_EQ(book().GetPageCount(), 1u);
  EXPECT_EQ(book().GetPageText(0), "A");
}

TEST_F(Window, MasterPanelGetsItsTitleAndSize) {
  // A mastergui document has only a datatable and no window.
  compile("mastergui datatable { real x [0 : 1] = 0.5 mskip; }");
  // With no window section, the title becomes "Master GUI" and the size 600 by 600. The dialog
  // becomes the master panel, and its bank import control is enabled.
  EXPECT_EQ(dialog->GetTitle(), "Master GUI");
  EXPECT_EQ(dialog->GetSize(), wxSize(600, 600));
  EXPECT_EQ(dialog->GetMinSize(), wxSize(600, 600));
  EXPECT_TRUE(dialog->isMasterGUI());
  EXPECT_TRUE(dialog->getOwnControl(ID_BANK_IMPORT)->IsEnabled());
  EXPECT_NE(machine.findVar("x"), nullptr);
}

// This prefix opens a window and one page. nestedFrames closes both with " } }".
const std::string PAGE_START = "window \"w\" [400 : 300] { page \"p\" { ";

// count frames, one inside the other, around body.
std::string nestedFrames(const std::string& frame, int count, const std::string& body) {
  // The frame text is repeated count times, then count closing braces follow the body.
  return PAGE_START + repeat(frame, count) + body + repeat("}", count) + " } }";
}

TEST_F(Window, ThousandNestedFramesCompileAndLayOut) {
  // 1000 levels is still allowed. The loop walks down one single-item sizer per level and ends at
  // the button.
  compile(nestedFrames("vframe \"\" { ", 1000, "button \"b\" { }"));
  wxSizer* sizer = page(0).GetSizer();
  for (int depth = 0; depth < 1000; ++depth) {
    ASSERT_EQ(sizer->GetItemCount(), 1u) << depth;
    sizer = sizer->GetItem(size_t{0})->GetSizer();
    ASSERT_NE(sizer, nullptr) << depth;
  }
  ASSERT_EQ(sizer->GetItemCount(), 1u);
  EXPECT_NE(dynamic_cast<wxButton*>(sizer->GetItem(size_t{0})->GetWindow()), nullptr);
  // Lays out the 1000-level sizer tree.
  page(0).Layout();
}

// The frame that opens one level too many stops the compile, also far
// beyond the limit, where the frames would otherwise exhaust the stack.
TEST_F(Window, FramePastTheNestingLimitStopsTheCompile) {
  const std::string opening = "hframe \"\" { ";
  // 1000 openings come before the failing frame, so its 1-based column is PAGE_START.size() + 1000
  // * opening.size() + 1. That is the first character of the 1001st opening.
  const std::string at = "line 1:" + std::to_string(PAGE_START.size() + 1000 * opening.size() + 1) +
                         ": nesting too deep";
  EXPECT_EQ(errorOf(nestedFrames(opening, 1001, "")), at);
  // 5000 unclosed openings give the same message and column, so the compile stops at the first
  // frame that is too deep instead of reaching the end of the text.
  EXPECT_EQ(errorOf(PAGE_START + repeat(opening, 5000)), at);
  // Neither failed document adds a page.
  EXPECT_EQ(book().GetPageCount(), 0u);
}

// Frames and the callback code inside them nest on one count.
TEST_F(Window, FramesAndCallbackCodeShareTheNestingLimit) {
  const std::string opening = "vframe \"\" { ";
  const std::string button = "button \"b\" { x = (1); } ";
  // x is registered so that the button's callback "x = (1);" refers to a known variable.
  machine.addVar("x", std::make_unique<RealNumber>("x", -1, 0.0f, 1.0f, 0.0f));
  // An empty error means that 999 frames around the callback compile.
  EXPECT_EQ(errorOf(nestedFrames(opening, 999, button)), "");
  const std::string text = nestedFrames(opening, 1000, button);
  // With one more frame, the parenthesis is the first point counted past the limit. text.find('(')
  // + 1 gives its 1-based column, because the text holds only one '('.
  EXPECT_EQ(errorOf(text), "line 1:" + std::to_string(text.find('(') + 1) + ": nesting too deep");
}

} // namespace
