// Replace all of 100,000 matches in an editor page, through its command and
// dialog, beside a bare SearchInTarget / ReplaceTarget loop over the same text
// on a plain editor component. Needs an X display.
#include "CommandIds.h"
#include "EventPump.h"
#include "GuiBench.h"
#include "MainFrame.h"
#include "PreferenceStore.h"
#include "TestEnvironment.h"
#include "myFindReplaceDlg.h"

#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/stc/stc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Each generated line holds "gain" exactly once, so MATCHES is both the line count and the number
// of replacements that document() and expected() must agree on.
constexpr int MATCHES = 100000;
// Each of the two ways runs this many times and the median is printed; with 3 rounds that is the
// second smallest time.
constexpr int ROUNDS = 3;
const char* const SEARCH = "gain";
const char* const REPLACEMENT = "gain2";

// Lines of the control language with one match each.
std::string document() {
  std::string text;
  for (int i = 0; i < MATCHES; ++i)
    text += "    v" + std::to_string(i) + " = gain * " + std::to_string(i % 97) + ";\n";
  return text;
}

// Line for line the same as document() but with "gain2", so a replace that skips a match, doubles
// one, or matches the "gain" inside its own "gain2" fails the comparison.
std::string expected() {
  std::string text;
  for (int i = 0; i < MATCHES; ++i)
    text += "    v" + std::to_string(i) + " = gain2 * " + std::to_string(i % 97) + ";\n";
  return text;
}

std::string textOf(wxStyledTextCtrl* editor) {
  const wxCharBuffer raw = editor->GetTextRaw();
  // Copies exactly GetLength() bytes of the raw buffer; the text is ASCII, so the bytes compare
  // directly with expected().
  return std::string(raw.data(), static_cast<size_t>(editor->GetLength()));
}

// Ends the page's search dialog with "Replace all" and its message with OK.
class ReplaceAllAnswer : public wxModalDialogHook {
public:
  // Registering here and unregistering in the destructor ties the hook to this object's scope,
  // which in pageReplaceAll spans the timed command and its check.
  ReplaceAllAnswer() { Register(); }
  ~ReplaceAllAnswer() override { Unregister(); }

protected:
  // A value other than wxID_NONE keeps the dialog from being shown and becomes its ShowModal
  // result: the search dialog answers ID_REPLACE_ALL, and any other modal dialog answers wxID_OK.
  int Enter(wxDialog* dialog) override {
    return dynamic_cast<myFindReplaceDlg*>(dialog) ? static_cast<int>(ID_REPLACE_ALL) : wxID_OK;
  }
  void Exit(wxDialog*) override {}
};

// Wall time of work in seconds, on the steady clock.
double timed(const std::function<void()>& work) {
  const auto start = Clock::now();
  work();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double pageReplaceAll(const std::string& text) {
  MainFrame* page = nullptr;
  wxFrame* frame = frameAround([&](wxFrame* parent) {
    page = new MainFrame(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                         wxTAB_TRAVERSAL | wxNO_BORDER);
    return page;
  });
  wxStyledTextCtrl* editor = page->GetEditor();
  editor->SetText(wxString::FromUTF8(text));
  editor->GotoPos(0);
  myFindReplaceDlg* dialog = nullptr;
  // The page's search dialog is taken from its child windows; if several match, the last one wins,
  // and none throws.
  for (wxWindow* child : page->GetChildren())
    if (auto* found = dynamic_cast<myFindReplaceDlg*>(child))
      dialog = found;
  if (!dialog)
    throw std::runtime_error("no search dialog");
  dialog->SetFindString(SEARCH);
  dialog->SetReplaceString(REPLACEMENT);
  dialog->SetFlags(FIND_FLAG_DOWN | FIND_FLAG_MATCHCASE);

  const ReplaceAllAnswer answer;
  // Only the handling of the Replace menu command is timed, and both dialogs it opens are answered
  // by the hook.
  wxCommandEvent replace(wxEVT_MENU, ID_REPLACE);
  const double seconds = timed([&] { page->GetEventHandler()->ProcessEvent(replace); });
  // The check runs outside the timed part, so building expected() adds nothing to the figure.
  if (textOf(editor) != expected())
    throw std::runtime_error("the page replaced something else");
  // Destroy on a top-level frame defers the deletion, and the flush comes before the next
  // measurement starts.
  frame->Destroy();
  EventPump::flush();
  return seconds;
}

double bareLoop(const std::string& text) {
  wxStyledTextCtrl* editor = nullptr;
  wxFrame* frame = frameAround([&](wxFrame* parent) {
    editor = new wxStyledTextCtrl(parent, wxID_ANY);
    return editor;
  });
  editor->SetText(wxString::FromUTF8(text));
  const wxString search = SEARCH;
  const wxString replacement = REPLACEMENT;
  const double seconds = timed([&] {
    // After ReplaceTarget the target covers the replacement, so the next search starts past
    // "gain2": the first line's match at 9 becomes 9 to 14 and the search resumes at 14. The end
    // is reread because each replacement adds one byte.
    editor->SetSearchFlags(wxSTC_FIND_MATCHCASE);
    editor->SetTargetRange(0, editor->GetLength());
    while (editor->SearchInTarget(search) >= 0) {
      editor->ReplaceTarget(replacement);
      editor->SetTargetRange(editor->GetTargetEnd(), editor->GetLength());
    }
  });
  if (textOf(editor) != expected())
    throw std::runtime_error("the loop replaced something else");
  frame->Destroy();
  EventPump::flush();
  return seconds;
}

} // namespace

int main(int argc, char** argv) {
  const TestEnvironment environment;
  return runGuiBench(argc, argv, [] {
    PreferenceStore::SetupLanguages();
    try {
      const std::string text = document();
      std::vector<double> page;
      std::vector<double> bare;
      // The two ways alternate within each round.
      for (int round = 0; round < ROUNDS; ++round) {
        page.push_back(pageReplaceAll(text));
        bare.push_back(bareLoop(text));
      }
      const double pageSeconds = median(page);
      const double bareSeconds = median(bare);
      std::printf("Replace all of %d matches in %zu bytes, %d rounds, medians\n", MATCHES,
                  text.size(), ROUNDS);
      std::printf("  editor page, Replace command with its dialog:  %8.1f ms\n",
                  pageSeconds * 1000);
      std::printf("  plain component, SearchInTarget/ReplaceTarget: %8.1f ms\n",
                  bareSeconds * 1000);
      // Above 1 means the page is slower than the bare loop.
      std::printf("  ratio page / plain:                             %.3f\n",
                  pageSeconds / bareSeconds);
    } catch (const std::exception& error) {
      // Any failure, including a text mismatch, ends with 1.
      std::fprintf(stderr, "benchmark failed: %s\n", error.what());
      return 1;
    }
    return 0;
  });
}
