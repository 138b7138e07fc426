#pragma once

#include <wx/textctrl.h>

#include <initializer_list>

// A single-line field that shows whole every text written into it. It is at
// least as wide as asked and as each text it was fitted to needs; a text
// written later that needs more widens it, and the layout around it makes
// room: the controls holding it take its new least size, and
// wxEVT_FIELD_GROWN travels up to the window that holds them.
class WholeTextField : public wxTextCtrl {
public:
  // least: the least width, wxDefaultCoord for the toolkit's default width.
  WholeTextField(wxWindow* parent, wxWindowID id, const wxString& text, int least, long style,
                 const wxString& name = "text");
  ~WholeTextField() override;

  // At least width pixels wide.
  void FitWidth(int width);
  // Wide enough to show each of texts whole.
  void FitTexts(std::initializer_list<wxString> texts);

protected:
  // Every write of the text, with or without a text event.
  void DoSetValue(const wxString& value, int flags) override;

private:
  bool IsLeftAligned() const;
  void OnLaidOut(wxEvent& event);
  int NeededWidth() const;
  // Widens the field to what it needs; once laid out, the layout follows.
  void Grow();
  void MakeRoom();

  int m_least;             // the least width asked for
  int m_textWidth = 0;     // the widest text to show whole
  int m_unplacedMargin;    // what the field adds to its text's width before GTK places it
  bool m_measured = false; // GTK's margins of the placed field are known
};
