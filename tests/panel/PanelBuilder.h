#pragma once

#include "MyAST.h"

#include <wx/weakref.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class BaseDialog;
class VirtualMachine;
class wxButton;
class wxComboBox;
class wxEnvelope;
class wxKeyboard;
class wxPanel;
class wxRealSlider;
class wxTextCtrl;
class wxWindow;
class GUIParameters;

// Statement trees in TreeBuilder's text form, one string per statement.
StatementList statements(std::initializer_list<const char*> specs);

// Builds a machine and a control panel by code, the way the compiler does for
// a document: variables, pages, frames and controls with their ids, variables,
// callbacks and registrations. Owns the machine until show() hands it to the
// panel; destroys whatever is left at the end.
class PanelBuilder {
public:
  explicit PanelBuilder(wxWindow* parent, const std::string& documentPath = "document.tmc");
  ~PanelBuilder();
  PanelBuilder(const PanelBuilder&) = delete;
  PanelBuilder& operator=(const PanelBuilder&) = delete;

  VirtualMachine& machine() const { return *m_machine; }
  BaseDialog& panel() const { return *m_panel; }
  // False once the panel's close operation has destroyed it.
  bool panelAlive() const { return m_panel.get() != nullptr; }

  void addReal(const std::string& name, long channel, float min, float max, float value);
  void addInteger(const std::string& name, long channel, long min, long max, long value);

  // A page with one horizontal frame; controls go into the frame.
  wxPanel* beginPage(const std::string& caption);
  void endPage();
  GUIParameters& context() const { return *m_context; }

  // Slider ids from 1, buttons from 20001, combos from 30001, keyboards from
  // 40001, envelopes from 60001, text boxes from 70001.
  wxRealSlider* addSlider(const std::string& name, float min, float max, float value,
                          StatementList callback);
  wxTextCtrl* valueBox(int sliderId) const;
  wxButton* addButton(const std::string& label, StatementList callback);
  wxComboBox* addCombo(const std::string& name, const std::vector<std::string>& entries,
                       StatementList callback);
  wxTextCtrl* addText(const std::string& name, StatementList callback);
  wxKeyboard* addKeyboard(const std::string& name, unsigned char keys, float min, float max,
                          StatementList callback, StatementList refresh);
  wxEnvelope* addEnvelope(const std::string& name, const std::vector<float>& levels,
                          const std::vector<unsigned>& times, StatementList callback);

  // What the Run command does before it shows the panel: layout, g_running,
  // show modeless. The panel owns the machine from then on.
  void show();

private:
  VirtualMachine* m_machine;
  std::unique_ptr<VirtualMachine> m_ownedMachine; // until show()
  wxWeakRef<BaseDialog> m_panel;
  wxPanel* m_page = nullptr;
  std::string m_caption;
  std::unique_ptr<GUIParameters> m_context;
  int m_sliderId = 1;
  int m_buttonId = 20001;
  int m_comboId = 30001;
  int m_keyboardId = 40001;
  int m_envelopeId = 60001;
  int m_textId = 70001;
};
