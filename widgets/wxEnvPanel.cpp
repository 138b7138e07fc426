/*
 * Paints an envelope's grid, segments and sustain point from its owner's model into a buffered DC,
 * and queues its mouse and key events to the owner, whose own handlers act on them.
 */
#include "wxEnvPanel.h"

#include "EnvelopeGeometry.h"
#include "GridLabel.h"
#include "wxEnvelope.h"

#include <wx/dcbuffer.h>

wxEnvPanel::wxEnvPanel(wxEnvelope* owner_, int id)
    : wxPanel(owner_, id, wxDefaultPosition, wxDefaultSize,
              wxSUNKEN_BORDER | wxFULL_REPAINT_ON_RESIZE, "panel"),
      owner(owner_) {}

void wxEnvPanel::Render(wxDC& dc, const wxSize& size) const {
  const EnvelopeModel& model = owner->GetModel();
  // EnvelopeGeometry maps the model onto pixels for this size; when it reports nothing drawable,
  // only the white background is painted.
  const EnvelopeGeometry geometry(model, size.x, size.y);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  if (!geometry.drawable())
    return;

  dc.SetPen(wxPen(wxColour(127, 127, 127), 1, wxPENSTYLE_DOT));
  dc.SetFont(gridLabelFont());
  const std::vector<int> rows = geometry.levelLines();
  for (size_t line = 0; line < rows.size(); ++line) {
    dc.DrawLine(0, rows[line], size.x, rows[line]);
    // The first level line carries no label.
    if (line > 0)
      dc.DrawText(geometry.levelLabel(static_cast<int>(line)), 0, rows[line]);
  }
  for (const int column : geometry.timeLines())
    dc.DrawLine(column, 0, column, size.y);

  // Segment k runs from point k-1 to point k, so it is drawn bold when point k is current.
  for (unsigned k = 1; k <= model.segments(); ++k) {
    const EnvelopeGeometry::Pixel from = geometry.point(k - 1);
    const EnvelopeGeometry::Pixel to = geometry.point(k);
    dc.SetPen(wxPen(*wxBLUE, k == model.currentPoint() ? 2 : 1, wxPENSTYLE_SOLID));
    dc.DrawLine(from.x, from.y, to.x, to.y);
  }

  wxPen sustainPen(*wxRED, 4, wxPENSTYLE_SOLID);
  sustainPen.SetCap(wxCAP_ROUND);
  dc.SetPen(sustainPen);
  const EnvelopeGeometry::Pixel sustain = geometry.point(model.sustain());
  // A zero-length line with a round cap draws the sustain point as a dot of the pen's width.
  dc.DrawLine(sustain.x, sustain.y, sustain.x, sustain.y);
}

// The paint covers the whole area: nothing to erase.
void wxEnvPanel::OnEraseBackGround(wxEraseEvent&) {}

void wxEnvPanel::OnPaint(wxPaintEvent&) {
  wxBufferedPaintDC dc(this);
  Render(dc, GetClientSize());
}

// Clone gives the queue its own copy of the event, and the queue takes ownership of that copy.
void wxEnvPanel::OnMouse(wxMouseEvent& event) { wxQueueEvent(owner, event.Clone()); }

void wxEnvPanel::OnChar(wxKeyEvent& event) { wxQueueEvent(owner, event.Clone()); }

// Event table (unformatted to the end of the file).
// clang-format off
wxBEGIN_EVENT_TABLE(wxEnvPanel, wxPanel)
  EVT_ERASE_BACKGROUND(wxEnvPanel::OnEraseBackGround)
  EVT_PAINT(wxEnvPanel::OnPaint)
  EVT_MOUSE_EVENTS(wxEnvPanel::OnMouse)
  EVT_CHAR(wxEnvPanel::OnChar)
wxEND_EVENT_TABLE()
