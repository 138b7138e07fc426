/*
 * Checks PagePreviewFrame around a two-page wxPrintPreview. The fixture shows a main window
 * holding a panel, opens the preview frame at a given rectangle and pumps events. The tests then
 * check where the frame opens, and that the main window stays enabled. They also check that
 * destroying the panel closes the frame, and that a frame closed first leaves the panel alone.
 * Weak references turn null as windows go, which lets the tests and TearDown see what is already
 * destroyed.
 */
#include "PagePreviewFrame.h"

#include "EventPump.h"

#include <gtest/gtest.h>
#include <wx/dc.h>
#include <wx/frame.h>
#include <wx/panel.h>

namespace {

// Two pages of text.
class TwoPages : public wxPrintout {
public:
  bool OnPrintPage(int page) override {
    GetDC()->DrawText(wxString::Format("page %d", page), 10, 10);
    return true;
  }
  bool HasPage(int page) override { return page >= 1 && page <= 2; }
  // The range is 1 to 2, both offered and selected, so the preview reports a maximum page of 2.
  void GetPageInfo(int* minPage, int* maxPage, int* from, int* to) override {
    *minPage = *from = 1;
    *maxPage = *to = 2;
  }
};

class PagePreviewFrameTest : public testing::Test {
protected:
  void SetUp() override {
    mainWindow = new wxFrame(nullptr, wxID_ANY, "main window");
    page = new wxPanel(mainWindow);
    mainWindow->Show();
    wxPrintDialogData settings;
    // wxPrintPreview takes one printout to show and one for printing.
    preview = new wxPrintPreview(new TwoPages, new TwoPages, &settings);
    ASSERT_TRUE(preview->IsOk());
    previewFrame = new PagePreviewFrame(preview, mainWindow, page, "Print Preview");
    previewFrame->Open(wxRect(20, 20, 800, 500));
    EventPump::flush();
  }
  void TearDown() override {
    // The frame may already be destroyed, with its page or by a test.
    if (previewFrame)
      previewFrame->Destroy();
    mainWindow->Destroy();
    EventPump::flush();
  }

  wxFrame* mainWindow = nullptr;
  wxPrintPreview* preview = nullptr; // owned by the preview frame
  wxWeakRef<wxPanel> page;
  wxWeakRef<PagePreviewFrame> previewFrame;
};

TEST_F(PagePreviewFrameTest, OpensBesideItsEditableMainWindow) {
  EXPECT_TRUE(previewFrame->IsShown());
  EXPECT_EQ(previewFrame->GetTitle(), "Print Preview");
  EXPECT_EQ(previewFrame->GetParent(), mainWindow);
  EXPECT_EQ(previewFrame->GetSize(), wxSize(800, 500));
  EXPECT_TRUE(mainWindow->IsEnabled());
  EXPECT_EQ(preview->GetMaxPage(), 2);
  EXPECT_EQ(preview->GetFrame(), previewFrame.get());
}

TEST_F(PagePreviewFrameTest, ClosesWithItsPage) {
  page->Destroy();
  EventPump::flush();
  EXPECT_FALSE(previewFrame);
}

TEST_F(PagePreviewFrameTest, ClosedFirstLeavesThePageAlone) {
  previewFrame->Close(true);
  EventPump::flush();
  EXPECT_FALSE(previewFrame);
  page->Destroy();
  EventPump::flush();
  EXPECT_FALSE(page);
}

} // namespace
