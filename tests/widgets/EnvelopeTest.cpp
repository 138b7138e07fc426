/*
 * Tests wxEnvelope as a real window. A fixture shows a frame whose page holds one envelope,
 * records the wxEVT_ENV_REFRESH events reaching the page and reads the text fields by window id.
 * Edits go in through enterText on the fields, and through sendChar or a mouse event on the
 * drawing area. EventPump runs the event loop so that queued refreshes arrive before they are
 * checked. The drawing tests render the drawing area into a bitmap and compare pixels with where
 * EnvelopeGeometry places the points.
 */
#include "wxEnvelope.h"

#include "EnvelopeGeometry.h"
#include "EventPump.h"
#include "GtkShown.h"
#include "WidgetEvents.h"
#include "WidgetTestHelpers.h"
#include "wxEnvPanel.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Window id given to the envelope; refresh events carry it as their id.
constexpr int kEnvelopeId = 60001;

// A shown frame with a page that hosts one envelope and records the refresh
// events that reach the page.
class EnvelopeTest : public testing::Test {
protected:
  void SetUp() override {
    m_frame = new wxFrame(nullptr, wxID_ANY, "envelope", wxDefaultPosition, wxSize(700, 300));
    m_page = new wxPanel(m_frame);
    m_refreshes = std::make_unique<CommandEventRecorder>(m_page, wxEVT_ENV_REFRESH);
  }

  void TearDown() override {
    // Released before the frame that owns the recorded page is destroyed; the flush lets the
    // frame's deferred destruction run before the next test.
    m_refreshes.reset();
    m_frame->Destroy();
    EventPump::flush();
  }

  wxEnvelope* build(std::vector<float> levels, std::vector<unsigned int> times,
                    unsigned char segments, unsigned char sustain) {
    // Levels and times are passed as raw arrays, and for zero segments times.data() may be null.
    m_envelope = new wxEnvelope(m_page, kEnvelopeId, wxDefaultPosition, wxDefaultSize, 0, segments,
                                sustain, levels.data(), times.data());
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_envelope, 1, wxEXPAND);
    m_page->SetSizer(sizer);
    m_frame->Show();
    m_frame->Layout();
    // Showing, laying out and flushing give the drawing area its real size before a test acts.
    EventPump::flush();
    return m_envelope;
  }

  // Levels {0, 1, 0.5}, times {100, 200}, sustain 1.
  wxEnvelope* buildTwoSegments() { return build({0.0f, 1.0f, 0.5f}, {100, 200}, 2, 1); }

  wxTextCtrl* field(int id, size_t index = 0) const {
    const std::vector<wxWindow*> fields = childrenWithId(m_envelope, id);
    // Null when the index is past the matching children or the child is not a text control.
    return index < fields.size() ? dynamic_cast<wxTextCtrl*>(fields[index]) : nullptr;
  }

  std::vector<std::string> row(int id) const {
    std::vector<std::string> texts;
    // Assumes every child with this id is a text control.
    for (const wxWindow* child : childrenWithId(m_envelope, id))
      texts.push_back(static_cast<const wxTextCtrl*>(child)->GetValue().ToStdString());
    return texts;
  }

  const std::vector<CommandEventRecorder::Record>& refreshes() const {
    return m_refreshes->events();
  }

  wxFrame* m_frame = nullptr;
  wxPanel* m_page = nullptr;
  wxEnvelope* m_envelope = nullptr;
  std::unique_ptr<CommandEventRecorder> m_refreshes;
};

TEST_F(EnvelopeTest, ShowsTheLevelsTimesAndRangeInItsFields) {
  wxEnvelope* envelope = buildTwoSegments();
  // Ids 1005, 1006 and 1007 are the start, time and end rows; 1001, 1002 and 1003 are the max, min
  // and step fields; 1004 is the drawing area.
  EXPECT_EQ(row(1005), (std::vector<std::string>{"0.00", "1.00"}));
  EXPECT_EQ(row(1006), (std::vector<std::string>{"100", "200"}));
  EXPECT_EQ(row(1007), (std::vector<std::string>{"1.00", "0.50"}));
  EXPECT_EQ(row(1001), std::vector<std::string>{"1.00"});
  EXPECT_EQ(row(1003), std::vector<std::string>{"0.01"});
  EXPECT_EQ(row(1002), std::vector<std::string>{"0.00"});
  EXPECT_EQ(field(1006, 1)->GetName(), "text");
  EXPECT_TRUE(field(1006, 1)->HasFlag(wxTE_PROCESS_ENTER));
  EXPECT_EQ(envelope->GetDrawingArea()->GetId(), 1004);
  EXPECT_EQ(envelope->GetSegments(), 2u);
  EXPECT_EQ(envelope->GetControlId(), kEnvelopeId);
  EXPECT_EQ(envelope->GetModel().totalTime(), 300);
  EXPECT_TRUE(envelope->IsKindOf(wxClassInfo::FindClass("wxEnvelope")));
  EXPECT_TRUE(envelope->IsKindOf(wxCLASSINFO(wxPanel)));
}

TEST_F(EnvelopeTest, LevelAboveTheMaximumClampsAndPostsOneRefresh) {
  wxEnvelope* envelope = buildTwoSegments();
  enterText(field(1007, 1), "2");
  EXPECT_TRUE(refreshes().empty()); // queued, handled after the field's handler
  EventPump::flush();
  ASSERT_EQ(refreshes().size(), 1u);
  EXPECT_EQ(refreshes()[0].id, kEnvelopeId);
  // The value is the current point after the edit, and the end of segment 1 is point 2.
  EXPECT_EQ(refreshes()[0].value, 2);
  EXPECT_EQ(refreshes()[0].object, envelope);
  // The field shows the clamped level, not the text typed.
  EXPECT_EQ(field(1007, 1)->GetValue(), "1.00");
  std::vector<float> levels;
  std::vector<unsigned int> times;
  envelope->GetValues(levels, times);
  EXPECT_EQ(levels, (std::vector<float>{0.0f, 1.0f, 1.0f}));
  EXPECT_EQ(times, (std::vector<unsigned int>{100, 200}));
}

TEST_F(EnvelopeTest, EditsTheSegmentOfTheFieldThatWasEntered) {
  wxEnvelope* envelope = buildTwoSegments();
  enterText(field(1005, 1), "0.25");
  EventPump::flush();
  ASSERT_EQ(refreshes().size(), 1u);
  // The start of segment 1 is point 1.
  EXPECT_EQ(refreshes()[0].value, 1);
  EXPECT_EQ(envelope->GetModel().level(1), 0.25);
  EXPECT_EQ(field(1007, 0)->GetValue(), "0.25"); // the end of the segment before
}

TEST_F(EnvelopeTest, RefusedTextRestoresTheFieldAndPostsNothing) {
  wxEnvelope* envelope = buildTwoSegments();
  enterText(field(1006, 0), "abc");
  EventPump::flush();
  EXPECT_TRUE(refreshes().empty());
  EXPECT_EQ(field(1006, 0)->GetValue(), "100");
  // A refused time still selects the end point of segment 0.
  EXPECT_EQ(envelope->GetModel().currentPoint(), 1u);
}

TEST_F(EnvelopeTest, StepAndRangeFields) {
  wxEnvelope* envelope = buildTwoSegments();
  enterText(field(1003), "0.9");
  EventPump::flush();
  // Step edits never post, and 0.9 comes back as the limit 0.50.
  EXPECT_TRUE(refreshes().empty());
  EXPECT_EQ(field(1003)->GetValue(), "0.50");
  enterText(field(1001), "5");
  EventPump::flush();
  ASSERT_EQ(refreshes().size(), 1u);
  EXPECT_EQ(refreshes()[0].value, 0);
  EXPECT_EQ(field(1001)->GetValue(), "5.00");
  // A step of 0.50, already above 5 / 100, stays as it is after the max is widened.
  EXPECT_EQ(field(1003)->GetValue(), "0.50");
  EXPECT_EQ(envelope->GetModel().maxValue(), 5.0);
}

TEST_F(EnvelopeTest, KeysOnTheDrawingAreaEditTheCurrentPoint) {
  wxEnvelope* envelope = buildTwoSegments();
  wxWindow* area = envelope->GetDrawingArea();
  sendChar(area, 'w');
  ASSERT_TRUE(EventPump::until([&] { return refreshes().size() == 1; }));
  EXPECT_EQ(refreshes()[0].value, 0);
  EXPECT_EQ(field(1005, 0)->GetValue(), "0.01");

  sendChar(area, WXK_PAGEDOWN);
  sendChar(area, WXK_PAGEDOWN);
  sendChar(area, WXK_PAGEDOWN);
  EventPump::flush();
  // Page Down posts nothing and stops at point 2 after two presses.
  EXPECT_EQ(refreshes().size(), 1u);
  EXPECT_EQ(envelope->GetModel().currentPoint(), 2u);

  sendChar(area, 'D', true);
  ASSERT_TRUE(EventPump::until([&] { return refreshes().size() == 2; }));
  EXPECT_EQ(refreshes()[1].value, 2);
  // Shift+D lengthens segment 1 by 300 / 10 + 1 = 31.
  EXPECT_EQ(field(1006, 1)->GetValue(), "231");

  sendChar(area, 'Z', true);
  ASSERT_TRUE(EventPump::until([&] { return refreshes().size() == 3; }));
  // Shift+Z lowers point 2 by ten steps, from 0.5 to 0.4.
  EXPECT_EQ(field(1007, 1)->GetValue(), "0.40");
}

TEST_F(EnvelopeTest, SetValuesRewritesTheFieldsWithoutAnEvent) {
  wxEnvelope* envelope = buildTwoSegments();
  sendChar(envelope->GetDrawingArea(), WXK_PAGEDOWN);
  EventPump::flush();
  envelope->SetValues({-2.0f, 2.0f, 0.0f}, {-20.0, 70.0});
  EventPump::flush();
  // SetValues posts no refresh, resets the current point and clamps time -20 to 0.
  EXPECT_TRUE(refreshes().empty());
  EXPECT_EQ(envelope->GetModel().currentPoint(), 0u);
  EXPECT_EQ(row(1005), (std::vector<std::string>{"-2.00", "2.00"}));
  EXPECT_EQ(row(1006), (std::vector<std::string>{"0", "70"}));
  EXPECT_EQ(row(1001), std::vector<std::string>{"2.00"});
  EXPECT_EQ(row(1003), std::vector<std::string>{"0.04"});
  EXPECT_EQ(row(1002), std::vector<std::string>{"-2.00"});
}

TEST_F(EnvelopeTest, ZeroSegmentsShowOnlyTheRangeFields) {
  wxEnvelope* envelope = build({0.0f}, {}, 0, 0);
  EXPECT_TRUE(row(1005).empty());
  EXPECT_TRUE(row(1006).empty());
  EXPECT_TRUE(row(1007).empty());
  EXPECT_EQ(row(1001), std::vector<std::string>{"0.00"});
  sendChar(envelope->GetDrawingArea(), 'd');
  EventPump::flush();
  // With no segment, d has no time to lengthen and posts nothing.
  EXPECT_TRUE(refreshes().empty());
}

struct Rgb {
  unsigned char r, g, b;
};

Rgb pixel(const wxImage& image, int x, int y) {
  return Rgb{image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

bool isRed(Rgb c) { return c.r > 200 && c.g < 80 && c.b < 80; }
bool isBlue(Rgb c) { return c.b > 150 && c.r < 120 && c.g < 120; }

// True when a pixel within one pixel of (x, y) passes the test.
template <typename Test> bool near(const wxImage& image, int x, int y, Test test) {
  // Callers keep (x, y) at least one pixel inside the image so that all nine reads stay in range.
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (test(pixel(image, x + dx, y + dy)))
        return true;
  return false;
}

wxImage render(const wxEnvelope& envelope, wxSize size) {
  // The bitmap needs a positive size, but Render is given the requested size, so a 0 by 0 area is
  // rendered too.
  wxBitmap bitmap(size.x > 0 ? size.x : 1, size.y > 0 ? size.y : 1);
  {
    // The scope ends the DC before the bitmap is converted, which frees the bitmap from the DC.
    wxMemoryDC dc(bitmap);
    envelope.GetDrawingArea()->Render(dc, size);
  }
  return bitmap.ConvertToImage();
}

TEST_F(EnvelopeTest, DrawsTheSegmentsAndARedSustainPoint) {
  wxEnvelope* envelope = build({0.0f, 0.5f, 1.0f}, {100, 200}, 2, 1);
  const wxSize size(301, 101);
  const wxImage image = render(*envelope, size);
  const EnvelopeGeometry geometry(envelope->GetModel(), size.x, size.y);
  // Sustain point 1, at time 100 of 300 and level 0.5, lands on (100, 50).
  const EnvelopeGeometry::Pixel sustain = geometry.point(1);
  ASSERT_EQ(sustain.x, 100);
  ASSERT_EQ(sustain.y, 50);
  EXPECT_TRUE(isRed(pixel(image, sustain.x, sustain.y)));
  // Midpoints of both segments are blue; a free spot stays white.
  EXPECT_TRUE(near(image, 50, 75, isBlue));
  // Segment 1 runs from (0, 100) to (100, 50), with midpoint (50, 75); segment 2 runs on to (300,
  // 0), with midpoint (200, 25).
  EXPECT_TRUE(near(image, 200, 25, isBlue));
  const Rgb free = pixel(image, 250, 80);
  EXPECT_TRUE(free.r > 240 && free.g > 240 && free.b > 240);
}

TEST_F(EnvelopeTest, DrawsWithoutTimeOrLevelRange) {
  // Sustain 2 marks the last point, at x 0 and level 0.5; its row is 99 * 0.5 = 49.5, truncated to
  // 49.
  wxEnvelope* zeroTime = build({0.0f, 1.0f, 0.5f}, {0, 0}, 2, 2);
  const wxImage image = render(*zeroTime, wxSize(200, 100));
  EXPECT_TRUE(near(image, 1, 49, isRed)); // every point at the left edge
  zeroTime->SetValues({0.5f, 0.5f, 0.5f}, {0.0, 0.0});
  const wxImage flat = render(*zeroTime, wxSize(200, 100));
  // Equal levels put the sustain point on the middle row, (100 - 1) / 2 = 49.
  EXPECT_TRUE(near(flat, 1, 49, isRed));
  // A zero-sized area only has to render without failing.
  render(*zeroTime, wxSize(0, 0));
}

} // namespace

namespace {

TEST_F(EnvelopeTest, MouseOnTheDrawingAreaTakesTheFocusBack) {
  wxEnvelope* envelope = buildTwoSegments();
  wxWindow* area = envelope->GetDrawingArea();
  field(1006, 0)->SetFocus();
  EventPump::flush();
  // The text field must really hold GTK focus for the test to show focus moving back.
  ASSERT_TRUE(gtkHoldsFocus(*field(1006, 0)));
  wxMouseEvent click(wxEVT_LEFT_DOWN);
  click.SetEventObject(area);
  area->GetEventHandler()->ProcessEvent(click);
  // The check waits in the event loop until GTK reports the area as focused.
  EXPECT_TRUE(EventPump::until([&] { return gtkHoldsFocus(*area); }));
  EXPECT_EQ(envelope->GetModel().currentPoint(), 0u); // the mouse edits nothing
  EXPECT_TRUE(refreshes().empty());
}

} // namespace
