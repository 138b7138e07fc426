/*
 * Reads back what GTK displays for toolkit controls by looking up GTK functions at run time with
 * dlsym and calling them on the native widget handles. Button labels are turned back into the
 * toolkit's ampersand mnemonic notation, menu items are checked for accelerator closures bound to
 * their widgets, and focus is compared with the top-level window's focus widget.
 */
#include "GtkShown.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/window.h>

#include <dlfcn.h>
#include <memory>

namespace {

// GTK's own functions, found in the process: the toolkit is linked to GTK,
// whose headers the tests do without.
template <typename Function> Function* gtk(const char* name) {
  void* found = dlsym(RTLD_DEFAULT, name);
  // A missing symbol is reported as a nonfatal test failure that names it.
  EXPECT_NE(found, nullptr) << name;
  return reinterpret_cast<Function*>(found);
}

} // namespace

std::string gtkButtonLabel(const wxButton& button) {
  void* widget = button.GetHandle();
  const char* label = gtk<const char*(void*)>("gtk_button_get_label")(widget);
  const std::string text = label ? label : "";
  if (gtk<int(void*)>("gtk_button_get_use_stock")(widget))
    return "stock item " + text;
  if (!gtk<int(void*)>("gtk_button_get_use_underline")(widget))
    return text;
  // Turns GTK's underline mnemonics into the toolkit's form: for example "Save__As _now & then"
  // becomes "Save_As &now && then".
  std::string marked;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '_' && i + 1 < text.size() && text[i + 1] == '_')
      marked += text[++i];
    else if (text[i] == '_')
      marked += '&';
    else if (text[i] == '&')
      marked += "&&";
    else
      marked += text[i];
  }
  return marked;
}

bool gtkShowsAccelerator(const wxMenuItem& item) {
  // Any closure in the returned list counts as a shown accelerator; the list is then freed with
  // g_list_free, which also accepts null.
  void* closures = gtk<void*(void*)>("gtk_widget_list_accel_closures")(item.GetMenuItem());
  const bool shown = closures != nullptr;
  gtk<void(void*)>("g_list_free")(closures);
  return shown;
}

std::vector<std::string> itemsWithAddedAccelerators(const wxMenu& menu) {
  std::vector<std::string> labels;
  for (const wxMenuItem* item : menu.GetMenuItems()) {
    if (const wxMenu* submenu = item->GetSubMenu()) {
      const std::vector<std::string> inner = itemsWithAddedAccelerators(*submenu);
      labels.insert(labels.end(), inner.begin(), inner.end());
    }
    // GetAccel returns a newly allocated entry or null, owned here by the unique_ptr; an entry
    // means the label carries its own accelerator.
    const std::unique_ptr<wxAcceleratorEntry> own(item->GetAccel());
    if (!item->IsSeparator() && !own && gtkShowsAccelerator(*item))
      labels.push_back(item->GetItemLabel().utf8_string());
  }
  return labels;
}

std::vector<std::string> itemsWithAccelerators(const wxMenu& menu) {
  std::vector<std::string> labels;
  for (const wxMenuItem* item : menu.GetMenuItems()) {
    const std::unique_ptr<wxAcceleratorEntry> own(item->GetAccel());
    if (!item->IsSeparator() && (own || gtkShowsAccelerator(*item)))
      labels.push_back(item->GetItemLabel().utf8_string());
  }
  return labels;
}

bool gtkHoldsFocus(const wxWindow& window) {
  void* widget = window.GetHandle();
  void* topLevel = gtk<void*(void*)>("gtk_widget_get_toplevel")(widget);
  return topLevel && gtk<void*(void*)>("gtk_window_get_focus")(topLevel) == widget;
}
