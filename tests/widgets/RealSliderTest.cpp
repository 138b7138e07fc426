/*
 * Tests wxRealSlider as a real window inside a shown frame that each test tears down and flushes.
 * The tests check how its float range is put onto the wrapped wxSlider, through GetBaseClass, and
 * what it reports back. They check that a refused SetRealValue leaves the position as it was. They
 * also check that a constructor that throws leaves no child window behind in the frame.
 */
#include "wxRealSlider.h"

#include "EventPump.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/slider.h>

#include <stdexcept>
#include <string>

namespace {

// A shown frame that hosts the widgets of one test and goes with it.
class RealSliderTest : public testing::Test {
protected:
  void SetUp() override {
    m_frame = new wxFrame(nullptr, wxID_ANY, "sliders");
    m_frame->Show();
  }
  void TearDown() override {
    m_frame->Destroy();
    EventPump::flush();
  }

  wxFrame* m_frame = nullptr;
};

// The wrapped slider always has the range 0..65536, with ticks every 16384, a quarter of it. The
// float value 0.5 of 0..1 becomes position 32768.
TEST_F(RealSliderTest, UnderlyingSliderHasTheFixedRangeTicksAndLabel) {
  auto* slider = new wxRealSlider(m_frame, 7, 0.5f, 0.0f, 1.0f, wxDefaultPosition, wxDefaultSize,
                                  wxSL_HORIZONTAL | wxSL_AUTOTICKS, "gain");
  const wxSlider* base = slider->GetBaseClass();
  EXPECT_EQ(base->GetMin(), 0);
  EXPECT_EQ(base->GetMax(), 65536);
  EXPECT_EQ(base->GetTickFreq(), 16384);
  EXPECT_EQ(base->GetValue(), 32768);
  EXPECT_EQ(base->GetId(), 7);
  // The last constructor argument becomes the label, not the name; the name stays "slider".
  EXPECT_EQ(base->GetName(), "slider");
  EXPECT_EQ(base->GetLabel(), "gain");
  EXPECT_EQ(base->GetParent(), m_frame);
  EXPECT_FLOAT_EQ(slider->GetRealValue(), 0.5f);
  EXPECT_EQ(slider->GetRealMin(), 0.0f);
  EXPECT_EQ(slider->GetRealMax(), 1.0f);
}

TEST_F(RealSliderTest, RefusedValueLeavesThePositionUnchanged) {
  auto* slider = new wxRealSlider(m_frame, wxID_ANY, 1.0f / 3.0f, -1.0f, 1.0f, wxDefaultPosition,
                                  wxDefaultSize, wxSL_VERTICAL | wxSL_AUTOTICKS, "");
  EXPECT_EQ(slider->GetBaseClass()->GetValue(), 43690);
  // The throw happens before the position is touched, so 43690 stays.
  EXPECT_THROW(slider->SetRealValue(1.5f), std::runtime_error);
  EXPECT_EQ(slider->GetBaseClass()->GetValue(), 43690);
  slider->SetRealValue(1.0f);
  EXPECT_EQ(slider->GetBaseClass()->GetValue(), 65536);
  EXPECT_EQ(slider->GetRealValue(), 1.0f);
}

struct RefusedSlider {
  float value;
  float min;
  float max;
  std::string message;
};

class RefusedSliderTest : public RealSliderTest,
                          public testing::WithParamInterface<RefusedSlider> {};

TEST_P(RefusedSliderTest, LeavesNoWindowBehind) {
  const RefusedSlider row = GetParam();
  // The frame's child count before the attempt; a refused constructor must leave it unchanged.
  const size_t children = m_frame->GetChildren().size();
  try {
    // The constructor itself must throw, so no slider object is ever handed back.
    new wxRealSlider(m_frame, wxID_ANY, row.value, row.min, row.max, wxDefaultPosition,
                     wxDefaultSize, wxSL_HORIZONTAL, "refused");
    FAIL() << "accepted";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(error.what(), row.message);
  }
  // No half-built slider window may stay among the frame's children after the throw.
  EXPECT_EQ(m_frame->GetChildren().size(), children);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedSliderTest,
    testing::Values(RefusedSlider{2.0f, 2.0f, 2.0f, "(wxRealSlider) invalid range specified"},
                    RefusedSlider{0.5f, 1.0f, 0.0f, "(wxRealSlider) invalid range specified"},
                    RefusedSlider{10.0001f, 0.0f, 10.0f,
                                  "(wxRealSlider) invalid value specified"}));

} // namespace
