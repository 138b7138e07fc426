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

// Under a window manager the toolkit would hold the first show back until the
// manager reports its frame, and meanwhile lose the position and lay the
// window out at 2 x 1 pixels, too small for the tool bar: a client size set
// shows the window at once. The toolkit then learns the frame only on the
// screen and grows the window by it around the same client area.
void AppFrame::PlaceFrame(const wxRect& rect) {
  // A frame not yet shown holds (0, 0) without having been placed there, and
  // the toolkit passes on only a position that differs from the one held.
  if (rect.GetPosition() == GetPosition())
    Move(rect.x + 1, rect.y);
  SetSize(rect, wxSIZE_AUTO);
  SetClientSize(GetClientSize());
  placedSize = rect.GetSize();
  placedClientSize = GetClientSize();
  Bind(wxEVT_SIZE, &AppFrame::OnFrameDecorated, this);
}

// The first change of the outer size ends the watch. When the client area
// kept its size, the change was the manager's frame: the outer size is given
// again, once the toolkit is done with the change.
void AppFrame::OnFrameDecorated(wxSizeEvent& event) {
  event.Skip();
  if (GetSize() == placedSize)
    return;
  Unbind(wxEVT_SIZE, &AppFrame::OnFrameDecorated, this);
  if (GetClientSize() == placedClientSize)
    CallAfter([this] { SetSize(placedSize); });
}

Outline* AppFrame::CreateOutline() {
  auto* tree = new Outline(this, wxID_ANY, wxPoint(0, 0), wxSize(160, 250),
                           wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxNO_BORDER);
  // The pane takes the tree's size: every item's text whole.
  tree->SetSize(LeastSize(*tree, wxSize(std::max(160, itemsWidth(*tree)), 250)));
  return tree;
}
