#pragma once

#include <wx/colour.h>
#include <wx/control.h>
#include <wx/cursor.h>

// An underlined text label that changes colour under the pointer and after
// use, and opens its address with the application the system associates with
// web or mail links.
class wxHyperLink : public wxControl {
public:
  wxHyperLink() = default;
  wxHyperLink(wxWindow* parent, wxWindowID id, const wxString& label,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
              long style = 0, const wxString& name = "hyperlink");

  bool Create(wxWindow* parent, wxWindowID id, const wxString& label,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
              long style = 0, const wxString& name = "hyperlink");

  wxString GetURL() const { return url; }
  void SetURL(const wxString& target) { url = target; }
  wxCursor GetHoverCursor() const { return hoverCursor; }
  void SetHoverCursor(wxCursor cursor) { hoverCursor = cursor; }
  wxColour GetHoverColour() const { return hoverColour; }
  void SetHoverColour(wxColour colour) { hoverColour = colour; }
  wxColour GetNormalColour() const { return normalColour; }
  void SetNormalColour(wxColour colour);
  wxColour GetVisitedColour() const { return visitedColour; }
  void SetVisitedColour(wxColour colour);

  // Opens an http, https, ftp or mailto link with the command that the MIME
  // type manager gives for text/html or message/rfc822; anything else, or no
  // such command, does nothing.
  static void ExecuteLink(const wxString& link);

protected:
  wxSize DoGetBestSize() const override { return bestSize; }

private:
  void OnLinkActivate(wxMouseEvent& event);
  void OnPaint(wxPaintEvent& event);
  void OnWindowEnter(wxMouseEvent& event);
  void OnWindowLeave(wxMouseEvent& event);
  void ShowColour(const wxColour& colour);

  wxString url; // empty: the label is the target
  bool visited = false;
  wxCursor hoverCursor;
  wxColour hoverColour;
  wxColour normalColour;
  wxColour visitedColour;
  wxColour backgroundColour;
  wxSize bestSize; // label extent in the underlined font

  wxDECLARE_DYNAMIC_CLASS(wxHyperLink);
  wxDECLARE_EVENT_TABLE();
};
