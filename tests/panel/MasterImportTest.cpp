#include "AbstractVariable.h"
#include "BaseDialog.h"
#include "CompiledDocumentPanel.h"
#include "EventPump.h"
#include "FileTestHelpers.h"
#include "SnapshotBank.h"
#include "TestEnvironment.h"
#include "VirtualMachine.h"
#include "WireFormat.h"
#include "wxRealSlider.h"

#include <wx/textctrl.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<unsigned char>;
using Names = std::vector<std::string>;

// Declared x, k, v; the variable table lists k before x.
const std::string TABLE = R"(  signature = 7;
  real x [0 : 1] = 0.25 channel 3;
  int k [0 : 100] = 40 channel 4;
  vector 3 real v [0 : 10] = 1 channel 5;
)";

// The same data table under a window of its own, with a slider that is no
// declared variable and sets none.
std::string windowDocument(const std::string& moreDeclarations) {
  return "datatable {\n" + TABLE + moreDeclarations + R"(}
window "Table" [400 : 300] {
  page "P" {
    hframe "" {
      hslider "S" id s [0 : 1] = 0.5 { }
    }
  }
}
)";
}

std::string masterDocument(const std::string& moreDeclarations) {
  return "mastergui\ndatatable {\n" + TABLE + moreDeclarations + "}\n";
}

struct Values {
  float x;
  long k;
  float v[3];
};

const Values DECLARED = {0.25f, 40, {1.0f, 1.0f, 1.0f}};
const Values OTHER = {0.75f, 90, {2.0f, 3.0f, 4.0f}};

// The block that applying a snapshot of the table sends: channels 3 to 7.
Bytes blockOf(const Values& values, const std::string& name) {
  std::vector<uint32_t> words = {wire::floatBits(values.x),
                                 wire::intBits(static_cast<int32_t>(values.k))};
  for (const float element : values.v)
    words.push_back(wire::floatBits(element));
  Bytes encoded(4 * words.size());
  for (size_t i = 0; i < words.size(); ++i)
    wire::putLE32(encoded.data() + 4 * i, words[i]);
  return wire::encodeBlock(7, encoded.data(), static_cast<unsigned>(words.size()), name, 0, 0, 0);
}

class MasterImport : public CompiledDocumentPanel {
protected:
  void SetUp() override {
    CompiledDocumentPanel::SetUp();
    folder = makeTempDir("master");
  }

  std::string document(const std::string& fileName, const std::string& text) const {
    const std::string path = folder + "/" + fileName;
    writeFile(path, text);
    return path;
  }

  // Runs the document, gives its variables other values (and more), adds
  // them as "Other" and saves the bank.
  std::string savedBank(const std::string& source,
                        const std::function<void(VirtualMachine&)>& more = {}) {
    runDocument(source);
    machine().getVar("x")->set(OTHER.x);
    machine().getVar("k")->set(OTHER.k);
    for (long i = 0; i < 3; ++i)
      machine().findElement("v", i)->set(OTHER.v[i]);
    if (more)
      more(machine());
    add("Other");
    const std::string bank = folder + "/bank.txt";
    EXPECT_EQ(save(bank), Names{});
    return bank;
  }

  // Runs the master document and waits for the Run's block to pass.
  void runMaster(const std::string& master) {
    runDocument(master);
    ASSERT_TRUE(sink.waitForBytes(blockOf(DECLARED, "Default").size()));
    EventPump::pumpFor(100ms);
    sink.clear();
  }

  void import(const std::string& bank) {
    ScriptedFileChooser chooser;
    chooser.then(bank);
    ScriptedDialogs dialogs;
    click(ID_BANK_IMPORT);
    EXPECT_EQ(dialogs.lines(), Names{});
  }

  // Exactly this block arrives, and nothing else.
  void expectSent(const Bytes& expected) {
    EXPECT_TRUE(sink.waitForBytes(expected.size()));
    EventPump::pumpFor(100ms);
    EXPECT_EQ(sink.bytes(), expected);
    sink.clear();
  }

  // Sliders 1 to 5 in the order of the declarations: each shows its own
  // variable's value in its slider and its value box.
  void expectShown(const Values& values) {
    struct Shown {
      std::string name;
      float upper; // tells the sliders apart
      float value;
    };
    const std::vector<Shown> expected = {{"x", 1.0f, values.x},
                                         {"k", 100.0f, static_cast<float>(values.k)},
                                         {"v_0", 10.0f, values.v[0]},
                                         {"v_1", 10.0f, values.v[1]},
                                         {"v_2", 10.0f, values.v[2]}};
    for (size_t i = 0; i < expected.size(); ++i) {
      const int id = static_cast<int>(i) + 1;
      const auto& [name, upper, shown] = expected[i];
      SCOPED_TRACE(name);
      EXPECT_EQ(panel().getSlider(id)->GetRealMax(), upper);
      // A slider has 65537 positions.
      EXPECT_NEAR(panel().getSlider(id)->GetRealValue(), shown, upper / 65536);
      EXPECT_EQ(panel().getTextCtrl(id)->GetValue(),
                wxString::Format("%f", static_cast<double>(shown)));
      EXPECT_EQ(value(name), shown);
      EXPECT_EQ(value(name + "_mastergui"), shown);
    }
  }

  std::string folder;
};

// The declared integer and real variables in the order the machine keeps them.
Names tableOrder(const VirtualMachine& machine) {
  Names names;
  for (const AbstractVariable* variable : machine.getTable())
    if (variable->kind == KIND_INTEGER || variable->kind == KIND_REAL)
      names.push_back(variable->name);
  return names;
}

struct Source {
  const char* what;
  bool master; // the bank is saved from the master document itself
};

class MasterImportFrom : public MasterImport, public testing::WithParamInterface<Source> {};

TEST_P(MasterImportFrom, PutsEveryValueOnItsOwnSlider) {
  const std::string master = document("master.tmc", masterDocument(""));
  const std::string source =
      GetParam().master ? master : document("window.tmc", windowDocument(""));
  const std::string bank = savedBank(source);

  runMaster(master);
  // The bank file lists the entries in this order, not in the sliders' one.
  const Names order = tableOrder(machine());
  ASSERT_NE(order, (Names{"x", "k", "v_0", "v_1", "v_2"}));
  ASSERT_LT(std::find(order.begin(), order.end(), "k"), std::find(order.begin(), order.end(), "x"));

  import(bank);
  EXPECT_EQ(listed(), (Names{"Default", "Other"}));
  expectSent(blockOf(DECLARED, "Default"));
  expectShown(DECLARED);

  ScriptedDialogs dialogs(wxID_YES);
  choose(1);
  EXPECT_EQ(dialogs.lines(), Names{});
  expectSent(blockOf(OTHER, "Other"));
  expectShown(OTHER);
}

INSTANTIATE_TEST_SUITE_P(Table, MasterImportFrom,
                         testing::Values(Source{"WindowDocument", false},
                                         Source{"MasterDocument", true}),
                         [](const testing::TestParamInfo<Source>& row) {
                           return std::string(row.param.what);
                         });

TEST_F(MasterImport, EntriesWithoutASliderAreSkippedSilently) {
  // The source declares what the master document does not, and what it
  // declares without a slider.
  const std::string bank =
      savedBank(document("window.tmc", windowDocument("  int extra [0 : 5] = 2 channel 9;\n"
                                                      "  real quiet [0 : 1] = 0.5 channel 8;\n")),
                [](VirtualMachine& run) { run.getVar("quiet")->set(0.125f); });
  const std::string master =
      document("master.tmc", masterDocument("  real quiet [0 : 1] = 0.5 channel 8 mskip;\n"));
  runMaster(master);

  import(bank);
  EXPECT_EQ(listed(), (Names{"Default", "Other"}));
  for (const auto& snapshot : panel().getBank().elements)
    for (const auto& variable : snapshot->elements)
      EXPECT_TRUE(variable->name != "extra" && variable->name != "quiet") << variable->name;
  sink.clear();

  // The state holds quiet, which the snapshot does not: unsaved, and no error.
  ScriptedDialogs dialogs(wxID_YES);
  choose(1);
  EXPECT_EQ(dialogs.lines(), (Names{"Load snapshot: Current status has not been saved; do you "
                                    "want to continue?"}));
  expectShown(OTHER);
  EXPECT_EQ(value("quiet"), 0.5f);
  EXPECT_EQ(panel().getStatusText(), "");
}

} // namespace
