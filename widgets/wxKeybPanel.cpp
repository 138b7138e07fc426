/*
 * Turns the keyboard value editor's mouse, key and size events into calls on its input logic and
 * carries out the effects that logic returns. Each handler builds a KeybMouse or key code plus a
 * KeyboardView snapshot (virtual size, scroll start, client size) and passes them with m_model to
 * m_input. Apply then runs the returned KeybEffect list in order. Drag and refresh notices are
 * queued to the event target, while the value-changed notice reaches the owner at once. Render
 * paints from the model alone, so painting and input share only m_model and the scrolled window's
 * geometry.
 */
#include "wxKeybPanel.h"

#include "GridLabel.h"
#include "KeyboardText.h"
#include "WidgetEvents.h"
#include "WindowId.h"

#include <wx/dcbuffer.h>
#include <wx/utils.h>

#include <algorithm>

namespace {

// Virtual width and height in pixels until a size effect sets others.
constexpr int START_VIRTUAL_SIZE = 500;

// Types without a kind of their own, such as middle-button or right-up events, become Other.
KeybMouse::Kind MouseKind(const wxMouseEvent& event) {
  using Kind = KeybMouse::Kind;
  const wxEventType type = event.GetEventType();
  if (type == wxEVT_LEFT_DOWN)
    return Kind::LeftDown;
  if (type == wxEVT_LEFT_UP)
    return Kind::LeftUp;
  if (type == wxEVT_RIGHT_DOWN)
    return Kind::RightDown;
  if (type == wxEVT_MOTION)
    return Kind::Motion;
  if (type == wxEVT_ENTER_WINDOW)
    return Kind::Enter;
  if (type == wxEVT_LEAVE_WINDOW)
    return Kind::Leave;
  if (type == wxEVT_MOUSEWHEEL)
    return Kind::Wheel;
  return Kind::Other;
}

// A name whose second character is '#' is black: a name starting "C#" is, while "C" or "C4" is
// not.
bool IsBlackKey(const std::string& name) { return name.size() > 1 && name[1] == '#'; }

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(wxKeybPanel, wxScrolledWindow)
  EVT_ERASE_BACKGROUND(wxKeybPanel::OnEraseBackGround)
  EVT_MOUSE_EVENTS(wxKeybPanel::OnMouse)
  EVT_CHAR(wxKeybPanel::OnChar)
  EVT_PAINT(wxKeybPanel::OnPaint)
  EVT_SIZE(wxKeybPanel::OnSize)
wxEND_EVENT_TABLE()
    // clang-format on

    wxKeybPanel::wxKeybPanel(wxWindow* parent, wxWindow* target, wxWindowID id, const wxPoint& pos,
                             const wxSize& size, long style, unsigned char numKeys,
                             unsigned char firstNote, float minimum, float maximum, float /*step*/,
                             std::size_t numBreakpoints, unsigned char* keys, float* values)
    : eventTarget(target), owner(parent), controlId(id),
      m_model(numKeys, firstNote, minimum, maximum, numBreakpoints, keys, values) {
  // Painting covers the whole area through a buffer: no separate erasing.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  // The window gets the toolkit id, while controlId keeps the caller's id for posted events;
  // wxWANTS_CHARS lets Tab and Enter reach OnChar too.
  Create(parent, toolkitWindowId(id), pos, size, style | wxWANTS_CHARS);
  // One scroll unit per pixel, so scroll positions in effects and in View are pixel offsets.
  SetScrollRate(1, 1);
  SetVirtualSize(START_VIRTUAL_SIZE, START_VIRTUAL_SIZE);
}

void wxKeybPanel::SetValues(std::size_t count, unsigned char* keys, float* values) {
  m_model.SetValues(count, keys, values);
  // The input logic starts over once the breakpoints are replaced.
  m_input.Reset();
}

void wxKeybPanel::SetMinChanged(double minimum, bool lock) { m_model.SetMinChanged(minimum, lock); }

void wxKeybPanel::SetMaxChanged(double maximum, bool lock) { m_model.SetMaxChanged(maximum, lock); }

void wxKeybPanel::SendDragEvent() { PostEvent(wxEVT_MULTI_DRAG); }

void wxKeybPanel::SendRefreshEvent() { PostEvent(wxEVT_MULTI_REFRESH); }

void wxKeybPanel::PostEvent(wxEventType type) {
  if (eventTarget == nullptr)
    return;
  // The caller's control id goes with the event, and its int carries the model's current key;
  // queued, so the target handles it after this handler returns.
  auto* event = new wxCommandEvent(type, controlId); // owned by the event queue
  event->SetEventObject(this);
  event->SetInt(m_model.currentKey());
  wxQueueEvent(eventTarget->GetEventHandler(), event);
}

void wxKeybPanel::ResetZoom() {
  // A placeholder event that only satisfies Apply's signature; skipping it has no effect.
  wxSizeEvent unused;
  Apply(m_input.ResetZoom(View()), unused);
}

KeyboardView wxKeybPanel::View() const {
  KeyboardView view;
  GetVirtualSize(&view.virtualWidth, &view.virtualHeight);
  GetViewStart(&view.scrollX, &view.scrollY);
  GetClientSize(&view.clientWidth, &view.clientHeight);
  return view;
}

void wxKeybPanel::Apply(const std::vector<KeybEffect>& effects, wxEvent& event) {
  for (const KeybEffect& effect : effects) {
    switch (effect.kind) {
    case KeybEffect::Kind::TakeFocus:
      SetFocus();
      break;
    case KeybEffect::Kind::Repaint:
      // Update right after Refresh paints at once instead of at the next idle time.
      Refresh();
      Update();
      break;
    case KeybEffect::Kind::Drag:
      SendDragEvent();
      break;
    case KeybEffect::Kind::Refresh:
      SendRefreshEvent();
      break;
    case KeybEffect::Kind::ShowText: {
      if (owner == nullptr)
        break;
      // Processed at once, not queued; the int selects the display the owner rewrites.
      wxCommandEvent changed(wxEVT_MULTI_VALUE_CHANGED, 0);
      changed.SetEventObject(this);
      changed.SetInt(effect.display);
      changed.SetString(wxString::FromUTF8(effect.text));
      owner->GetEventHandler()->ProcessEvent(changed);
      break;
    }
    case KeybEffect::Kind::ScrollTo:
      Scroll(effect.x, effect.y);
      break;
    case KeybEffect::Kind::SetVirtualSize:
      SetVirtualSize(effect.x, effect.y);
      break;
    case KeybEffect::Kind::DefaultHandling:
      event.Skip();
      break;
    }
  }
}

// Nothing is erased: with wxBG_STYLE_PAINT the buffered paint covers the whole area.
void wxKeybPanel::OnEraseBackGround(wxEraseEvent& /*event*/) {}

void wxKeybPanel::OnMouse(wxMouseEvent& event) {
  KeybMouse mouse;
  mouse.kind = MouseKind(event);
  // A horizontal wheel goes to default handling and never reaches the input logic.
  if (mouse.kind == KeybMouse::Kind::Wheel && event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL) {
    event.Skip();
    return;
  }
  mouse.x = event.GetX();
  mouse.y = event.GetY();
  mouse.leftIsDown = event.LeftIsDown();
  mouse.anyIsDown = event.ButtonIsDown(wxMOUSE_BTN_ANY);
  mouse.wheelRotation = event.GetWheelRotation();
  // The Ctrl state is read from the keyboard at this moment, not from the event.
  Apply(m_input.OnMouse(m_model, mouse, View(), wxGetKeyState(WXK_CONTROL)), event);
}

void wxKeybPanel::OnChar(wxKeyEvent& event) {
  Apply(m_input.OnChar(m_model, event.GetKeyCode(), View()), event);
}

void wxKeybPanel::OnPaint(wxPaintEvent& /*event*/) {
  wxBufferedPaintDC dc(this);
  // Shifts the origin by the scroll position, so Render draws in virtual coordinates over the
  // whole virtual size.
  DoPrepareDC(dc);
  Render(dc, GetVirtualSize());
}

void wxKeybPanel::OnSize(wxSizeEvent& event) {
  const wxSize client = GetClientSize();
  Apply({m_input.VirtualSize(client.x, client.y)}, event);
  // Skipped so the scrolled window's own size handling still runs.
  event.Skip();
}

void wxKeybPanel::Render(wxDC& dc, const wxSize& size) const {
  const int w = size.x;
  const int h = size.y;
  const int keys = m_model.numKeys();
  // Width of one key: a 600 px area with 12 keys gives 50 px, key i starting at x = 50 * i.
  const double kw = static_cast<double>(w) / keys;

  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();

  const wxPen separator(wxColour(192, 192, 192), 1, wxPENSTYLE_SOLID);
  std::vector<wxPoint> markPoints;
  bool previousBlack = false;
  for (int i = 0; i < keys; ++i) {
    const int x = static_cast<int>(kw * i);
    const bool black = IsBlackKey(m_model.MidiToNote(i));
    if (black) {
      dc.SetBrush(*wxLIGHT_GREY_BRUSH);
      dc.SetPen(*wxLIGHT_GREY_PEN);
      // One pixel wider than a key, so rounding leaves no gap beside a black key.
      dc.DrawRectangle(x, 0, static_cast<int>(kw + 1), h);
    } else if (i == 0 || !previousBlack) {
      dc.SetPen(separator);
      dc.DrawLine(x, 0, x, h);
    }
    previousBlack = black;
    // Breakpoints are gathered left to right, so the polyline joins them in key order and index j
    // counts breakpoints.
    if (m_model.isBreakpoint(i)) {
      wxPoint point;
      m_model.ValToPoint(i, m_model.keyValue(i), w, h, point.x, point.y);
      markPoints.push_back(point);
    }
  }

  const wxPen curve(*wxBLUE, 1, wxPENSTYLE_SOLID);
  dc.SetPen(curve);
  if (markPoints.size() > 1)
    dc.DrawLines(static_cast<int>(markPoints.size()), markPoints.data());

  // A third of the key width, at least 3 px: 50 px keys give radius 16.
  const int radius = std::max(static_cast<int>(kw) / 3, 3);
  const wxBrush current(wxColour(255, 0, 0));
  const wxBrush other(*wxBLUE);
  for (std::size_t j = 0; j < markPoints.size(); ++j) {
    dc.SetBrush(static_cast<int>(j) == m_model.currentBreakpoint() ? current : other);
    dc.DrawEllipse(markPoints[j].x - radius, markPoints[j].y - radius, 2 * radius, 2 * radius);
  }

  dc.SetFont(gridLabelFont());
  dc.SetPen(wxPen(wxColour(64, 64, 64), 1, wxPENSTYLE_DOT));
  for (int g = 0; g < kGridLines; ++g) {
    // With h = 400 the lines sit at y = 0, 100, 200 and 300.
    const int y = g * h / kGridLines;
    dc.DrawLine(0, y, w, y);
    if (g == 0 || h <= 0)
      continue;
    // Height from the bottom for line g: g = 1 with h = 400 gives q = 300, so min 0 and max 1
    // label it 0.750. The h <= 0 check above avoids dividing by zero.
    const int q = (kGridLines - g) * h / kGridLines;
    const double value =
        m_model.minValue() + static_cast<double>(q) / h * (m_model.maxValue() - m_model.minValue());
    dc.DrawText(wxString::FromUTF8(KeyboardText::fixed3(value)), 0, y);
  }
}
