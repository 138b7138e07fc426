/*
 * Tests the page's print-out by giving it a memory DC over a white bitmap and the paper figures
 * the printing framework would set, then reading page ranges and drawn pixels back. Sheet wraps
 * one print-out, Paper holds the figures, and inkBounds and samePixels judge the images. The
 * fixture points the global page setup data at its own A4 record for each test and clears it
 * before the base tear-down. A test that swaps in another record restores it itself.
 */
#include "PageFixture.h"

#include "EventPump.h"
#include "MainFrame.h"
#include "MainFramePrint.h"
#include "ShellGlobals.h"

#include <wx/cmndata.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/print.h>
#include <wx/stc/stc.h>

#include <array>
#include <memory>
#include <string>

namespace {

// What the printing framework tells a print-out before it asks for pages.
struct Paper {
  // 210 by 297 mm at 96 pixels per inch: 210 / 25.4 * 96 = 793.7 and 297 / 25.4 * 96 = 1122.5,
  // both truncated.
  int widthPixels = 793; // A4 at 96 dpi
  int heightPixels = 1122;
  int screenPPI = 96;
  int printerPPI = 96;
  wxSize millimetres{210, 297};
};

// The A4 sheet less its margins: 75 px left and right (75 + 643 + 75 = 793) and 94 px top and
// bottom (94 + 934 + 94 = 1122).
const wxRect A4_TEXT_AREA(75, 94, 643, 934);

using PageRange = std::array<int, 4>; // minimum, maximum, selection from, to

std::string numberedLines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i)
    text += "line " + std::to_string(i) + " of the document\n";
  return text;
}

// A print-out of the page drawing into a white bitmap of the paper's size.
class Sheet {
public:
  // The bitmap is at least 1 by 1 so a Paper of zero pixels still gives a usable DC, while the
  // print-out is told the true, possibly zero, size.
  Sheet(MainFrame* page, const Paper& paper = Paper())
      : m_bitmap(std::max(1, paper.widthPixels), std::max(1, paper.heightPixels), 24),
        m_dc(m_bitmap), m_printout(page, "") {
    m_printout.SetDC(&m_dc);
    m_printout.SetPageSizePixels(paper.widthPixels, paper.heightPixels);
    m_printout.SetPPIScreen(paper.screenPPI, paper.screenPPI);
    m_printout.SetPPIPrinter(paper.printerPPI, paper.printerPPI);
    m_printout.SetPageSizeMM(paper.millimetres.x, paper.millimetres.y);
  }

  PageRange pages() {
    // Starting at -1 makes any slot that GetPageInfo leaves unset visible in a failure.
    PageRange range{-1, -1, -1, -1};
    m_printout.GetPageInfo(&range[0], &range[1], &range[2], &range[3]);
    return range;
  }

  // The sheet after drawing page n on a white one.
  wxImage draw(int page) {
    // Each draw starts from unit scale and a cleared white sheet, whatever the previous page left
    // on the DC.
    m_dc.SetUserScale(1, 1);
    m_dc.SetBackground(*wxWHITE_BRUSH);
    m_dc.Clear();
    m_drawn = m_printout.OnPrintPage(page);
    // The bitmap leaves the DC before conversion so the image holds all drawing, then goes back in
    // for the next draw.
    m_dc.SelectObject(wxNullBitmap);
    wxImage image = m_bitmap.ConvertToImage();
    m_dc.SelectObject(m_bitmap);
    return image;
  }

  bool drawn() const { return m_drawn; }
  MainFramePrint& printout() { return m_printout; }

private:
  wxBitmap m_bitmap;
  wxMemoryDC m_dc;
  MainFramePrint m_printout;
  bool m_drawn = false;
};

// The smallest rectangle holding every pixel that is not white.
wxRect inkBounds(const wxImage& image) {
  int left = image.GetWidth();
  int top = image.GetHeight();
  int right = -1;
  int bottom = -1;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x)
      if (image.GetRed(x, y) < 250 || image.GetGreen(x, y) < 250 || image.GetBlue(x, y) < 250) {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
      }
  // right stays -1 only when no pixel was ink, which gives an empty rectangle; otherwise the two
  // corner points are both inclusive.
  return right < 0 ? wxRect() : wxRect(wxPoint(left, top), wxPoint(right, bottom));
}

bool samePixels(const wxImage& a, const wxImage& b) {
  // Sizes are compared first so the byte comparison never reads past the end of b; each pixel is
  // three RGB bytes.
  return a.GetSize() == b.GetSize() &&
         std::equal(a.GetData(), a.GetData() + 3 * a.GetWidth() * a.GetHeight(), b.GetData());
}

class PagePrint : public PageFixture {
protected:
  void SetUp() override {
    PageFixture::SetUp();
    m_setup.SetPaperSize(wxSize(210, 297));
    // The print-out reads its paper size from this global, which points at the fixture's record
    // from here until TearDown clears it.
    g_pageSetupData = &m_setup;
  }
  void TearDown() override {
    g_pageSetupData = nullptr;
    PageFixture::TearDown();
  }

  void setText(const std::string& text) { m_editor->SetText(text); }

  // Lines that fit the A4 text area, as the editor lays them out.
  int linesPerA4Page() {
    // FormatRange with draw false only measures; it returns the position of the first character
    // that did not fit, whose zero-based line index is the count of lines that fitted.
    setText(numberedLines(400));
    wxBitmap bitmap(793, 1122, 24);
    wxMemoryDC dc(bitmap);
    const int next = m_editor->FormatRange(false, 0, m_editor->GetLength(), &dc, &dc, A4_TEXT_AREA,
                                           wxRect(0, 0, 793, 1122));
    return m_editor->LineFromPosition(next);
  }

  wxPageSetupDialogData m_setup;
};

TEST_F(PagePrint, OneLineOnA4IsOnePageInsideTheMargins) {
  setText("datatable { int i [0 : 100] = 1 channel 1; }\n");
  Sheet sheet(m_page);
  // One line gives pages 1 to 1, with 1 to 1 selected, and neither page 0 nor page 2 exists.
  EXPECT_EQ(sheet.pages(), (PageRange{1, 1, 1, 1}));
  EXPECT_TRUE(sheet.printout().HasPage(1));
  EXPECT_FALSE(sheet.printout().HasPage(2));
  EXPECT_FALSE(sheet.printout().HasPage(0));
  const wxRect ink = inkBounds(sheet.draw(1));
  EXPECT_TRUE(sheet.drawn());
  ASSERT_FALSE(ink.IsEmpty());
  EXPECT_TRUE(A4_TEXT_AREA.Contains(ink))
      << ink.x << "," << ink.y << " " << ink.width << "x" << ink.height;
}

// As other editors print it: one empty page, which the printing framework
// accepts where it refuses a range of no pages.
TEST_F(PagePrint, EmptyPageIsOneEmptyPage) {
  Sheet sheet(m_page);
  EXPECT_EQ(sheet.pages(), (PageRange{1, 1, 1, 1}));
  EXPECT_TRUE(sheet.printout().HasPage(1));
  EXPECT_FALSE(sheet.printout().HasPage(2));
  EXPECT_TRUE(inkBounds(sheet.draw(1)).IsEmpty());
  EXPECT_TRUE(sheet.drawn());
}

TEST_F(PagePrint, PagesPrintByNumberInAnyOrder) {
  const int perPage = linesPerA4Page();
  ASSERT_GT(perPage, 10);
  // Two and a half pages of lines: with 40 per page, 100 lines fill pages 1 and 2 and half of page
  // 3.
  setText(numberedLines(perPage * 5 / 2));
  Sheet inOrder(m_page);
  ASSERT_EQ(inOrder.pages(), (PageRange{1, 3, 1, 3}));
  const wxImage first = inOrder.draw(1);
  const wxImage second = inOrder.draw(2);
  const wxImage third = inOrder.draw(3);
  EXPECT_FALSE(samePixels(first, second));
  EXPECT_FALSE(samePixels(second, third));
  EXPECT_TRUE(samePixels(second, inOrder.draw(2))); // drawn twice: the same

  Sheet jumping(m_page); // as a preview going from page 1 straight to page 3
  // The range is asked for first, as the framework does, before any page is drawn.
  jumping.pages();
  EXPECT_TRUE(samePixels(first, jumping.draw(1)));
  EXPECT_TRUE(samePixels(third, jumping.draw(3)));
  EXPECT_TRUE(samePixels(first, jumping.draw(1)));
  // There is no page 4, so OnPrintPage reports nothing drawn.
  jumping.draw(4);
  EXPECT_FALSE(jumping.drawn());
}

TEST_F(PagePrint, MissingPaperAndScreenFiguresGiveTheA4Result) {
  setText(numberedLines(80));
  Sheet reference(m_page);
  const PageRange range = reference.pages();
  ASSERT_EQ(range[1], 2);
  const wxImage page2 = reference.draw(2);

  const wxPageSetupDialogData untouched; // before Page Setup ever ran
  ASSERT_EQ(untouched.GetPaperSize(), wxSize(0, 0));
  // A paper size of 0 by 0 must give the same page range and pixels as explicit A4.
  g_pageSetupData = const_cast<wxPageSetupDialogData*>(&untouched);
  Sheet defaultSetup(m_page);
  EXPECT_EQ(defaultSetup.pages(), range);
  EXPECT_TRUE(samePixels(page2, defaultSetup.draw(2)));
  // Restored before untouched goes out of scope.
  g_pageSetupData = &m_setup;

  Paper noScreen;
  // Zero screen and printer resolutions must not change the layout either.
  noScreen.screenPPI = 0;
  noScreen.printerPPI = 0;
  Sheet unknownScreen(m_page, noScreen);
  EXPECT_EQ(unknownScreen.pages(), range);
  EXPECT_TRUE(samePixels(page2, unknownScreen.draw(2)));
}

TEST_F(PagePrint, PageOfNoPixelsDrawsWithoutScale) {
  setText(numberedLines(5));
  Paper none;
  // Sheet clamps the bitmap to 1 by 1 while the print-out is told 0 by 0.
  none.widthPixels = 0;
  none.heightPixels = 0;
  Sheet sheet(m_page, none);
  EXPECT_EQ(sheet.pages()[0], 1);
  sheet.draw(1);
  EXPECT_TRUE(sheet.drawn());
}

TEST_F(PagePrint, PaperTooSmallForTheMarginsIsOneEmptyPage) {
  setText(numberedLines(5));
  // 30 mm is about 113 px at 96 dpi, less than the 150 px of side margins and the 188 px of top
  // and bottom margins, so no text area is left.
  m_setup.SetPaperSize(wxSize(30, 30));
  Sheet sheet(m_page);
  EXPECT_EQ(sheet.pages(), (PageRange{1, 1, 1, 1}));
  EXPECT_FALSE(sheet.printout().HasPage(2));
  EXPECT_TRUE(inkBounds(sheet.draw(1)).IsEmpty());
  EXPECT_TRUE(sheet.drawn());
}

TEST_F(PagePrint, LetterPaperFromThePageSetup) {
  setText(numberedLines(5));
  m_setup.SetPaperSize(wxSize(216, 279));
  Sheet sheet(m_page);
  EXPECT_EQ(sheet.pages()[1], 1);
  const wxRect ink = inkBounds(sheet.draw(1));
  // Letter is 216 by 279 mm, 816 by 1054 px at 96 dpi; the ink must stay inside that less the same
  // 75 and 94 px margins, though the bitmap is still A4-sized.
  EXPECT_TRUE(wxRect(75, 94, 816 - 150, 1054 - 188).Contains(ink));
}

TEST_F(PagePrint, ClosedPageLeavesNothingToPrint) {
  setText(numberedLines(5));
  Sheet sheet(m_page);
  EXPECT_EQ(sheet.pages()[1], 1);
  // Destroy is deferred, so the flush makes the page really go before the print-out is asked
  // again; afterwards every page figure is 0.
  m_page->Destroy();
  EventPump::flush();
  EXPECT_FALSE(sheet.printout().HasPage(1));
  sheet.draw(1);
  EXPECT_FALSE(sheet.drawn());
  EXPECT_EQ(sheet.pages(), (PageRange{0, 0, 0, 0}));
}

TEST_F(PagePrint, PreviewOfAClosedPageStillRenders) {
  setText(numberedLines(linesPerA4Page() * 4));
  wxPrintDialogData data;
  auto* preview =
      new wxPrintPreview(new MainFramePrint(m_page, ""), new MainFramePrint(m_page, ""), &data);
  ASSERT_TRUE(preview->IsOk());
  auto* frame = new wxPreviewFrame(preview, m_frame, "Print Preview");
  frame->Initialize();
  frame->Show();
  EventPump::pumpFor(std::chrono::milliseconds(100));
  ASSERT_GE(preview->GetMaxPage(), 2); // counted on the first page shown

  m_page->Destroy();
  EventPump::flush();
  // Page 2 is rendered only after the page is gone; the test needs this and the repaint to
  // complete.
  EXPECT_TRUE(preview->SetCurrentPage(2));
  frame->Refresh();
  EventPump::pumpFor(std::chrono::milliseconds(100));
  EXPECT_TRUE(preview->SetCurrentPage(1));
  // Closing by force and flushing deletes the frame, and with it the preview and both print-outs.
  frame->Close(true);
  EventPump::flush();
}

} // namespace
