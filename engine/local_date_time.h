// A local calendar date and time of day, as the device's clock gives it.
#pragma once

#include <compare>

namespace torva {

struct LocalDateTime {
  int year = 2000;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;

  auto operator<=>(const LocalDateTime&) const = default;

  // 1 for the first of January, up to 366.
  int DayOfYear() const;
  // Midnight of the same day.
  LocalDateTime Date() const { return {year, month, day, 0, 0, 0}; }
  // Calendar arithmetic: 31 December plus one day is 1 January of the next year.
  LocalDateTime AddDays(int days) const;
  LocalDateTime AddSeconds(long long seconds) const;
  // Throws std::invalid_argument for a date that does not exist or a time out of range.
  void Validate() const;
};

}  // namespace torva
