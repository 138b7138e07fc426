#pragma once

#include <wx/dataobj.h>
#include <wx/dnd.h>

class AppFrame;

// Data object of a drop: a file list or a text, the text preferred; it
// remembers which part received the data.
class DropTargetsComposite : public wxDataObjectComposite {
public:
  bool SetData(const wxDataFormat& format, size_t length, const void* buffer) override;

  wxDataObjectSimple* received = nullptr; // part that received the last data
};

// Opens files dropped on a main window, its notebook or a page.
class DropTargets : public wxDropTarget {
public:
  explicit DropTargets(AppFrame* frame);

  wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult result) override;
  bool OnDataFiles(wxCoord x, wxCoord y, const wxArrayString& paths);
  bool OnDataText(wxCoord x, wxCoord y, const wxString& text);

private:
  // Activates the frame once the drop has returned.
  void QueueActivation();

  AppFrame* ownerFrame;
  DropTargetsComposite* composite; // owned by the drop target
  wxFileDataObject* fileData;      // owned by composite
  wxTextDataObject* textData;      // owned by composite
};
