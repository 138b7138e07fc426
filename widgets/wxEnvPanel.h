#pragma once

#include <wx/panel.h>

class wxDC;
class wxEnvelope;

// Drawing area of a wxEnvelope: paints its owner's curve and hands its key
// and mouse events to the owner through the event queue.
class wxEnvPanel : public wxPanel {
public:
  wxEnvPanel(wxEnvelope* owner, int id);

  // Draws the grid, the segments and the sustain point into an area of the
  // given size; the current point's segment is bold.
  void Render(wxDC& dc, const wxSize& size) const;

private:
  void OnEraseBackGround(wxEraseEvent& event);
  void OnPaint(wxPaintEvent& event);
  void OnMouse(wxMouseEvent& event);
  void OnChar(wxKeyEvent& event);

  wxEnvelope* owner;

  wxDECLARE_EVENT_TABLE();
};
