#include "RunFixture.h"

#include "BaseDialog.h"
#include "EventPump.h"
#include "PreferenceRecords.h"
#include "ShellGlobals.h"
#include "SocketIPC.h"
#include "TestEnvironment.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/toplevel.h>

#include <fstream>

const char* const SLIDER_DOCUMENT = R"(datatable {
    signature = 42;
    real v [0 : 1] = 0 channel 5;
}
window "Run" [400 : 300] {
    page "First" {
        vframe "Frame" expand stretch {
            hslider "Level" id LEVEL [0 : 1] = 0.5 {
                v = LEVEL;
            }
        }
    }
}
)";

std::vector<unsigned char> defaultBlock() {
  std::vector<unsigned char> block = {0xFF, 0xFF, 0xFF, 0xFF, 0x24, 0x00, 0x00, 0x00};
  block.insert(block.end(), 12, 0x00);
  const unsigned char rest[] = {0x2A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x3F};
  block.insert(block.end(), std::begin(rest), std::end(rest));
  const std::string name = "Default";
  block.insert(block.end(), name.begin(), name.end());
  block.push_back(0x00);
  return block;
}

std::string writeTestFile(const std::string& name, const std::string& text) {
  const std::string path = makeTempDir("run") + "/" + name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

std::vector<BaseDialog*> livePanels() {
  std::vector<BaseDialog*> panels;
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* panel = dynamic_cast<BaseDialog*>(window);
        panel && !panel->IsBeingDeleted() && !wxPendingDelete.Member(panel))
      panels.push_back(panel);
  return panels;
}

void RunFixture::SetUp() {
  unexpected = std::make_unique<DialogRecorder>(wxID_OK);
  g_CommonPrefs.autoSave = false;
  g_CommonPrefs.quitConfirm = false;
  g_CommunicationPrefs.host = "127.0.0.1";
  g_CommunicationPrefs.service = sink.port();
  g_CommunicationPrefs.blockSend = true;
  frame = new wxFrame(nullptr, wxID_ANY, "main window");
  frame->Show();
}

void RunFixture::closeRunningPanel() {
  for (BaseDialog* panel : livePanels())
    panel->CloseGUI();
  EventPump::flush();
}

void RunFixture::TearDown() {
  closeRunningPanel();
  frame->Destroy();
  EventPump::flush();
  SocketIPC::instance()->disconnect();
  g_running = false;
  EXPECT_TRUE(unexpected->shown().empty()) << unexpected->shown().front().message;
  unexpected.reset();
}
