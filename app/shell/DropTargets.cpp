/*
 * Accepts drops of file lists or text onto a main window. The composite data object records which
 * of its two parts took the data, and OnData dispatches on that part. Files are opened in the
 * owner frame unless one of them has no name, and text is accepted without being used. Either
 * accepted drop queues an activation of the frame instead of activating it inside the drop.
 */
#include "DropTargets.h"

#include "AppFrame.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

bool DropTargetsComposite::SetData(const wxDataFormat& format, size_t length, const void* buffer) {
  // GetObject with Set finds the part that accepts format; when none does, received is null and
  // the drop fails.
  received = GetObject(format, wxDataObject::Set);
  return received && received->SetData(format, length, buffer);
}

DropTargets::DropTargets(AppFrame* frame)
    : ownerFrame(frame), composite(new DropTargetsComposite), fileData(new wxFileDataObject),
      textData(new wxTextDataObject) {
  composite->Add(fileData);
  composite->Add(textData, true);
  SetDataObject(composite);
}

wxDragResult DropTargets::OnData(wxCoord x, wxCoord y, wxDragResult result) {
  if (!GetData())
    return wxDragNone;
  if (composite->received == fileData)
    return OnDataFiles(x, y, fileData->GetFilenames()) ? result : wxDragNone;
  if (composite->received == textData)
    return OnDataText(x, y, textData->GetText()) ? result : wxDragNone;
  return wxDragNone;
}

bool DropTargets::OnDataFiles(wxCoord, wxCoord, const wxArrayString& paths) {
  for (const wxString& path : paths) {
    const wxFileName name(path);
    // A path with neither name nor extension, such as one ending in a separator, rejects the whole
    // drop before any file is opened.
    if (name.GetName().empty() && name.GetExt().empty()) {
      wxMessageBox(_("It is currently not allowed to drop \ndirectories onto the editor!"),
                   _("Error"), wxOK | wxICON_EXCLAMATION, ownerFrame);
      return false;
    }
  }
  ownerFrame->FileOpen(paths);
  QueueActivation();
  return true;
}

bool DropTargets::OnDataText(wxCoord, wxCoord, const wxString&) {
  QueueActivation();
  return true;
}

void DropTargets::QueueActivation() {
  auto* event = new wxActivateEvent(wxEVT_ACTIVATE, true, ownerFrame->GetId());
  event->SetEventObject(ownerFrame);
  wxQueueEvent(ownerFrame, event);
}
