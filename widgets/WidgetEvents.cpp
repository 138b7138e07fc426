/*
 * Defines the event types that the custom widgets post to their parents.
 */
#include "WidgetEvents.h"

wxDEFINE_EVENT(wxEVT_MULTI_DRAG, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_MULTI_REFRESH, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_MULTI_VALUE_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_ENV_REFRESH, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_FIELD_GROWN, wxCommandEvent);
