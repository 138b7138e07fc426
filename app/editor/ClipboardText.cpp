#include "ClipboardText.h"

#include <wx/clipbrd.h>

namespace {

// An answer this recent is taken as it is.
constexpr std::chrono::milliseconds FRESH{500};

} // namespace

ClipboardText::ClipboardText() { Bind(wxEVT_CLIPBOARD_CHANGED, &ClipboardText::OnAnswer, this); }

bool ClipboardText::Available() {
  if (std::chrono::steady_clock::now() - m_answered >= FRESH) {
    wxTheClipboard->UsePrimarySelection(false);
    wxTheClipboard->IsSupportedAsync(this); // refused while another question is open
  }
  return m_available;
}

void ClipboardText::OnAnswer(wxClipboardEvent& event) {
  m_available = event.SupportsFormat(wxDF_UNICODETEXT) || event.SupportsFormat(wxDF_TEXT);
  m_answered = std::chrono::steady_clock::now();
}
