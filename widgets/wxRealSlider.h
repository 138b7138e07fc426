#pragma once

#include "RealSliderModel.h"

#include <wx/slider.h>

// A slider whose 65537 positions stand for a real value between two bounds.
// The slider's own operations stay hidden; GetBaseClass gives the window.
class wxRealSlider : private wxSlider {
public:
  // Throws std::runtime_error for an empty or reversed range, or a value
  // outside it, before any window is created.
  wxRealSlider(wxWindow* parent, int id, float value, float min, float max, const wxPoint& pos,
               const wxSize& size, long style, const wxString& label);

  // Throws std::runtime_error outside the bounds; the position stays then.
  void SetRealValue(float x);
  float GetRealValue() const;
  float GetRealMin() const { return m_model.min(); }
  float GetRealMax() const { return m_model.max(); }

  wxSlider* GetBaseClass() const;

private:
  RealSliderModel m_model;
};
