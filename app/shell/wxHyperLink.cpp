/*
 * Implements a borderless control that paints its own label in an underlined font and recolours it
 * as the pointer moves and clicks. Create sets the default colours and cursor, and measures the
 * label once to fix the best size. Entering the control shows the hover cursor and colour, and
 * leaving restores the normal or visited colour. A left press or double click marks the link
 * visited and hands the URL, or the label when no URL is set, to ExecuteLink.
 */
#include "wxHyperLink.h"

#include <wx/dcclient.h>
#include <wx/mimetype.h>
#include <wx/utils.h>

#include <memory>

wxIMPLEMENT_DYNAMIC_CLASS(wxHyperLink, wxControl);

// clang-format off
wxBEGIN_EVENT_TABLE(wxHyperLink, wxControl)
  EVT_LEFT_DCLICK(wxHyperLink::OnLinkActivate)
  EVT_LEFT_DOWN(wxHyperLink::OnLinkActivate)
  EVT_PAINT(wxHyperLink::OnPaint)
  EVT_ENTER_WINDOW(wxHyperLink::OnWindowEnter)
  EVT_LEAVE_WINDOW(wxHyperLink::OnWindowLeave)
wxEND_EVENT_TABLE()
    // clang-format on

    wxHyperLink::wxHyperLink(wxWindow* parent, wxWindowID id, const wxString& label,
                             const wxPoint& pos, const wxSize& size, long style,
                             const wxString& name) {
  Create(parent, id, label, pos, size, style, name);
}

bool wxHyperLink::Create(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                         const wxSize& size, long style, const wxString& name) {
  // No border is added to whatever style the caller passes, so no frame is drawn around the text.
  const bool created =
      wxControl::Create(parent, id, pos, size, style | wxBORDER_NONE, wxDefaultValidator, name);
  SetLabel(label);
  url.clear();
  visited = false;
  hoverCursor = wxCursor(wxCURSOR_HAND);
  hoverColour = wxColour("RED");
  normalColour = wxColour("BLUE");
  visitedColour = wxColour("PURPLE");
  SetForegroundColour(normalColour);
  wxFont font = GetFont();
  font.SetUnderlined(true);
  SetFont(font);
  backgroundColour = GetBackgroundColour();
  // The label's extent in the underlined font is measured only here, and DoGetBestSize returns it
  // from then on.
  wxClientDC dc(this);
  dc.SetFont(font);
  bestSize = dc.GetTextExtent(label);
  SetInitialSize(bestSize);
  return created;
}

void wxHyperLink::SetNormalColour(wxColour colour) {
  normalColour = colour;
  // The control repaints only when the normal colour is the one on show, so a visited link keeps
  // its visited colour.
  if (!visited)
    ShowColour(normalColour);
}

void wxHyperLink::SetVisitedColour(wxColour colour) {
  visitedColour = colour;
  if (visited)
    ShowColour(visitedColour);
}

void wxHyperLink::ShowColour(const wxColour& colour) {
  SetForegroundColour(colour);
  Refresh(true);
}

// Only the label is drawn, at the top-left corner, in whatever foreground ShowColour or the
// handlers last set.
void wxHyperLink::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  dc.SetFont(GetFont());
  dc.SetTextForeground(GetForegroundColour());
  dc.DrawText(GetLabel(), 0, 0);
}

void wxHyperLink::OnWindowEnter(wxMouseEvent&) {
  SetCursor(hoverCursor);
  ShowColour(hoverColour);
}

void wxHyperLink::OnWindowLeave(wxMouseEvent&) {
  SetCursor(wxNullCursor);
  // Leaving restores the hover state's predecessor: the visited colour once clicked, otherwise the
  // normal one.
  ShowColour(visited ? visitedColour : normalColour);
}

void wxHyperLink::OnLinkActivate(wxMouseEvent&) {
  visited = true;
  SetForegroundColour(visitedColour);
  // The control restores the background colour captured at creation before the repaint.
  SetBackgroundColour(backgroundColour);
  Refresh(true);
  // An empty url means the label text itself is the address.
  ExecuteLink(url.empty() ? GetLabel() : url);
}

void wxHyperLink::ExecuteLink(const wxString& link) {
  wxString mimeType;
  if (link.StartsWith("http://") || link.StartsWith("https://") || link.StartsWith("ftp://"))
    mimeType = "text/html";
  else if (link.StartsWith("mailto:"))
    mimeType = "message/rfc822";
  else
    return;
  // The unique_ptr deletes the file type the MIME manager returns; a null return means no
  // association, so nothing is run.
  const std::unique_ptr<wxFileType> fileType(
      wxTheMimeTypesManager->GetFileTypeFromMimeType(mimeType));
  if (!fileType)
    return;
  wxString command;
  if (!fileType->GetOpenCommand(&command, wxFileType::MessageParameters(link, wxEmptyString)))
    return;
  command.Replace("file://", wxEmptyString);
  // The command runs asynchronously: the call returns at once without waiting for the launched
  // program.
  wxExecute(command, wxEXEC_ASYNC);
}
