/*
 * Shows the template palette as a tree: a "Project" root, a "Templates" folder under it, and one
 * item per templateItems entry, all expanded. Activating an item maps its label back through the
 * same table to a command id. It then posts myEVT_RESULT_SELECTED with that id and an empty
 * string, so the top window inserts the template.
 */
#include "Outline.h"

#include "CommandIds.h"
#include "MessageBoard.h"

#include <wx/artprov.h>
#include <wx/imaglist.h>

#include "pointGreen.xpm"

namespace {

// Indexes into the image list, valid only because the constructor adds the folder bitmap first and
// the template bitmap second.
enum OutlineImage { IMAGE_FOLDER, IMAGE_TEMPLATE };

struct TemplateItem {
  const char* label;
  int id;
};

// The template items in tree order; activation finds the id by label.
constexpr TemplateItem templateItems[] = {
    {"Empty GUI", ID_TEMPLATE_EMPTY_GUI},   {"Datatable", ID_TEMPLATE_DATATABLE},
    {"Window section", ID_TEMPLATE_WINDOW}, {"Page section", ID_TEMPLATE_PAGE},
    {"Frame section", ID_TEMPLATE_FRAME},   {"Slider", ID_TEMPLATE_SLIDER},
    {"Button", ID_TEMPLATE_BUTTON},         {"Combo", ID_TEMPLATE_COMBO},
    {"Text control", ID_TEMPLATE_TEXT},     {"Keyboard", ID_TEMPLATE_KEYBOARD},
    {"Envelope", ID_TEMPLATE_ENVELOPE},
};

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(Outline, wxTreeCtrl);

// clang-format off
wxBEGIN_EVENT_TABLE(Outline, wxTreeCtrl)
  EVT_TREE_ITEM_ACTIVATED(wxID_ANY, Outline::OnMouseEvent)
wxEND_EVENT_TABLE();
// clang-format on

Outline::Outline(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                 long style)
    : wxTreeCtrl(parent, id, pos, size, style) {
  // Two 16-by-16 images with masks; AssignImageList hands ownership of the list to the tree, so it
  // is not deleted here.
  auto* images = new wxImageList(16, 16, true, 2);
  images->Add(wxArtProvider::GetBitmap(wxART_FOLDER, wxART_OTHER, wxSize(16, 16)));
  images->Add(wxBitmap(pointGreen_xpm));
  AssignImageList(images);

  const wxTreeItemId root = AddRoot("Project", IMAGE_FOLDER);
  const wxTreeItemId templates = AppendItem(root, "Templates", IMAGE_FOLDER);
  for (const TemplateItem& item : templateItems)
    AppendItem(templates, item.label, IMAGE_TEMPLATE);
  ExpandAll();
}

void Outline::OnMouseEvent(wxTreeEvent&) {
  const wxTreeItemId selected = GetSelection();
  if (!selected.IsOk())
    return;
  const wxString label = GetItemText(selected);
  // Matching is by label, so labels in templateItems must stay unique. The "Project" and
  // "Templates" folders match no entry, so activating them posts nothing.
  for (const TemplateItem& item : templateItems)
    if (label == item.label) {
      PostResultSelected(item.id, wxString());
      return;
    }
}
