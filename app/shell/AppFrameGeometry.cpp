#include "AppFrame.h"

#include "FrameGeometry.h"
#include "LeastSize.h"
#include "Outline.h"
#include "PreferenceStore.h"

#include <wx/confbase.h>
#include <wx/display.h>

#include <algorithm>
#include <vector>

namespace {

// Room right of the widest item's text, as the tree leaves below the last.
constexpr int TREE_MARGIN = 4;

// The width in which every item's text of the tree shows whole.
int itemsWidth(const wxTreeCtrl& tree) {
  int width = 0;
  std::vector<wxTreeItemId> items{tree.GetRootItem()};
  while (!items.empty()) {
    const wxTreeItemId item = items.back();
    items.pop_back();
    wxRect text;
    if (tree.GetBoundingRect(item, text, true))
      width = std::max(width, text.GetRight() + 1 + TREE_MARGIN);
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree.GetFirstChild(item, cookie); child.IsOk();
         child = tree.GetNextChild(item, cookie))
      items.push_back(child);
  }
  return width;
}

} // namespace

wxRect AppFrame::DetermineFrameSize() const {
  const auto store = OpenConfigStore();
  return ::DetermineFrameSize(wxGetDisplaySize(), frameNumber, *store);
}

void AppFrame::StoreFrameSize(wxRect rect) const {
  const auto store = OpenConfigStore();
  ::StoreFrameSize(*store, frameNumber, rect);
}

Outline* AppFrame::CreateOutline() {
  auto* tree = new Outline(this, wxID_ANY, wxPoint(0, 0), wxSize(160, 250),
                           wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxNO_BORDER);
  // The pane takes the tree's size: every item's text whole.
  tree->SetSize(LeastSize(*tree, wxSize(std::max(160, itemsWidth(*tree)), 250)));
  return tree;
}
