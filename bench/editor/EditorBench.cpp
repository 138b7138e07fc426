// Loading a 5 MB document into an editor page until its first coloured screen
// is painted, beside a plain editor component's own LoadFile of the same file
// until its first screen is painted. Needs an X display.
#include "EventPump.h"
#include "GuiBench.h"
#include "MainFrame.h"
#include "PreferenceStore.h"
#include "TestEnvironment.h"

#include <wx/frame.h>
#include <wx/stc/stc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The document is 5 MiB: the data table fills the first half and sliders the rest.
constexpr size_t DOCUMENT_BYTES = 5 * 1024 * 1024;
constexpr int ROUNDS = 5;

// A long control-language document: one data table, then sliders.
std::string document() {
  // Table lines are added until the text reaches half of DOCUMENT_BYTES; line i names v<i> on
  // channel i.
  std::string text = "datatable {\n";
  for (int i = 0; text.size() < DOCUMENT_BYTES / 2; ++i)
    text += "    real v" + std::to_string(i) + " [0 : 100] = 1.5 channel " + std::to_string(i) +
            "; // value " + std::to_string(i) + "\n";
  // This closes the table and opens one window and page; its sliders then fill the text to
  // DOCUMENT_BYTES, and the closing lines add a little more.
  text += "}\nwindow \"Main\" [600 : 600] {\n    page \"First\" {\n";
  for (int i = 0; text.size() < DOCUMENT_BYTES; ++i)
    text += "        hslider \"Slider\" id S" + std::to_string(i) +
            " [0 : 100] = 0 {\n            v0 = S" + std::to_string(i) +
            " * 2; /* scaled */\n        }\n";
  return text + "    }\n}\n";
}

// Seconds from the start of load() until the editor has painted a screen;
// with coloured, one on which every visible line is styled.
double secondsToPaintedScreen(wxStyledTextCtrl* editor, bool coloured,
                              const std::function<bool()>& load) {
  // painted is set by any paint after the Bind, and Skip lets the editor's own handling of the
  // event go on.
  bool painted = false;
  const auto onPainted = [&](wxStyledTextEvent& event) {
    painted = true;
    event.Skip();
  };
  editor->Bind(wxEVT_STC_PAINTED, onPainted);
  const auto start = Clock::now();
  // The clock starts before load, so the time includes reading the file and building the text.
  if (!load())
    throw std::runtime_error("load failed");
  // The refresh requests a repaint so that a paint event follows the load.
  editor->Refresh();
  const bool done = EventPump::until(
      [&] {
        // Without colouring, the first paint ends the wait.
        if (!painted || !coloured)
          return painted;
        const int lastVisible = editor->GetFirstVisibleLine() + editor->LinesOnScreen();
        return editor->GetEndStyled() >= editor->GetLineEndPosition(lastVisible) ||
               editor->GetEndStyled() >= editor->GetLength();
      },
      std::chrono::seconds(60));
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  // The handler is unbound before the check, so a timed-out wait leaves no handler referring to
  // this call's locals.
  editor->Unbind(wxEVT_STC_PAINTED, onPainted);
  if (!done)
    throw std::runtime_error("no painted screen");
  return seconds;
}

} // namespace

int main(int argc, char** argv) {
  const TestEnvironment environment;
  return runGuiBench(argc, argv, [] {
    int result = 0;
    PreferenceStore::SetupLanguages();
    try {
      // Both the page and the plain component load the same file from a fresh temporary folder.
      const std::string path = makeTempDir("bench") + "/large.tmc";
      const std::string text = document();
      std::ofstream(path, std::ios::binary) << text;
      const wxString name = wxString::FromUTF8(path);

      std::vector<double> page;
      std::vector<double> plain;
      for (int round = 0; round < ROUNDS; ++round) {
        // Each round builds new frames and editors, so no loaded text or styling carries over
        // between rounds or between the two measurements.
        MainFrame* editorPage = nullptr;
        wxFrame* pageFrame = frameAround([&](wxFrame* frame) {
          editorPage = new MainFrame(frame, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                     wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
          return editorPage;
        });
        // The editor page is timed to a fully coloured screen, while the plain component below is
        // timed to its first paint only.
        page.push_back(secondsToPaintedScreen(editorPage->GetEditor(), true,
                                              [&] { return editorPage->FileLoad(name); }));
        pageFrame->Destroy();
        // Flushing lets the destroyed frame's pending events run before the next measurement
        // starts.
        EventPump::flush();

        wxStyledTextCtrl* component = nullptr;
        wxFrame* plainFrame = frameAround([&](wxFrame* frame) {
          component = new wxStyledTextCtrl(frame, wxID_ANY);
          return component;
        });
        plain.push_back(
            secondsToPaintedScreen(component, false, [&] { return component->LoadFile(name); }));
        plainFrame->Destroy();
        EventPump::flush();
      }
      // Medians over the five rounds keep one slow round from deciding the result.
      const double pageSeconds = median(page);
      const double plainSeconds = median(plain);
      std::printf("document of %zu bytes, %d rounds, medians\n", text.size(), ROUNDS);
      std::printf("  editor page FileLoad to first coloured painted screen: %8.1f ms\n",
                  pageSeconds * 1000);
      std::printf("  plain component LoadFile to first painted screen:      %8.1f ms\n",
                  plainSeconds * 1000);
      // A ratio above 1 means the editor page takes longer than the plain component.
      std::printf("  ratio page / plain:                                     %.3f\n",
                  pageSeconds / plainSeconds);
    } catch (const std::exception& error) {
      // Any failure, including a wait that runs out, ends all rounds and makes the program return
      // 1.
      std::fprintf(stderr, "benchmark failed: %s\n", error.what());
      result = 1;
    }
    return result;
  });
}
