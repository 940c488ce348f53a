// Calendar arithmetic on the civil calendar.
#include "engine/local_date_time.h"

#include <chrono>
#include <stdexcept>

namespace torva {
namespace {

using namespace std::chrono;

// Turns the fields into std::chrono dates, so month lengths and leap years come from the library.
// The arithmetic methods validate first, because converting to sys_days needs a real date.
// AddSeconds leaves whole days to AddDays and fills in the time of day itself.
year_month_day Ymd(const LocalDateTime& t) {
  return std::chrono::year{t.year} / std::chrono::month{static_cast<unsigned>(t.month)} /
         std::chrono::day{static_cast<unsigned>(t.day)};
}

}  // namespace

void LocalDateTime::Validate() const {
  // Second 60 passes, as in a leap second; AddSeconds(0) carries 23:59:60 over to midnight of the
  // next day.
  if (!Ymd(*this).ok() || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
      second > 60)
    throw std::invalid_argument("LocalDateTime: not a valid date and time");
}

int LocalDateTime::DayOfYear() const {
  Validate();
  const sys_days d{Ymd(*this)};
  const sys_days first{std::chrono::year{year} / std::chrono::January / 1};
  return static_cast<int>((d - first).count()) + 1;
}

LocalDateTime LocalDateTime::AddDays(int days) const {
  Validate();
  const year_month_day ymd{sys_days{Ymd(*this)} + std::chrono::days{days}};
  return {static_cast<int>(ymd.year()),
          static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day())),
          hour,
          minute,
          second};
}

LocalDateTime LocalDateTime::AddSeconds(long long seconds) const {
  Validate();
  const long long of_day = hour * 3600LL + minute * 60LL + second + seconds;
  long long day_shift = of_day / 86400;
  long long rest = of_day % 86400;
  // Division truncates towards zero, so a negative rest borrows a day: 00:00:10 less 20 seconds
  // leaves -10, which becomes 86390, or 23:59:50 of the day before.
  if (rest < 0) {
    rest += 86400;
    --day_shift;
  }
  LocalDateTime t = AddDays(static_cast<int>(day_shift));
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest / 60 % 60);
  t.second = static_cast<int>(rest % 60);
  return t;
}

}  // namespace torva
