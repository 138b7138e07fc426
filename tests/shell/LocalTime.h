#pragma once

#include <ctime>
#include <optional>
#include <string>

// Sets the process's time zone (POSIX TZ) for its lifetime.
class TimeZone {
public:
  explicit TimeZone(const char* zone);
  ~TimeZone();
  TimeZone(const TimeZone&) = delete;
  TimeZone& operator=(const TimeZone&) = delete;

private:
  std::optional<std::string> m_previous;
};

// The C library's "%c" date and time of when, in the local time zone or in
// GMT+1.
std::string localTimeText(std::time_t when);
std::string gmtPlusOneText(std::time_t when);
