// The printing commands of real main windows; the native page-setup and print
// dialogs are replaced, print preview is real.
#include "AppBook.h"
#include "AppFrame.h"
#include "EventPump.h"
#include "PagePreviewFrame.h"
#include "PrintDialogs.h"
#include "PrintSize.h"
#include "ShellGlobals.h"
#include "ShellTestSupport.h"

#include <wx/bitmap.h>
#include <wx/cmndata.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/print.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

namespace {

// Numbered lines: two pages of A4.
std::string twoPages() {
  // Sixty numbered lines is the length the print test treats as two A4 pages: it expects the range
  // 1 to 2 for this text.
  std::string text;
  for (int i = 1; i <= 60; ++i)
    text += "// line " + std::to_string(i) + "\n";
  return text;
}

// Stands in for the native dialogs: answers as told and records what it got.
class ScriptedPrinting : public PrintDialogs {
public:
  // Records the orientation the frame passes in, so a test can check that page setup starts from
  // the print settings. It then switches the paper to A5, so the test can see whether the frame
  // keeps the dialog's result.
  void pageSetup(wxWindow*, wxPageSetupDialogData& data) override {
    receivedOrientation = data.GetPrintData().GetOrientation();
    data.GetPrintData().SetPaperId(wxPAPER_A5);
  }

  // Lays the print-out on A4 at 96 dots per inch into a memory bitmap.
  Result print(wxWindow*, wxPrintout& printout, wxPrintDialogData& settings) override {
    // A printer error returns before anything is laid out, so printedPages stays 0 and the number
    // of copies is left as it was.
    if (result == Result::PrinterError)
      return result;
    if (result == Result::Printed) {
      // 793 by 1122 pixels is 210 by 297 mm at 96 dots per inch: 210 / 25.4 * 96 ≈ 793.7 and 297 /
      // 25.4 * 96 ≈ 1122.5, truncated.
      wxBitmap paper(793, 1122);
      wxMemoryDC dc(paper);
      printout.SetDC(&dc);
      printout.SetPPIScreen(96, 96);
      printout.SetPPIPrinter(96, 96);
      printout.SetPageSizePixels(793, 1122);
      printout.SetPageSizeMM(210, 297);
      // Drives the printout through the wxWidgets call order: prepare, ask for the page range,
      // begin printing, begin the document, print each page, end the document, end printing.
      printout.OnPreparePrinting();
      int from = 0;
      int to = 0;
      // Only the minimum and maximum pages are kept; the selected range written to from and to is
      // not used.
      printout.GetPageInfo(&firstPage, &lastPage, &from, &to);
      printout.OnBeginPrinting();
      printout.OnBeginDocument(firstPage, lastPage);
      // Stops at the first page the printout reports it lacks, and counts only pages whose
      // OnPrintPage returns true.
      for (int page = firstPage; page <= lastPage && printout.HasPage(page); ++page)
        printedPages += printout.OnPrintPage(page) ? 1 : 0;
      printout.OnEndDocument();
      printout.OnEndPrinting();
      // Changing the copies after a print lets a test see whether the frame stores the dialog's
      // settings back into g_printData, where it expects 3.
      settings.GetPrintData().SetNoCopies(3);
    }
    return result;
  }

  // What the next print call answers; a test sets it before sending the command.
  Result result = Result::Printed;
  wxPrintOrientation receivedOrientation = wxPORTRAIT;
  int firstPage = 0;
  int lastPage = 0;
  int printedPages = 0;
};

class FramePrintTest : public ShellTest {
protected:
  // Each test gets fresh global print and page-setup data, so settings left by one test cannot
  // reach the next. The scripted dialogs replace the native ones.
  void SetUp() override {
    ShellTest::SetUp();
    g_printData = new wxPrintData;
    g_pageSetupData = new wxPageSetupDialogData;
    PrintDialogs::install(&printing);
  }
  void TearDown() override {
    // The base teardown runs first, while the scripted dialogs and the global print data still
    // exist.
    ShellTest::TearDown();
    PrintDialogs::install(nullptr);
    delete g_printData;
    g_printData = nullptr;
    delete g_pageSetupData;
    g_pageSetupData = nullptr;
  }

  // Skips previews already being deleted: a closed preview can stay in the top-level list until
  // pending deletions run, so without this check a test would still find it after closing.
  static PagePreviewFrame* openPreview() {
    for (wxWindow* window : wxTopLevelWindows)
      if (auto* preview = dynamic_cast<PagePreviewFrame*>(window);
          preview && !preview->IsBeingDeleted() && !wxPendingDelete.Member(preview))
        return preview;
    return nullptr;
  }

  ScriptedPrinting printing;
};

struct PageName {
  const char* name; // empty: a new untitled page
  bool printable;
};

class PrintRuleTest : public FramePrintTest, public testing::WithParamInterface<PageName> {};

TEST_P(PrintRuleTest, PrintsOnlyPagesSavedUnderANameOfTheirOwn) {
  const PageName& page = GetParam();
  // An empty name opens a frame with only its new untitled page; any other name writes that file
  // and opens it.
  AppFrame* frame = *page.name ? newFrame({makeFile(page.name, "text\n")}) : newFrame();
  EXPECT_EQ(enabled(frame, wxID_PRINT), page.printable);
  EXPECT_EQ(enabled(frame, wxID_PREVIEW), page.printable);
  EXPECT_TRUE(enabled(frame, wxID_PRINT_SETUP));
}

// A saved file named "MyUntitled2.tmc" is treated like a new untitled page, with print and preview
// disabled; only "doc.tmc" enables them. Page setup stays enabled in all three cases.
INSTANTIATE_TEST_SUITE_P(Pages, PrintRuleTest,
                         testing::Values(PageName{"", false}, PageName{"doc.tmc", true},
                                         PageName{"MyUntitled2.tmc", false}));

TEST_F(FramePrintTest, PreviewOpensBesideTheWindowAndClosesWithItsPage) {
  const std::string previewed = makeFile("long.tmc", twoPages());
  AppFrame* frame = newFrame({previewed, makeFile("other.tmc", "text\n")});
  frame->SetSize(0, 0, 1000, 800);
  // The first opened file must be the current page, so the preview shows the two-page text.
  ASSERT_EQ(frame->GetPageList().GetEntry(frame->GetCurrentPage()).utf8_string(), previewed);
  command(frame, wxID_PREVIEW);
  settle();

  PagePreviewFrame* preview = openPreview();
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(dialogs->shown().empty());
  EXPECT_EQ(preview->GetTitle(), "Print Preview");
  EXPECT_EQ(preview->GetParent(), frame);
  EXPECT_TRUE(preview->HasFlag(wxFRAME_FLOAT_ON_PARENT));
  EXPECT_EQ(preview->GetSize(), frame->DeterminePrintSize().GetSize());
  EXPECT_TRUE(frame->IsEnabled());

  // Closing the previewed page closes its preview as well; with two pages open, the frame is left
  // with one.
  command(frame, wxID_CLOSE);
  settle();
  EXPECT_EQ(frame->GetBook()->GetPageCount(), 1u);
  EXPECT_EQ(openPreview(), nullptr);
}

// The page numbers the preview's control bar shows, as "current / last".
std::string shownPageNumbers(wxWindow* window) {
  // Walks the whole child tree depth first, so the page field and its label are found however the
  // control bar nests them. Each value gets a trailing space: a field holding "1" and a label "/
  // 1" give "1 / 1 ".
  std::string shown;
  for (wxWindow* child : window->GetChildren()) {
    if (auto* field = dynamic_cast<wxTextCtrl*>(child))
      shown += field->GetValue().utf8_string() + " ";
    else if (auto* label = dynamic_cast<wxStaticText*>(child))
      shown += label->GetLabel().utf8_string() + " ";
    shown += shownPageNumbers(child);
  }
  return shown;
}

TEST_F(FramePrintTest, EmptyDocumentPrintsAndPreviewsAsOneEmptyPage) {
  AppFrame* frame = newFrame({makeFile("empty.tmc", "")});
  command(frame, wxID_PRINT);
  // An empty document still counts as one page: the range is 1 to 1, and one page is printed.
  EXPECT_EQ(printing.firstPage, 1);
  EXPECT_EQ(printing.lastPage, 1);
  EXPECT_EQ(printing.printedPages, 1);

  command(frame, wxID_PREVIEW);
  settle();
  PagePreviewFrame* preview = openPreview();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(shownPageNumbers(preview), "1 / 1 ");
  // The preview is closed here so that it does not outlive the test.
  preview->Close(true);
  settle();
}

TEST_F(FramePrintTest, PreviewSizeFollowsTheDisplay) {
  AppFrame* frame = newFrame();
  frame->SetSize(100, 50, 700, 500);
  // The frame's preview size must equal the free function's result for the display size and the
  // frame's rectangle.
  EXPECT_EQ(frame->DeterminePrintSize(), DeterminePrintSize(wxGetDisplaySize(), frame->GetRect()));
}

TEST_F(FramePrintTest, PrintLaysTheWholePageOutAndKeepsTheSettings) {
  AppFrame* frame = newFrame({makeFile("long.tmc", twoPages())});
  command(frame, wxID_PRINT);
  EXPECT_TRUE(dialogs->shown().empty());
  EXPECT_EQ(printing.firstPage, 1);
  EXPECT_EQ(printing.lastPage, 2);
  EXPECT_EQ(printing.printedPages, 2);
  EXPECT_EQ(g_printData->GetNoCopies(), 3);
}

TEST_F(FramePrintTest, CancelledPrintDialogShowsNothing) {
  g_printData->SetNoCopies(2);
  printing.result = PrintDialogs::Result::Cancelled;
  AppFrame* frame = newFrame({makeFile("doc.tmc", "text\n")});
  command(frame, wxID_PRINT);
  EXPECT_TRUE(dialogs->shown().empty());
  // A cancelled print shows no box and leaves the copy count at 2, not the 3 the scripted dialog
  // would set.
  EXPECT_EQ(g_printData->GetNoCopies(), 2);
}

TEST_F(FramePrintTest, PrinterErrorShowsTheNoticeAndKeepsTheSettings) {
  g_printData->SetNoCopies(2);
  printing.result = PrintDialogs::Result::PrinterError;
  AppFrame* frame = newFrame({makeFile("doc.tmc", "text\n")});
  command(frame, wxID_PRINT);
  ASSERT_EQ(dialogs->shown().size(), 1u);
  EXPECT_EQ(dialogs->shown()[0].title, "Previewing");
  EXPECT_EQ(dialogs->shown()[0].message,
            "There was a problem with printing. \nPerhaps your current printer is not correct?");
  EXPECT_EQ(g_printData->GetNoCopies(), 2);
}

TEST_F(FramePrintTest, PageSetupStartsFromThePrintSettingsAndKeepsItsResult) {
  g_printData->SetOrientation(wxLANDSCAPE);
  AppFrame* frame = newFrame();
  command(frame, wxID_PRINT_SETUP);
  EXPECT_EQ(printing.receivedOrientation, wxLANDSCAPE);
  EXPECT_EQ(g_printData->GetPaperId(), wxPAPER_A5);
  // The dialog's A5 reaches both the global print data and the page-setup data, while the
  // landscape orientation passed in is kept.
  EXPECT_EQ(g_pageSetupData->GetPrintData().GetPaperId(), wxPAPER_A5);
  EXPECT_EQ(g_printData->GetOrientation(), wxLANDSCAPE);
}

} // namespace
