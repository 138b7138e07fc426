#pragma once

#include <wx/arrstr.h>

#include <vector>

class AppFrame;
class wxFileList;

// The open main windows of the process, in the order they were added, and
// the recent-file list that they all show. The application owns the recent
// list and hands it over before it creates the first window.
class FrameList {
public:
  // The process-wide list.
  static FrameList& Get();

  // Opens a further main window with files: numbered after the count of open
  // windows, added, laid out, shown and made the top window.
  AppFrame* CreateFrame(const wxArrayString& files);
  void Add(AppFrame* frame);
  // Takes frame out of the list; one that is not in it leaves it unchanged.
  void RemoveFrame(AppFrame* frame);

  const std::vector<AppFrame*>& Frames() const { return frames; }
  int Count() const { return static_cast<int>(frames.size()); }

  wxFileList* GetRecentFiles() const { return recentFiles; }
  void SetRecentFiles(wxFileList* list) { recentFiles = list; }

private:
  std::vector<AppFrame*> frames; // not owned: each window destroys itself
  wxFileList* recentFiles = nullptr;
};
