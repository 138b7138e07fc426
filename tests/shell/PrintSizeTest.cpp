/*
 * Checks two pure helpers through named parameter cases: DeterminePrintSize, which turns a display
 * size and a main window's rectangle into the print preview's rectangle, and PropertiesText, which
 * formats a page's path, line and character counts and modified flag into its report. Each case's
 * name becomes the suffix of its test's name.
 */
#include "PrintSize.h"
#include "PropertiesText.h"

#include <gtest/gtest.h>

namespace {

struct PlacementCase {
  const char* name;
  wxSize display;
  wxRect frame;
  wxRect preview;
};

class PrintSizeTest : public testing::TestWithParam<PlacementCase> {};

// The cases expect the preview 16 pixels right of and below the frame's corner. Its width and
// height are cut at the display's right and bottom edges, but never below MIN_PREVIEW_WIDTH and
// MIN_PREVIEW_HEIGHT. For NearTheRightEdge, 1500 + 16 = 1516 and 1920 - 1516 = 404. A negative
// origin is only shifted, not clamped: -300 + 16 = -284.
TEST_P(PrintSizeTest, PlacesThePreview) {
  EXPECT_EQ(DeterminePrintSize(GetParam().display, GetParam().frame), GetParam().preview);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrintSizeTest,
    testing::Values(
        PlacementCase{
            "NearTheRightEdge", {1920, 1080}, {1500, 100, 800, 600}, {1516, 116, 404, 600}},
        PlacementCase{"Inside", {1920, 1080}, {100, 50, 800, 600}, {116, 66, 800, 600}},
        PlacementCase{
            "NearTheBottomEdge", {1920, 1080}, {100, 800, 800, 600}, {116, 816, 800, 264}},
        PlacementCase{"PastTheRightEdge",
                      {1920, 1080},
                      {1900, 100, 800, 600},
                      {1916, 116, MIN_PREVIEW_WIDTH, 600}},
        PlacementCase{"PastBothEdges",
                      {1920, 1080},
                      {2500, 1500, 800, 600},
                      {2516, 1516, MIN_PREVIEW_WIDTH, MIN_PREVIEW_HEIGHT}},
        PlacementCase{"SmallWindow",
                      {1920, 1080},
                      {10, 10, 100, 80},
                      {26, 26, MIN_PREVIEW_WIDTH, MIN_PREVIEW_HEIGHT}},
        PlacementCase{
            "LeftOfTheDisplay", {1920, 1080}, {-300, -200, 800, 600}, {-284, -184, 800, 600}}),
    [](const testing::TestParamInfo<PlacementCase>& param) {
      return std::string(param.param.name);
    });

struct PropertiesCase {
  const char* name;
  const char* path;
  long lines;
  long characters;
  bool modified;
  const char* text;
};

class PropertiesTextTest : public testing::TestWithParam<PropertiesCase> {};

// A modified page reads as not saved. The path goes in as UTF-8 and the result comes back as
// UTF-8, so a non-ASCII name such as the second case's must come back unchanged.
TEST_P(PropertiesTextTest, ReportsThePage) {
  const PropertiesCase& page = GetParam();
  EXPECT_EQ(
      PropertiesText(wxString::FromUTF8(page.path), page.lines, page.characters, page.modified)
          .utf8_string(),
      page.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PropertiesTextTest,
    testing::Values(PropertiesCase{"EmptyUntitled", "Untitled1.tmc", 1, 0, false,
                                   "File: Untitled1.tmc \n\nTotal lines: 1 \nTotal characters: 0\n"
                                   "Buffer saved: yes"},
                    PropertiesCase{
                        "Modified", "/home/user/Grüße.tmc", 12, 345, true,
                        "File: /home/user/Grüße.tmc \n\nTotal lines: 12 \nTotal characters: 345\n"
                        "Buffer saved: no"}),
    [](const testing::TestParamInfo<PropertiesCase>& param) {
      return std::string(param.param.name);
    });

} // namespace
