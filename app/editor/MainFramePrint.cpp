#include "MainFramePrint.h"

#include "ShellGlobals.h"

#include <wx/cmndata.h>
#include <wx/dc.h>
#include <wx/dcgraph.h>
#include <wx/dcprint.h>
#include <wx/stc/stc.h>

#include <algorithm>
#include <memory>

namespace {

constexpr double MM_PER_INCH = 25.4;
constexpr int MARGIN_LEFT_RIGHT_MM = 20;
constexpr int MARGIN_TOP_BOTTOM_MM = 25;
constexpr int DEFAULT_SCREEN_PPI = 96;

int pixels(int ppi, int millimetres) { return static_cast<int>(ppi * millimetres / MM_PER_INCH); }

// The screen resolution, 96 dpi where the print-out knows none.
wxSize screenPPI(const wxPrintout& printout) {
  int x = 0;
  int y = 0;
  printout.GetPPIScreen(&x, &y);
  return x == 0 || y == 0 ? wxSize(DEFAULT_SCREEN_PPI, DEFAULT_SCREEN_PPI) : wxSize(x, y);
}

// The page-setup paper in millimetres; the print-out's own paper while the
// page setup holds none (before the Page Setup dialog ever ran).
wxSize paperMM(const wxPrintout& printout) {
  const wxSize setup = g_pageSetupData ? g_pageSetupData->GetPaperSize() : wxSize();
  if (setup.x > 0 && setup.y > 0)
    return setup;
  int width = 0;
  int height = 0;
  printout.GetPageSizeMM(&width, &height);
  return wxSize(width, height);
}

// The context the editor lays a page out and draws it on. The GTK printer
// context draws text with an opaque background at the paper's corner, not
// where it belongs, and the editor leaves the opaque background on after each
// run of text, so every line number after the first would land there. On a
// printer the page therefore goes through a graphics context over the
// printer's own, which draws such text in place, as the preview's does.
class PageContext {
public:
  explicit PageContext(wxDC& dc) : m_dc(dc) {
    if (auto* printer = dynamic_cast<wxPrinterDC*>(&dc)) {
      printer->SetUserScale(1, 1); // else the graphics context would scale twice
      m_graphics = std::make_unique<wxGCDC>(*printer);
    }
  }

  wxDC* dc() const { return m_graphics ? m_graphics.get() : &m_dc; }

private:
  wxDC& m_dc;
  std::unique_ptr<wxGCDC> m_graphics;
};

} // namespace

MainFramePrint::MainFramePrint(MainFrame* page, const char* title)
    : wxPrintout(title ? wxString::FromUTF8(title) : wxString()), m_page(page) {}

MainFramePrint::~MainFramePrint() = default;

bool MainFramePrint::PrintScaling(wxDC* dc) {
  if (!dc)
    return false;
  const wxSize screen = screenPPI(*this);
  int px = 0;
  int py = 0;
  GetPPIPrinter(&px, &py);
  if (px == 0 || py == 0) {
    px = screen.x;
    py = screen.y;
  }
  int width = 0;
  int height = 0;
  dc->GetSize(&width, &height);
  int pageWidth = 0;
  int pageHeight = 0;
  GetPageSizePixels(&pageWidth, &pageHeight);
  if (pageWidth > 0 && pageHeight > 0)
    dc->SetUserScale(static_cast<double>(px * width) / (screen.x * pageWidth),
                     static_cast<double>(py * height) / (screen.y * pageHeight));
  return true;
}

void MainFramePrint::GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) {
  *minPage = *maxPage = *selPageFrom = *selPageTo = 0;
  m_pageStarts.clear();
  if (!GetDC() || !m_page)
    return;
  const PageContext context(*GetDC());
  wxDC* dc = context.dc();
  PrintScaling(dc);

  const wxSize screen = screenPPI(*this);
  const wxSize paper = paperMM(*this);
  const int paperWidth = pixels(screen.x, paper.x);
  const int paperHeight = pixels(screen.y, paper.y);
  const int left = pixels(screen.x, MARGIN_LEFT_RIGHT_MM);
  const int top = pixels(screen.y, MARGIN_TOP_BOTTOM_MM);
  m_pageRect = wxRect(0, 0, paperWidth, paperHeight);
  m_printRect =
      wxRect(left, top, std::max(0, paperWidth - 2 * left), std::max(0, paperHeight - 2 * top));

  // Each step lays one page out; a step that places nothing ends the count.
  wxStyledTextCtrl* editor = m_page->GetEditor();
  const int length = editor->GetLength();
  for (int printed = 0; printed < length;) {
    const int next = editor->FormatRange(false, printed, length, dc, dc, m_printRect, m_pageRect);
    if (next <= printed)
      break;
    m_pageStarts.push_back(printed);
    printed = next;
  }
  // An empty text, or one of which no line fits, is one empty page: the
  // printing framework refuses a range of no pages.
  if (m_pageStarts.empty())
    m_pageStarts.push_back(length);
  *minPage = *selPageFrom = 1;
  *maxPage = *selPageTo = static_cast<int>(m_pageStarts.size());
}

bool MainFramePrint::HasPage(int page) {
  return m_page && page >= 1 && page <= static_cast<int>(m_pageStarts.size());
}

bool MainFramePrint::OnPrintPage(int page) {
  if (!GetDC() || !HasPage(page))
    return false;
  const PageContext context(*GetDC());
  wxDC* dc = context.dc();
  PrintScaling(dc);
  wxStyledTextCtrl* editor = m_page->GetEditor();
  const int length = editor->GetLength();
  const int start = std::min(m_pageStarts[static_cast<size_t>(page - 1)], length);
  if (start < length)
    editor->FormatRange(true, start, length, dc, dc, m_printRect, m_pageRect);
  return true;
}
