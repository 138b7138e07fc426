/*
 * Builds the notebook pages of one mastergui declaration: generate chooses Generator's scalar or
 * vector path, and both lay out one column per value. Each column adds a status variable, binds
 * the slider's id to it in the machine and installs the callback target = status. sliderId is the
 * caller's counter, shared by reference, and advances once per column, so successive declarations
 * take successive ids.
 */
#include "MasterPanel.h"

#include "BaseDialog.h"
#include "CompileError.h"
#include "ControlRule.h"
#include "DataTable.h"
#include "GUIParameters.h"
#include "MyAST.h"
#include "StatusValue.h"
#include "ValueBox.h"
#include "VariableDeclaration.h"
#include "VirtualMachine.h"
#include "VorlaControlParserTokenTypes.hpp"
#include "wxRealSlider.h"

#include <antlr/ASTFactory.hpp>
#include <antlr/CommonToken.hpp>

#include <wx/aui/auibook.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

namespace masterPanel {
namespace {

// A vector of 25 elements gets pages titled [0-9], [10-19] and [20-24].
constexpr long PAGE_COLUMNS = 10; // elements of a vector per page
constexpr int VALUE_BOX_WIDTH = 40;
constexpr int CENTRED = wxALL | wxALIGN_CENTRE;

// Builds the pages of one declaration.
class Generator {
public:
  Generator(BaseDialog* dialog_, VirtualMachine& machine_, antlr::ASTFactory& factory_,
            int& sliderId_, const VariableDeclaration& declared_, double lower_, double upper_,
            double initial_)
      : dialog(dialog_), machine(machine_), factory(factory_), sliderId(sliderId_),
        declared(declared_), name(declared_.name->getText()), lower(lower_), upper(upper_),
        initial(initial_) {}

  void scalar() {
    // Checked before any page or widget is made for this declaration.
    ControlRule::checkLimit(sliderId, ControlRule::SLIDERS, declared.name);
    wxPanel* page = newPage();
    GUIParameters parameters(page, dialog);
    openGroup(parameters, declared.isReal ? "Real" : "Integer");
    setPageSizer(page, parameters);
    column(parameters, name, -1);
    dialog->addPage(page, name);
  }

  void vector() {
    std::unique_ptr<GUIParameters> parameters;
    for (long index = 0; index < declared.dimension; ++index) {
      // Checked per element, so a vector crossing the limit fails at the first element whose id
      // lies past the block, after earlier elements already got their columns.
      ControlRule::checkLimit(sliderId, ControlRule::SLIDERS, declared.name);
      if (index % PAGE_COLUMNS == 0) {
        // The title's last index is clamped to the final element: index 20 of 25 gives min(29, 24)
        // = 24.
        const long last = std::min(index + PAGE_COLUMNS - 1, declared.dimension - 1);
        wxPanel* page = newPage();
        dialog->addPage(page,
                        name + "[" + std::to_string(index) + "-" + std::to_string(last) + "]");
        parameters = std::make_unique<GUIParameters>(page, dialog);
        openGroup(*parameters, declared.isReal ? "Real vector" : "Integer vector");
        setPageSizer(page, *parameters);
      }
      column(*parameters, name + "_" + std::to_string(index), index);
      // After a page's tenth element the parameters are dropped; the next index is a multiple of
      // 10, so it opens a new page.
      if ((index + 1) % PAGE_COLUMNS == 0)
        parameters.reset();
    }
  }

private:
  wxPanel* newPage() const {
    return new wxPanel(dialog->getBook(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxTAB_TRAVERSAL | wxNO_BORDER, "panel"); // owned by the notebook
  }

  static void openGroup(GUIParameters& parameters, const char* label) {
    parameters.allocSizer(1, false, true, wxEXPAND,
                          std::string(wxGetTranslation(label).utf8_str()));
  }

  static void setPageSizer(wxPanel* page, GUIParameters& parameters) {
    auto* pageSizer = new wxBoxSizer(wxVERTICAL);
    pageSizer->Add(parameters.mainSizer, 1, wxALL | wxEXPAND, 5);
    page->SetSizer(pageSizer); // the page owns it
  }

  // One slider with its value box (and its index above it for an element)
  // for the variable target.
  void column(GUIParameters& parameters, const std::string& target, long index) {
    // Read before sliderId advances at the end, so slider, value box, status variable and callback
    // share one id.
    const int id = sliderId;
    // Example: target gain_3 gives status gain_3_mastergui.
    const std::string status = target + "_mastergui";
    addVariable(std::make_unique<StatusValue>(status, static_cast<float>(initial), SUBTYPE_SLIDER,
                                              static_cast<unsigned>(id)));

    wxWindow* page = parameters.parent;
    auto* columnSizer = new wxBoxSizer(wxVERTICAL);
    // A scalar passes index -1, so only vector elements get an index caption.
    if (index >= 0)
      columnSizer->Add(new wxStaticText(page, wxID_ANY, wxString::Format("%ld", index),
                                        wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE,
                                        "staticText"),
                       0, CENTRED, 5);
    auto* slider =
        new wxRealSlider(page, id, static_cast<float>(initial), static_cast<float>(lower),
                         static_cast<float>(upper), wxDefaultPosition, wxDefaultSize,
                         wxSL_VERTICAL | wxSL_AUTOTICKS | wxSL_BOTH, wxString::FromUTF8(name));
    // A real shows its default with %g; an integer's default is truncated by the cast, so 2.7
    // shows as 2.
    const wxString text = declared.isReal ? wxString::Format("%g", initial)
                                          : wxString::Format("%ld", static_cast<long>(initial));
    wxTextCtrl* valueBox =
        newValueBox(page, id, text, static_cast<float>(lower), static_cast<float>(upper),
                    VALUE_BOX_WIDTH, wxTE_PROCESS_ENTER);
    columnSizer->Add(slider->GetBaseClass(), 1, CENTRED, 0);
    columnSizer->Add(valueBox, 0, CENTRED, 5);
    parameters.sizers.top()->Add(columnSizer, 1, wxALL | wxEXPAND, 0);

    // A runtime_error from binding the id becomes a compile error at the declared name; the status
    // variable is already added by then.
    try {
      machine.addControlVar(id, status);
    } catch (const std::runtime_error& error) {
      throw CompileError(declared.name, error.what());
    }
    machine.addCallback(id, {assignment(target, status)});
    dialog->addSlider(id, slider);
    dialog->addTextCtrl(id, valueBox);
    // Advanced only after every registration succeeded; a throw above leaves sliderId at this id.
    ++sliderId;
  }

  void addVariable(std::unique_ptr<AbstractVariable> variable) {
    dataTable::addVariable(machine, declared.name, std::move(variable));
  }

  // target = source, both names carried as string literals.
  RefMyAST assignment(const std::string& target, const std::string& source) const {
    // Both operands are string literal nodes holding the names, each made by the caller's factory.
    RefMyAST root(node(VorlaControlParserTokenTypes::ASSIGN, "="));
    root->addChild(node(VorlaControlParserTokenTypes::STRING_LITERAL, target));
    root->addChild(node(VorlaControlParserTokenTypes::STRING_LITERAL, source));
    return root;
  }

  antlr::RefAST node(int type, const std::string& text) const {
    return factory.create(antlr::RefToken(new antlr::CommonToken(type, text)));
  }

  BaseDialog* dialog;
  VirtualMachine& machine;
  antlr::ASTFactory& factory;
  int& sliderId;
  const VariableDeclaration& declared;
  const std::string name; // the declared name
  const double lower;
  const double upper;
  const double initial;
};

} // namespace

void generate(BaseDialog* dialog, VirtualMachine& machine, antlr::ASTFactory& factory,
              int& sliderId, const VariableDeclaration& declared, double lower, double upper,
              double initial) {
  Generator generator(dialog, machine, factory, sliderId, declared, lower, upper, initial);
  // A vector of dimension 0 runs no loop pass and gets no page.
  if (declared.vector)
    generator.vector();
  else
    generator.scalar();
}

} // namespace masterPanel
