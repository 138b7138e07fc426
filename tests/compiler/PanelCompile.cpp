/*
 * Fixture helpers for compiling controls onto a real dialog. SetUp puts a BaseDialog over machine
 * on a fresh main frame. controls compiles control text onto a new page through GUIParameters, and
 * document runs the start rule. The remaining helpers read back status variables, stored callback
 * sizes, field widths and thrown error texts. TearDown releases the parameters, destroys the frame
 * with everything on it and flushes pending events.
 */
#include "PanelCompile.h"

#include "BaseDialog.h"
#include "EventPump.h"
#include "StatusValue.h"

#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <antlr/ANTLRException.hpp>

#include <stdexcept>

void PanelCompile::SetUp() {
  frame = new wxFrame(nullptr, wxID_ANY, "main window");
  // The dialog is a child of frame, so destroying frame takes the dialog too.
  dialog = new BaseDialog(frame, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                          wxDEFAULT_DIALOG_STYLE | wxMINIMIZE_BOX | wxRESIZE_BORDER, &machine);
}

void PanelCompile::TearDown() {
  // Released while the page and dialog it was built over still exist.
  parameters.reset();
  frame->Destroy();
  EventPump::flush();
}

void PanelCompile::controls(const std::string& text,
                            const std::function<void(VorlaControlParser&)>& preset) {
  // The added brace closes the frame body, and the loop below stops at it.
  TextCompiler compiler(text + "\n}");
  VorlaControlParser& parser = compiler.parser();
  // Runs before any control is parsed, so preset counters decide the first ids.
  if (preset)
    preset(parser);
  page = new wxPanel(dialog->getBook(), wxID_ANY);
  parameters = std::make_unique<GUIParameters>(page, dialog);
  page->SetSizer(parameters->mainSizer);
  // Each call parses one control. The closing brace must then be followed by the end of input.
  while (parser.LA(1) != VorlaControlParserTokenTypes::RCURLY)
    parser.control(parameters.get(), &machine);
  parser.match(VorlaControlParserTokenTypes::RCURLY);
  parser.match(antlr::Token::EOF_TYPE);
  counters = {parser.sliderId,   parser.buttonId,   parser.comboId,
              parser.keyboardId, parser.envelopeId, parser.textId};
}

void PanelCompile::document(const std::string& text) {
  TextCompiler compiler(text);
  compiler.parser().program(dialog, &machine);
}

const StatusValue& PanelCompile::status(const std::string& name) const {
  // A variable of another type casts to null and is reported like a missing one.
  const auto* found = dynamic_cast<const StatusValue*>(machine.findVar(name));
  if (!found)
    throw std::runtime_error("no status variable " + name);
  return *found;
}

testing::AssertionResult PanelCompile::showsWhole(const wxTextCtrl& field, const wxString& text,
                                                  int least) {
  const int width = field.GetSize().GetWidth();
  // The full control width that the text's pixel extent needs.
  const int needed = field.GetSizeFromTextSize(field.GetTextExtent(text).x).x;
  if (width >= least && width >= needed)
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "width " << width << " for \"" << text.utf8_string()
                                     << "\", which needs " << needed << ", at least " << least;
}

long PanelCompile::statementCount(int id) const {
  const auto& callbacks = machine.getCallbacks();
  const auto found = callbacks.find(id);
  // -1 tells an absent entry apart from an entry with no statements.
  return found == callbacks.end() ? -1 : static_cast<long>(found->second.size());
}

std::string PanelCompile::runtimeErrorOf(const std::function<void()>& step) {
  try {
    step();
  } catch (const antlr::ANTLRException& error) {
    // The prefix marks a compile error; exception types other than these two pass through.
    return "compile error: " + error.toString();
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return std::string();
}
