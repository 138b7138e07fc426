#include "AppFrame.h"

#include "FrameGeometry.h"
#include "Outline.h"
#include "PreferenceStore.h"

#include <wx/confbase.h>
#include <wx/display.h>

wxRect AppFrame::DetermineFrameSize() const {
  const auto store = OpenConfigStore();
  return ::DetermineFrameSize(wxGetDisplaySize(), frameNumber, *store);
}

void AppFrame::StoreFrameSize(wxRect rect) const {
  const auto store = OpenConfigStore();
  ::StoreFrameSize(*store, frameNumber, rect);
}

Outline* AppFrame::CreateOutline() {
  return new Outline(this, wxID_ANY, wxPoint(0, 0), wxSize(160, 250),
                     wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxNO_BORDER);
}
