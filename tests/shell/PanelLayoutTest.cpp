// The control panel that Run shows, as GTK draws it: every label whole and
// every control usable, at the document's window size and at a small one,
// whichever page is chosen when, and every value the panel writes whole.
#include "RunFixture.h"

#include "BaseDialog.h"
#include "DialogRecorder.h"
#include "EventPump.h"
#include "FileChooser.h"
#include "LayoutCheck.h"
#include "WidgetTestHelpers.h"
#include "wxEnvPanel.h"
#include "wxEnvelope.h"
#include "wxKeybPanel.h"
#include "wxKeyboard.h"

#include <wx/aui/auibook.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Fields of an envelope.
constexpr int ENVELOPE_MIN_FIELD = 1002;
constexpr int ENVELOPE_TIME_FIELD = 1006;

// Every control kind in nested frames, on a window of width x height.
std::string everyControl(int width, int height) {
  return "datatable {\n  int i [0 : 100] = 1 channel 1;\n}\n"
         "window \"Every control\" [" +
         std::to_string(width) + " : " + std::to_string(height) +
         "] {\n"
         "  page \"Controls\" {\n"
         "    vframe \"Frame\" expand stretch {\n"
         "      hframe \"Sliders\" expand {\n"
         "        vframe \"\" stretch {\n"
         "          hslider \"Slider\" id s [0 : 100] = 0 { i = s; }\n"
         "          hslider \"Wide\" id w [-1000 : 1000] = 0 { i = w; }\n"
         "        }\n"
         "        vslider \"Vertical\" id v [0 : 1] = 0.5 { i = v; }\n"
         "      }\n"
         "      hframe \"Choices\" center {\n"
         "        button \"Button\" { i = 0; }\n"
         "        combo \"Combo\" id c [\"Item1\", \"Item2\"] = 0 { i = c; }\n"
         "        text \"Text\" id t [0 : 100] = 0 { i = t; }\n"
         "      }\n"
         "      keyboard \"Keyboard\" id k [0 : 10] base 21 notes 74\n"
         "        breakpoints [1 = 5, 20 = 5, 43 = 6.2, 62 = 0.9] { i = k[k_current]; }\n"
         "      envelope \"Envelope\" id e\n"
         "        [0, 10, 1.5, 2, 2.5, 20, 0.2 , 10, 2, 11, 0.4] = 2 { i = e[e_current]; }\n"
         "    }\n"
         "  }\n"
         "  page \"Second\" {\n"
         "    hframe \"\" { button \"Other\" { i = 1; } }\n"
         "  }\n"
         "}\n";
}

// Two pages, one of a button and one that holds a keyboard and an envelope
// in a right-aligned frame (the first page when keysFirst), on a window of
// width x height.
std::string keysAndButtonPages(bool keysFirst, int width, int height) {
  const std::string keys =
      "  page \"Keys\" {\n"
      "    vframe \"Keys\" right {\n"
      "      keyboard \"Keyboard\" id k [0 : 10] base 21 notes 74\n"
      "        breakpoints [1 = 5, 20 = 5, 43 = 6.2, 62 = 0.9] { i = k[k_current]; }\n"
      "      envelope \"Envelope\" id e\n"
      "        [0, 10, 1.5, 2, 2.5, 20, 0.2 , 10, 2, 11, 0.4] = 2 { i = e[e_current]; }\n"
      "    }\n"
      "  }\n";
  const std::string button = "  page \"Button\" {\n"
                             "    hframe \"\" { button \"One\" { i = 1; } }\n"
                             "  }\n";
  return "datatable {\n  int i [0 : 100] = 1 channel 1;\n}\n"
         "window \"Two pages\" [" +
         std::to_string(width) + " : " + std::to_string(height) + "] {\n" +
         (keysFirst ? keys + button : button + keys) + "}\n";
}

// Height of the rows of the control's own children other than its drawing
// area: the tool row of a keyboard, the fields of an envelope.
int toolRowsHeight(const wxWindow& control, const wxWindow& drawingArea) {
  int top = std::numeric_limits<int>::max();
  int bottom = 0;
  for (const wxWindow* child : control.GetChildren()) {
    if (child == &drawingArea || !child->IsShown())
      continue;
    top = std::min(top, child->GetPosition().y);
    bottom = std::max(bottom, child->GetRect().GetBottom() + 1);
  }
  return bottom - top;
}

// Hands out one file for every file dialog.
class OneFileChooser : public FileChooser {
public:
  explicit OneFileChooser(std::string path) : m_path(std::move(path)) { install(this); }
  ~OneFileChooser() override { install(nullptr); }
  OneFileChooser(const OneFileChooser&) = delete;
  OneFileChooser& operator=(const OneFileChooser&) = delete;

  wxString chooseOpen(wxWindow*, const wxString&, bool) override { return m_path; }
  wxString chooseSave(wxWindow*, const wxString&) override { return m_path; }
  wxString chooseDirectory(wxWindow*, const wxString&, const wxString&) override {
    return wxEmptyString;
  }

private:
  std::string m_path;
};

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The bank file's text with new values: the "Value" of each section whose
// "Name" is a key of values, and each line whose own key is one.
std::string withValues(const std::string& bank, const std::map<std::string, std::string>& values) {
  std::istringstream lines(bank);
  std::string result;
  std::string section; // the value for the current section's "Value" line
  for (std::string line; std::getline(lines, line);) {
    const auto equals = line.find(" = ");
    const std::string key = equals == std::string::npos ? line : line.substr(0, equals);
    if (line.rfind('[', 0) == 0)
      section.clear();
    if (key == "Name" && values.count(line.substr(equals + 3)))
      section = values.at(line.substr(equals + 3));
    if (key == "Value" && !section.empty())
      line = "Value = " + section;
    else if (key != "Name" && values.count(key))
      line = key + " = " + values.at(key);
    result += line + "\n";
  }
  return result;
}

// The texts of the panel's single-line fields.
void collectTexts(const wxWindow& window, std::vector<std::string>& texts) {
  for (const wxWindow* child : window.GetChildren()) {
    if (const auto* field = dynamic_cast<const wxTextCtrl*>(child))
      texts.push_back(field->GetValue().utf8_string());
    collectTexts(*child, texts);
  }
}

// Types text into a field as the keys would, without the panel's own way of
// writing, and presses Enter.
void typeAndEnter(wxTextCtrl* field, const wxString& text) {
  field->SelectAll();
  field->WriteText(text);
  auto* enter = new wxCommandEvent(wxEVT_TEXT_ENTER, field->GetId());
  enter->SetEventObject(field);
  enter->SetString(text);
  wxQueueEvent(field->GetEventHandler(), enter);
  EventPump::flush();
}

class PanelLayoutTest : public RunFixture {
protected:
  // A click on one of the panel's own buttons.
  static void click(BaseDialog& panel, int id) {
    wxWindow* button = panel.getOwnControl(id);
    ASSERT_NE(button, nullptr);
    auto* event = new wxCommandEvent(wxEVT_BUTTON, button->GetId());
    event->SetEventObject(button);
    wxQueueEvent(button->GetEventHandler(), event);
    EventPump::flush();
  }

  // The faults of the panel with each page of each notebook selected in turn.
  static std::string faultsOfEveryPage(BaseDialog& panel) {
    std::string faults;
    std::vector<wxAuiNotebook*> books;
    for (wxWindow* child : panel.GetChildren())
      if (auto* book = dynamic_cast<wxAuiNotebook*>(child))
        books.push_back(book);
    for (wxAuiNotebook* book : books) {
      for (size_t page = 0; page < book->GetPageCount(); ++page) {
        book->SetSelection(page);
        EventPump::flush();
        // GTK places a page's controls, and the panel fits them, once the
        // page is on the screen: a busy display takes its time.
        std::string found;
        EventPump::until(
            [&] {
              found = describeFaults(layoutFaults(panel));
              return found.empty();
            },
            std::chrono::milliseconds(2000));
        if (!found.empty())
          faults += "-- page \"" + book->GetPageText(page).utf8_string() + "\":\n" + found;
      }
    }
    return faults;
  }

  // Each of texts shown by a field of the panel, and every page whole.
  static void expectShownWhole(BaseDialog& panel, const std::vector<std::string>& texts) {
    std::vector<std::string> shown;
    collectTexts(panel, shown);
    for (const std::string& text : texts)
      EXPECT_NE(std::find(shown.begin(), shown.end(), text), shown.end()) << text;
    EXPECT_EQ(faultsOfEveryPage(panel), "");
  }
};

struct WindowSize {
  int width;
  int height;
};

class EveryControlLayout : public PanelLayoutTest,
                           public testing::WithParamInterface<WindowSize> {};

TEST_P(EveryControlLayout, ShowsEveryControlWhole) {
  BaseDialog* panel = runText(everyControl(GetParam().width, GetParam().height));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(faultsOfEveryPage(*panel), "");
  EXPECT_GE(panel->GetSize().x, GetParam().width);
  EXPECT_GE(panel->GetSize().y, GetParam().height);
  panel->getBook()->SetSelection(0);
  EventPump::flush();

  const wxKeyboard* keyboard = panel->getKeyboard(40001);
  const wxWindow* keys = keyboard->GetPanel();
  EXPECT_GE(keys->GetSize().y, toolRowsHeight(*keyboard, *keys));
  const wxEnvelope* envelope = panel->getEnvelope(60001);
  const wxWindow* curve = envelope->GetDrawingArea();
  EXPECT_GE(curve->GetSize().y, toolRowsHeight(*envelope, *curve));

  // The texts the value boxes show for values of their ranges.
  struct BoxText {
    int id;
    const char* text;
  };
  for (const BoxText& shown : {BoxText{1, "53.7384"}, BoxText{1, "53.738403"},
                               BoxText{2, "-999.875"}, BoxText{2, "-999.875000"}}) {
    wxTextCtrl* box = panel->getTextCtrl(shown.id);
    box->ChangeValue(shown.text);
    EXPECT_EQ(describeFaults(layoutFaults(*box)), "");
  }
}

// The panel a "mastergui" document generates: one page per declaration.
TEST_F(PanelLayoutTest, ShowsTheMasterPanelWhole) {
  BaseDialog* panel = runText("mastergui\ndatatable {\n  real x [0 : 1] = 0.5 channel 1;\n"
                              "  int n [0 : 127] = 64 channel 2;\n"
                              "  vector 12 real g [-1000 : 1000] = 0 channel 3;\n}\n");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(faultsOfEveryPage(*panel), "");
}

template <typename Case> std::string caseName(const testing::TestParamInfo<Case>& param) {
  return param.param.name;
}

struct PagesCase {
  const char* name;
  bool keysFirst;
  WindowSize size;
};

void PrintTo(const PagesCase& pages, std::ostream* out) { *out << pages.name; }

class PagesLayout : public PanelLayoutTest, public testing::WithParamInterface<PagesCase> {};

// GTK places the controls of a page, and measures its fields, only once the
// page is first shown: a page chosen after the panel is shown is whole too.
TEST_P(PagesLayout, ShowsEachPageWholeWhenChosen) {
  const PagesCase& pages = GetParam();
  BaseDialog* panel =
      runText(keysAndButtonPages(pages.keysFirst, pages.size.width, pages.size.height));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(faultsOfEveryPage(*panel), "");
}

INSTANTIATE_TEST_SUITE_P(Pages, PagesLayout,
                         testing::Values(PagesCase{"KeysChosenLater", false, {600, 600}},
                                         PagesCase{"KeysChosenLaterSmall", false, {640, 480}},
                                         PagesCase{"KeysFirst", true, {640, 480}}),
                         caseName<PagesCase>);

// A text box is as wide as the text of any value of its range, from the start.
TEST_F(PanelLayoutTest, TextBoxesFitEveryValueOfTheirRanges) {
  struct Range {
    float lower;
    float upper;
  };
  const Range ranges[] = {{-1000, 1000}, {0, 10}, {-0.5, 0.5}, {0, 100000}, {-1e6f, 1e6f}, {5, 1}};
  std::string document = "datatable {\n  int i [0 : 100] = 1 channel 1;\n}\n"
                         "window \"Texts\" [300 : 200] {\n  page \"Texts\" {\n"
                         "    vframe \"\" {\n";
  int number = 0;
  for (const Range& range : ranges)
    document += "      text \"\" id t" + std::to_string(number++) + " [" +
                std::to_string(range.lower) + " : " + std::to_string(range.upper) +
                "] = 1 { i = 1; }\n";
  document += "    }\n  }\n}\n";
  BaseDialog* panel = runText(document);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(faultsOfEveryPage(*panel), "");

  int id = 70001;
  for (const Range& range : ranges) {
    const wxTextCtrl* box = panel->getTextCtrl(id++);
    for (const float bound : {range.lower, range.upper}) {
      const wxString text = wxString::Format("%f", static_cast<double>(bound));
      EXPECT_GE(box->GetSize().x, fieldNeeds(*box, text)) << text;
    }
  }
}

// A bank's first snapshot, loaded through the panel's Load button, with some
// of its values changed in the file (those of both its snapshots).
struct BankCase {
  const char* name;
  const char* document;
  std::map<std::string, std::string> values; // by variable name or key
  std::vector<std::string> shown;            // texts the fields show then
};

void PrintTo(const BankCase& bank, std::ostream* out) { *out << bank.name; }

class BankValueLayout : public PanelLayoutTest, public testing::WithParamInterface<BankCase> {};

TEST_P(BankValueLayout, ShowsEveryValueWhole) {
  const BankCase& bank = GetParam();
  BaseDialog* panel = runText(bank.document);
  ASSERT_NE(panel, nullptr);
  // A bank holds two snapshots at least.
  panel->saveSnapshot("Second", nullptr);
  const std::string path = writeTestFile("bank.txt", "");
  const OneFileChooser chooser(path);
  click(*panel, ID_BANK_SAVE);
  const std::string saved = readFile(path);
  ASSERT_NE(saved, "");
  std::ofstream(path, std::ios::binary) << withValues(saved, bank.values);
  unexpected.reset();
  {
    const DialogRecorder replaceSnapshots(wxID_YES);
    click(*panel, ID_BANK_LOAD);
    EXPECT_EQ(replaceSnapshots.shown().size(), 1u);
  }
  unexpected = std::make_unique<DialogRecorder>(wxID_OK);

  expectShownWhole(*panel, bank.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Banks, BankValueLayout,
    testing::Values(BankCase{"TextAndSliderBoxes",
                             "datatable {\n  int i [0 : 1000] = 1 channel 1;\n}\n"
                             "window \"Boxes\" [300 : 200] {\n  page \"Boxes\" {\n"
                             "    hframe \"\" {\n"
                             "      text \"Text\" id t [0 : 10] = 1 { i = t; }\n"
                             "      hslider \"Slider\" id s [-1000 : 1000] = 1 { i = s; }\n"
                             "    }\n  }\n}\n",
                             {{"t", "600"}, {"s", "-999.5"}},
                             {"600.000000", "-999.500000"}},
                    BankCase{"Envelope",
                             "datatable {\n  int i [0 : 100] = 1 channel 1;\n}\n"
                             "window \"Envelope\" [300 : 200] {\n  page \"Envelope\" {\n"
                             "    vframe \"\" {\n"
                             "      envelope \"Envelope\" id e [0, 10, 1, 20, 0.5] = 1 { }\n"
                             "    }\n  }\n}\n",
                             {{"e_0", "-1000000"}, {"e_1", "2147483647"}, {"e_3", "2147483647"}},
                             {"-1000000.00", "2147483647"}},
                    BankCase{"Keyboard",
                             "datatable {\n  int i [0 : 100] = 1 channel 1;\n}\n"
                             "window \"Keyboard\" [300 : 200] {\n  page \"Keyboard\" {\n"
                             "    vframe \"\" {\n"
                             "      keyboard \"Keyboard\" id k [0 : 1] base 36 notes 24\n"
                             "        breakpoints [0 = 0, 23 = 1] { }\n"
                             "    }\n  }\n}\n",
                             {{"k_0", "-1000000"}, {"k_23", "1000000"}},
                             {"-1000000.0000000", "1000000.0000000"}},
                    BankCase{"SignatureAndUserNumbers",
                             "datatable {\n  int i [0 : 100] = 1 channel 1;\n}\n"
                             "window \"Numbers\" [300 : 200] {\n  page \"Button\" {\n"
                             "    hframe \"\" { button \"One\" { i = 1; } }\n"
                             "  }\n}\n",
                             {{"Signature", "-2147483648"},
                              {"User1", "2147483647"},
                              {"User2", "-2147483648"},
                              {"User3", "-2147483648"}},
                             {"-2147483648", "2147483647"}},
                    BankCase{"MasterPanel",
                             "mastergui\ndatatable {\n  real x [-1000 : 1000] = 0.5 channel 1;\n"
                             "  vector 3 int g [0 : 10] = 0 channel 2;\n}\n",
                             {{"x_mastergui", "-999.5"}, {"g_1_mastergui", "7"}},
                             {"-999.500000", "7.000000"}}),
    caseName<BankCase>);

// A field the user typed into shows what the control makes of it whole.
struct TypedCase {
  const char* name;
  std::function<wxTextCtrl*(BaseDialog&)> field;
  const char* typed;
  std::vector<std::string> shown; // texts the fields show then
};

void PrintTo(const TypedCase& typed, std::ostream* out) { *out << typed.name; }

wxTextCtrl* keyboardField(BaseDialog& panel, int id) {
  return static_cast<wxTextCtrl*>(panel.getKeyboard(40001)->FindWindow(id));
}

wxTextCtrl* envelopeField(BaseDialog& panel, int id) {
  return static_cast<wxTextCtrl*>(childrenWithId(panel.getEnvelope(60001), id).front());
}

class TypedValueLayout : public PanelLayoutTest, public testing::WithParamInterface<TypedCase> {};

TEST_P(TypedValueLayout, ShowsTheValueWhole) {
  const TypedCase& typed = GetParam();
  BaseDialog* panel = runText(keysAndButtonPages(true, 640, 480));
  ASSERT_NE(panel, nullptr);
  typeAndEnter(typed.field(*panel), typed.typed);

  expectShownWhole(*panel, typed.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Typed, TypedValueLayout,
    testing::Values(
        TypedCase{"EnvelopeTime",
                  [](BaseDialog& panel) { return envelopeField(panel, ENVELOPE_TIME_FIELD); },
                  "2147483647",
                  {"2147483647"}},
        TypedCase{"EnvelopeMinimum",
                  [](BaseDialog& panel) { return envelopeField(panel, ENVELOPE_MIN_FIELD); },
                  "-1000000",
                  {"-1000000.00"}},
        TypedCase{"KeyboardMaximum",
                  [](BaseDialog& panel) { return keyboardField(panel, wxKeyboard::ID_MAX); },
                  "1000000000",
                  {"1000000000.0000000"}},
        TypedCase{"KeyboardValue",
                  [](BaseDialog& panel) { return keyboardField(panel, wxKeyboard::ID_VALUE); },
                  "-50000000",
                  {"-50000000.0000000"}}),
    caseName<TypedCase>);

INSTANTIATE_TEST_SUITE_P(Sizes, EveryControlLayout,
                         testing::Values(WindowSize{600, 600}, WindowSize{300, 200}));

} // namespace
