#pragma once

#include <wx/app.h>

// The vorlaServer application: one monitor window.
class App : public wxApp {
public:
  App();
  bool OnInit() override;
};

wxDECLARE_APP(App);
