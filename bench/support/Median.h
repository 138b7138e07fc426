#pragma once

#include <vector>

// The middle one of the values.
double median(std::vector<double> values);
