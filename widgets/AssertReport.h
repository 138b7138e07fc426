#pragma once

// A toolkit assertion that fails is written to standard error, with its
// place, condition and message, and the program goes on; no box is shown.
void ReportAssertionsOnStandardError();
