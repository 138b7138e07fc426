// Where main windows open and what they store when they close.
#include "ShellTestSupport.h"

#include "AppFrame.h"
#include "FrameGeometry.h"
#include "PreferenceRecords.h"
#include "PreferenceStore.h"

#include <wx/confbase.h>
#include <wx/fileconf.h>
#include <wx/sstream.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// One LocationN group to put into the store: its number and the entries in write order. A group
// may leave out some of the four entries.
struct Stored {
  int number;
  std::vector<std::pair<std::string, long>> entries; // entry name and value
};

// display is the screen size, stored is what the store already holds, number is the window being
// placed, and expected is the rectangle DetermineFrameSize must return.
struct GeometryCase {
  const char* name;
  wxSize display;
  std::vector<Stored> stored;
  int number;
  wxRect expected;
};

// Builds all four entries under the names the store is read by.
std::vector<std::pair<std::string, long>> rect(long x, long y, long w, long h) {
  return {{"Xpos", x}, {"Ypos", y}, {"Width", w}, {"Height", h}};
}

const wxSize fullHd(1920, 1080);
// 99999999999 fits the store's long but is beyond the range of a 32-bit int.
constexpr long BEYOND_32_BITS = 99999999999;

// Each row gives the result DetermineFrameSize must return. Its own group missing, a window takes
// the nearest lower group and moves 20 right and down for each step back: group 0 at (100, 50)
// gives (120, 70) for window 1 and (140, 90) for window 2. Stored sizes are made positive and
// raised to at least 800 x 600. A window reaching past the right edge, as 1500 + 1000 on 1920, is
// narrowed to 800 and moved left so that its right edge is 1920.
const GeometryCase geometryCases[] = {
    {"nothing stored, first window", fullHd, {}, 0, {680, 360, 800, 600}},
    {"nothing stored, second window", fullHd, {}, 1, {700, 380, 800, 600}},
    {"own stored rectangle", fullHd, {{0, rect(100, 50, 1000, 700)}}, 0, {100, 50, 1000, 700}},
    {"one step back", fullHd, {{0, rect(100, 50, 1000, 700)}}, 1, {120, 70, 1000, 700}},
    {"two steps back", fullHd, {{0, rect(100, 50, 1000, 700)}}, 2, {140, 90, 1000, 700}},
    {"nearest lower number",
     fullHd,
     {{0, rect(100, 50, 1000, 700)}, {1, rect(300, 200, 900, 650)}},
     2,
     {320, 220, 900, 650}},
    {"stored maximized", fullHd, {{0, rect(-8, -8, 1936, 1056)}}, 0, {8, 8, 1912, 1056}},
    {"1280 x 1024, nothing stored", {1280, 1024}, {}, 0, {360, 332, 800, 600}},
    {"display smaller than the minimum", {640, 480}, {}, 0, {-160, -120, 800, 600}},
    {"partly right of the display",
     fullHd,
     {{0, rect(1500, 100, 1000, 700)}},
     0,
     {1120, 100, 800, 700}},
    {"negative size", fullHd, {{0, rect(100, 50, -1000, -700)}}, 0, {100, 50, 1000, 700}},
    {"some entries missing",
     fullHd,
     {{0, {{"Xpos", 100}, {"Height", 700}}}},
     0,
     {100, 340, 800, 700}},
    {"small stored size is raised", fullHd, {{0, rect(10, 20, 300, 200)}}, 0, {10, 20, 800, 600}},
    // Numbers beyond 32 bits are held at the nearest bound, then fitted.
    {"over-large position and size",
     fullHd,
     {{0, rect(BEYOND_32_BITS, BEYOND_32_BITS, BEYOND_32_BITS, BEYOND_32_BITS)}},
     0,
     {1120, 480, 800, 600}},
    {"over-large negative position and size",
     fullHd,
     {{0, rect(-BEYOND_32_BITS, -BEYOND_32_BITS, -BEYOND_32_BITS, -BEYOND_32_BITS)}},
     0,
     {1120, 480, 800, 600}},
    {"over-large position one step back",
     fullHd,
     {{0, rect(BEYOND_32_BITS, -BEYOND_32_BITS, 1000, 700)}},
     1,
     {1120, 480, 800, 600}},
    {"32-bit bounds",
     {1280, 1024},
     {{0, rect(INT_MIN, INT_MAX, INT_MIN, INT_MAX)}},
     0,
     {480, 424, 800, 600}},
    {"over-large size at a stored position",
     fullHd,
     {{0, rect(100, 50, BEYOND_32_BITS, -BEYOND_32_BITS)}},
     0,
     {100, 50, 1820, 1030}},
};

class GeometryTest : public testing::TestWithParam<GeometryCase> {};

TEST_P(GeometryTest, InitialRectangle) {
  const GeometryCase& c = GetParam();
  wxStringInputStream empty(wxEmptyString);
  // A wxFileConfig read from an empty stream starts with no entries, so the rectangle depends only
  // on what the loop below writes.
  wxFileConfig store(empty);
  // The "LocationN/Entry" path puts each value into the group of that window number.
  for (const Stored& group : c.stored)
    for (const auto& [entry, value] : group.entries)
      store.Write(wxString::Format("Location%d/%s", group.number, entry), value);
  EXPECT_EQ(DetermineFrameSize(c.display, c.number, store), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, GeometryTest, testing::ValuesIn(geometryCases),
                         [](const testing::TestParamInfo<GeometryCase>& param) {
                           // Case names hold spaces and commas, which gtest does not allow in
                           // parameter names, so each non-alphanumeric character becomes '_'. The
                           // cast keeps isalnum defined for bytes above 127.
                           std::string name = param.param.name;
                           for (char& ch : name)
                             if (!isalnum(static_cast<unsigned char>(ch)))
                               ch = '_';
                           return name;
                         });

// StoreFrameSize writes the four entries of group 3 only, keeping negative values as they are;
// there is no Location0 group, so the window number chooses the group.
TEST(FrameGeometryStore, StoresTheFourEntriesOfItsNumber) {
  wxStringInputStream empty(wxEmptyString);
  wxFileConfig store(empty);
  StoreFrameSize(store, 3, {11, -12, 913, 614});
  EXPECT_EQ(store.ReadLong("Location3/Xpos", 0), 11);
  EXPECT_EQ(store.ReadLong("Location3/Ypos", 0), -12);
  EXPECT_EQ(store.ReadLong("Location3/Width", 0), 913);
  EXPECT_EQ(store.ReadLong("Location3/Height", 0), 614);
  EXPECT_FALSE(store.HasGroup("Location0"));
}

using FrameGeometryTest = ShellTest;

TEST_F(FrameGeometryTest, ClosingWritesTheLocationOfTheFrameNumber) {
  newFrame();
  // The second frame gets number 1, which makes the test check that closing writes its own group,
  // not group 0.
  AppFrame* second = newFrame();
  ASSERT_EQ(second->GetFrameNumber(), 1);
  const wxRect shown = second->GetRect();
  second->Close();
  settle();
  const auto store = OpenConfigStore();
  // -1 as the default makes a missing entry fail unless the shown value was -1 itself.
  EXPECT_EQ(store->ReadLong("Location1/Xpos", -1), shown.x);
  EXPECT_EQ(store->ReadLong("Location1/Ypos", -1), shown.y);
  EXPECT_EQ(store->ReadLong("Location1/Width", -1), shown.width);
  EXPECT_EQ(store->ReadLong("Location1/Height", -1), shown.height);
  EXPECT_FALSE(store->HasGroup("Location0"));
}

// The perspective saved before closing must equal the stored current layout afterwards. The name
// checks make sure the layout really names the "tree" and "nb" panes, so two empty strings cannot
// pass.
TEST_F(FrameGeometryTest, ClosingKeepsTheDockingLayout) {
  AppFrame* frame = newFrame();
  const wxString layout = frame->GetManager().SavePerspective();
  frame->Close();
  settle();
  EXPECT_EQ(g_CommonPrefs.currentLayout, layout);
  EXPECT_NE(layout.Find("name=tree"), wxNOT_FOUND);
  EXPECT_NE(layout.Find("name=nb"), wxNOT_FOUND);
}

} // namespace
