/*
 * Maps a real value onto integer slider positions through RealSliderModel, converting on every set
 * and get.
 */
#include "wxRealSlider.h"

wxRealSlider::wxRealSlider(wxWindow* parent, int id, float value, float min, float max,
                           const wxPoint& pos, const wxSize& size, long style,
                           const wxString& label)
    : m_model(min, max) {
  // Computed before Create, so an invalid value throws before any window exists.
  const int position = m_model.positionOf(value);
  Create(parent, id, 0, 0, RealSliderModel::kPositions, pos, size, style, wxDefaultValidator,
         "slider");
  SetValue(position);
  SetTickFreq(RealSliderModel::kTickFrequency);
  SetLabel(label);
}

void wxRealSlider::SetRealValue(float x) { SetValue(m_model.positionOf(x)); }

// Converted back from the integer position, so the result may differ slightly from the value last
// set.
float wxRealSlider::GetRealValue() const { return m_model.valueAt(GetValue()); }

wxSlider* wxRealSlider::GetBaseClass() const {
  return const_cast<wxSlider*>(static_cast<const wxSlider*>(this));
}
