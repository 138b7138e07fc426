#pragma once

#include <wx/event.h>

// Command events of the custom widgets.
// One key of a keyboard changed (dragged or stepped); int: the current key.
wxDECLARE_EVENT(wxEVT_MULTI_DRAG, wxCommandEvent);
// A keyboard's whole curve may have changed; int: the current key.
wxDECLARE_EVENT(wxEVT_MULTI_REFRESH, wxCommandEvent);
// New text for one display of a keyboard control; int: which display.
wxDECLARE_EVENT(wxEVT_MULTI_VALUE_CHANGED, wxCommandEvent);
// An envelope was edited; int: the current point.
wxDECLARE_EVENT(wxEVT_ENV_REFRESH, wxCommandEvent);
// A field widened to show its text whole once laid out: the window holding
// it makes room.
wxDECLARE_EVENT(wxEVT_FIELD_GROWN, wxCommandEvent);
