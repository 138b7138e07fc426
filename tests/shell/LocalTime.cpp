/*
 * Swaps the process's TZ for an object's lifetime, restoring or unsetting the earlier value
 * afterwards, and formats a time with strftime "%c" in the local zone or as UTC plus one hour.
 */
#include "LocalTime.h"

#include <cstdlib>

namespace {

std::string formatted(const std::tm& when) {
  char text[128];
  return std::string(text, std::strftime(text, sizeof text, "%c", &when));
}

} // namespace

TimeZone::TimeZone(const char* zone) {
  if (const char* previous = std::getenv("TZ"))
    m_previous = previous;
  setenv("TZ", zone, 1);
  // localtime_r need not reread TZ itself, so tzset applies the change.
  tzset();
}

TimeZone::~TimeZone() {
  if (m_previous)
    setenv("TZ", m_previous->c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

std::string localTimeText(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  return formatted(local);
}

std::string gmtPlusOneText(std::time_t when) {
  const std::time_t oneHourAhead = when + 3600;
  std::tm shifted{};
  gmtime_r(&oneHourAhead, &shifted);
  return formatted(shifted);
}
