/*
 * Sorts a copy; for even counts it takes the upper middle value.
 */
#include "Median.h"

#include <algorithm>

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}
