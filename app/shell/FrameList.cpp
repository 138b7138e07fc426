/*
 * Keeps the process-wide list of open main windows. CreateFrame numbers a new window by the count
 * before adding it, and RemoveFrame drops a closing window and, once none remain, ends any open
 * help window.
 */
#include "FrameList.h"

#include "AppFrame.h"
#include "ShellGlobals.h"

#include <wx/app.h>
#include <wx/html/helpctrl.h>

#include <algorithm>

FrameList& FrameList::Get() {
  static FrameList list;
  return list;
}

AppFrame* FrameList::CreateFrame(const wxArrayString& files) {
  auto* frame = new AppFrame(g_appname, files, Count());
  Add(frame);
  frame->Layout();
  frame->Show();
  wxTheApp->SetTopWindow(frame);
  return frame;
}

void FrameList::Add(AppFrame* frame) { frames.push_back(frame); }

void FrameList::RemoveFrame(AppFrame* frame) {
  const auto found = std::find(frames.begin(), frames.end(), frame);
  if (found != frames.end())
    frames.erase(found);
  // An open help window would keep the program running without a main window.
  if (frames.empty() && g_help)
    g_help->Quit();
}
