#include "WholeTextField.h"

#include "WidgetEvents.h"

#include <wx/app.h>
#include <wx/sizer.h>
#include <wx/weakref.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

// GTK measures an entry's margins only once it has placed the entry on the
// screen. Those of a left-aligned entry then come out wider, alike for every
// entry: the widest measured tells them to all. Those of a right-aligned or
// centred entry grow with the room beside its text, so such a field keeps
// the margins measured before.
int placedMargin = 0; // 0 until a left-aligned field is placed

std::set<WholeTextField*>& liveFields() {
  static std::set<WholeTextField*> fields;
  return fields;
}

// Windows to lay out again once the fields that grew meanwhile are done: each
// once, however many of its fields grew, so that the toolkit sizes and paints
// the window they are on once. A key whose window is gone may come back as a
// new window.
std::map<const wxWindow*, wxWeakRef<wxWindow>>& pendingLayouts() {
  static std::map<const wxWindow*, wxWeakRef<wxWindow>> windows;
  return windows;
}

bool layoutQueued = false;

int depthOf(const wxWindow* window) {
  int depth = 0;
  for (; window; window = window->GetParent())
    ++depth;
  return depth;
}

// The windows still there, the outermost first.
void layOutPending() {
  layoutQueued = false;
  std::vector<std::pair<int, wxWindow*>> windows;
  for (const auto& [key, window] : std::exchange(pendingLayouts(), {}))
    if (window)
      windows.emplace_back(depthOf(window), window.get());
  std::stable_sort(windows.begin(), windows.end(),
                   [](const auto& one, const auto& other) { return one.first < other.first; });
  for (const auto& [depth, window] : windows)
    window->Layout();
}

void layOutLater(wxWindow* window) {
  pendingLayouts()[window] = window;
  if (layoutQueued)
    return;
  layoutQueued = true;
  wxTheApp->CallAfter(&layOutPending);
}

} // namespace

WholeTextField::WholeTextField(wxWindow* parent, wxWindowID id, const wxString& text, int least,
                               long style, const wxString& name)
    : wxTextCtrl(parent, id, text, wxDefaultPosition, wxSize(least, -1), style, wxDefaultValidator,
                 name),
      m_least(least == wxDefaultCoord ? GetBestSize().x : least),
      m_unplacedMargin(GetSizeFromTextSize(0).x) {
  m_textWidth = GetTextExtent(text).x;
  SetInitialSize(wxSize(NeededWidth(), -1));
  liveFields().insert(this);
  if (IsLeftAligned()) {
    Bind(wxEVT_SIZE, &WholeTextField::OnLaidOut, this);
    Bind(wxEVT_IDLE, &WholeTextField::OnLaidOut, this);
  }
}

WholeTextField::~WholeTextField() { liveFields().erase(this); }

void WholeTextField::FitWidth(int width) {
  m_least = std::max(m_least, width);
  Grow();
}

void WholeTextField::FitTexts(std::initializer_list<wxString> texts) {
  for (const wxString& text : texts)
    m_textWidth = std::max(m_textWidth, GetTextExtent(text).x);
  Grow();
}

void WholeTextField::DoSetValue(const wxString& value, int flags) {
  wxTextCtrl::DoSetValue(value, flags);
  FitTexts({value});
}

bool WholeTextField::IsLeftAligned() const { return !HasFlag(wxTE_RIGHT) && !HasFlag(wxTE_CENTRE); }

// Until GTK has placed the field, its margins measure as before; while its
// text runs past its text area, GTK scrolls the text, and they measure
// narrower by as much. The field measures them until they come out wider
// than before with its text fitting.
void WholeTextField::OnLaidOut(wxEvent& event) {
  event.Skip();
  if (m_measured || !IsShownOnScreen())
    return;
  const int margin = GetSizeFromTextSize(0).x;
  if (margin <= m_unplacedMargin)
    return;
  if (margin > placedMargin) {
    placedMargin = margin;
    for (WholeTextField* field : liveFields())
      field->Grow();
  }
  if (GetSize().x < GetTextExtent(GetValue()).x + margin)
    return;
  // Growing may have sent this field further events while the toolkit runs
  // through its handlers: they are let go once that is done.
  m_measured = true;
  CallAfter([this] {
    Unbind(wxEVT_SIZE, &WholeTextField::OnLaidOut, this);
    Unbind(wxEVT_IDLE, &WholeTextField::OnLaidOut, this);
  });
}

int WholeTextField::NeededWidth() const {
  const int margin = IsLeftAligned() ? std::max(m_unplacedMargin, placedMargin) : m_unplacedMargin;
  return std::max(m_least, m_textWidth + margin);
}

void WholeTextField::Grow() {
  const int width = NeededWidth();
  if (width <= GetMinSize().x)
    return;
  SetInitialSize(wxSize(width, -1));
  if (GetContainingSizer())
    MakeRoom();
}

void WholeTextField::MakeRoom() {
  // Controls made of fields keep their sizer's least size as their own; the
  // windows holding the field lay out again.
  for (wxWindow* window = GetParent(); window && !window->IsTopLevel();
       window = window->GetParent()) {
    if (!window->GetSizer())
      continue;
    if (window->GetMinSize() != wxDefaultSize)
      window->SetMinSize(window->GetSizer()->CalcMin());
    layOutLater(window);
  }
  auto* grown = new wxCommandEvent(wxEVT_FIELD_GROWN, GetId()); // owned by the queue
  grown->SetEventObject(this);
  wxQueueEvent(GetEventHandler(), grown);
}
