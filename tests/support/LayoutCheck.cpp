#include "LayoutCheck.h"

#include <wx/anybutton.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/splitter.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/toplevel.h>

#include <memory>

namespace {

std::string sizeText(const wxSize& size) {
  return std::to_string(size.x) + "x" + std::to_string(size.y);
}

std::string describe(const wxWindow& window) {
  std::string text = wxString(window.GetClassInfo()->GetClassName()).utf8_string();
  const wxString label = window.GetLabel();
  if (!label.empty())
    text += " \"" + label.utf8_string() + "\"";
  else if (!window.GetName().empty())
    text += " [" + window.GetName().utf8_string() + "]";
  if (const wxWindow* parent = window.GetParent()) {
    const wxString parentLabel = parent->GetLabel();
    text += " in " + wxString(parent->GetClassInfo()->GetClassName()).utf8_string();
    if (!parentLabel.empty())
      text += " \"" + parentLabel.utf8_string() + "\"";
  }
  return text + " at " + std::to_string(window.GetPosition().x) + "," +
         std::to_string(window.GetPosition().y) + " " + sizeText(window.GetSize());
}

bool smaller(const wxSize& size, const wxSize& needed) {
  return size.x < needed.x || size.y < needed.y;
}

// Frame decorations and windows of their own are placed by the toolkit.
bool placedByToolkit(const wxWindow& window) {
  return window.IsTopLevel() || dynamic_cast<const wxToolBar*>(&window) ||
         dynamic_cast<const wxStatusBar*>(&window);
}

// Windows whose children are the layout's own, not a composite control's parts.
bool holdsLayout(const wxWindow& window) {
  return window.IsTopLevel() || dynamic_cast<const wxPanel*>(&window) ||
         dynamic_cast<const wxBookCtrlBase*>(&window) ||
         dynamic_cast<const wxSplitterWindow*>(&window) ||
         dynamic_cast<const wxStaticBox*>(&window) || dynamic_cast<const wxToolBar*>(&window);
}

bool sizedByBestSize(const wxWindow& window) {
  return dynamic_cast<const wxStaticText*>(&window) || dynamic_cast<const wxCheckBox*>(&window) ||
         dynamic_cast<const wxRadioButton*>(&window) || dynamic_cast<const wxRadioBox*>(&window) ||
         dynamic_cast<const wxChoice*>(&window) || dynamic_cast<const wxComboBox*>(&window);
}

// What a button's label needs: an exact-fit button with the same label and font.
wxSize buttonNeeds(wxAnyButton& button) {
  if (button.GetBitmap().IsOk())
    return button.GetBestSize();
  const auto destroy = [](wxButton* probe) { probe->Destroy(); };
  std::unique_ptr<wxButton, decltype(destroy)> probe(
      new wxButton(button.GetParent(), wxID_ANY, button.GetLabel(), wxDefaultPosition,
                   wxDefaultSize, wxBU_EXACTFIT),
      destroy);
  probe->Hide();
  probe->SetFont(button.GetFont());
  return probe->GetBestSize();
}

} // namespace

// GTK measures the margins of a right-aligned or centred field from where
// its text stands, so that their need would grow with the field: such a
// field needs what a left-aligned field of its font that GTK has not placed
// yet needs.
int fieldNeeds(const wxTextCtrl& field, const wxString& text) {
  if (!field.HasFlag(wxTE_RIGHT) && !field.HasFlag(wxTE_CENTRE))
    return field.GetSizeFromTextSize(field.GetTextExtent(text)).x;
  const auto destroy = [](wxTextCtrl* probe) { probe->Destroy(); };
  std::unique_ptr<wxTextCtrl, decltype(destroy)> probe(new wxTextCtrl, destroy);
  probe->Hide();
  probe->Create(field.GetParent(), wxID_ANY, text);
  probe->SetFont(field.GetFont());
  return probe->GetSizeFromTextSize(probe->GetTextExtent(text)).x;
}

namespace {

void checkControl(wxWindow& window, std::vector<std::string>& faults) {
  const wxSize size = window.GetSize();
  if (sizedByBestSize(window)) {
    const wxSize best = window.GetBestSize();
    if (smaller(size, best))
      faults.push_back(describe(window) + ": smaller than its best size " + sizeText(best));
  } else if (auto* button = dynamic_cast<wxAnyButton*>(&window)) {
    // wxAnyButton has no class information of its own: wxDynamicCast would
    // take every control for a button.
    const wxSize needed = buttonNeeds(*button);
    if (smaller(size, needed))
      faults.push_back(describe(window) + ": smaller than its label needs " + sizeText(needed));
  } else if (auto* text = dynamic_cast<const wxTextCtrl*>(&window); text && !text->IsMultiLine()) {
    // GTK pads the height of this estimate beyond a field's best height.
    const int needed = fieldNeeds(*text, text->GetValue());
    if (size.x < needed)
      faults.push_back(describe(window) + ": narrower than its text needs " +
                       std::to_string(needed));
  }
}

void checkInsideParent(const wxWindow& window, std::vector<std::string>& faults) {
  const wxWindow* parent = window.GetParent();
  if (!parent || placedByToolkit(window))
    return;
  const wxSize client = parent->GetClientSize();
  const wxSize area(std::max(client.x, parent->GetVirtualSize().x),
                    std::max(client.y, parent->GetVirtualSize().y));
  // GTK gives a native notebook's page its position in the notebook's
  // parent; the docking notebook places its pages itself.
  wxRect rect = window.GetRect();
  if (dynamic_cast<const wxNotebook*>(parent))
    rect.Offset(-parent->GetPosition());
  if (rect.x < 0 || rect.y < 0 || rect.GetRight() >= area.x || rect.GetBottom() >= area.y)
    faults.push_back(describe(window) + ": reaches past its parent's " + sizeText(area));
}

void checkSiblings(const std::vector<wxWindow*>& siblings, std::vector<std::string>& faults) {
  for (size_t i = 0; i < siblings.size(); ++i) {
    for (size_t j = i + 1; j < siblings.size(); ++j) {
      const wxRect a = siblings[i]->GetRect();
      const wxRect b = siblings[j]->GetRect();
      if (!a.Intersects(b))
        continue;
      // A static box frames the controls laid out over it.
      if ((dynamic_cast<const wxStaticBox*>(siblings[i]) && a.Contains(b)) ||
          (dynamic_cast<const wxStaticBox*>(siblings[j]) && b.Contains(a)))
        continue;
      faults.push_back(describe(*siblings[i]) + ": overlaps " + describe(*siblings[j]));
    }
  }
}

void walk(wxWindow& window, std::vector<std::string>& faults) {
  checkControl(window, faults);
  if (!holdsLayout(window))
    return;
  // A copy: measuring a button adds a probe child for a moment.
  std::vector<wxWindow*> shown;
  for (wxWindow* child : window.GetChildren())
    if (child->IsShown() && !child->IsTopLevel())
      shown.push_back(child);
  std::vector<wxWindow*> laidOut;
  for (wxWindow* child : shown) {
    checkInsideParent(*child, faults);
    if (!placedByToolkit(*child))
      laidOut.push_back(child);
  }
  checkSiblings(laidOut, faults);
  for (wxWindow* child : shown)
    walk(*child, faults);
}

} // namespace

std::vector<std::string> layoutFaults(wxWindow& top) {
  std::vector<std::string> faults;
  walk(top, faults);
  return faults;
}

std::string describeFaults(const std::vector<std::string>& faults) {
  std::string text;
  for (const std::string& fault : faults)
    text += fault + "\n";
  return text;
}
