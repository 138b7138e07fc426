#pragma once

#include "MainFrame.h"

#include <wx/prntbase.h>
#include <wx/weakref.h>

#include <vector>

class wxDC;

// The print-out of one editor page: the editor lays the text out page by page
// on the page-setup paper, inside margins of 20 mm left and right and 25 mm
// top and bottom, one unit being one screen pixel. The page is held weakly:
// once it is gone there is nothing left to print.
class MainFramePrint : public wxPrintout {
public:
  MainFramePrint(MainFrame* page, const char* title);
  ~MainFramePrint() override;

  bool HasPage(int page) override;
  bool OnPrintPage(int page) override;
  void GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) override;

  // Scales the context so that one unit is one screen pixel; false without
  // a context.
  bool PrintScaling(wxDC* dc);

private:
  wxWeakRef<MainFrame> m_page;
  std::vector<int> m_pageStarts; // editor position where each page starts
  wxRect m_pageRect;             // the whole paper, in screen pixels
  wxRect m_printRect;            // the text area inside the margins
};
