/*
 * Installs reportAssertion as the wxWidgets assert handler. Each failed assertion becomes one line
 * on standard error in "file:line: function:" form. The wxString arguments are converted to UTF-8
 * for printing.
 */
#include "AssertReport.h"

#include <wx/debug.h>
#include <wx/string.h>

#include <cstdio>

namespace {

void reportAssertion(const wxString& file, int line, const wxString& function,
                     const wxString& condition, const wxString& message) {
  std::fprintf(stderr, "%s:%d: %s: assertion \"%s\" failed: %s\n", file.utf8_str().data(), line,
               function.utf8_str().data(), condition.utf8_str().data(), message.utf8_str().data());
  // The line is flushed at once, so it is written out before whatever the failed assertion leads
  // to.
  std::fflush(stderr);
}

} // namespace

void ReportAssertionsOnStandardError() { wxSetAssertHandler(reportAssertion); }
