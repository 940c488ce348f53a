// What the statistics panel shows: the player's totals over the catalogue and the daily streak.
#pragma once

#include <cstdint>
#include <string_view>

#include "persistence/level_records.h"
#include "persistence/progress.h"

namespace torva {

struct PlayerStatistics {
  int levelsCompleted = 0;  // catalogue levels, each once
  int perfectSolves = 0;    // catalogue levels solved with three stars
  std::int64_t stars = 0;   // the stars of every catalogue level's best
  std::int32_t hintsUsed = 0;
  int dailyStreak = 0;    // days in a row up to today (or up to yesterday, today still open)
  int longestStreak = 0;  // the most days in a row ever

  bool operator==(const PlayerStatistics&) const = default;
};

// The totals of the records as they stand on the day `today` ("YYYY-MM-DD", DailyDateText). A
// day of the streak is one in the records' daily days or a daily best's date; entries that are no
// date, levels past the catalogue and out-of-range values count for nothing.
PlayerStatistics GatherStatistics(const Progress::Game& game, const LevelRecords& records,
                                  std::string_view today);

}  // namespace torva
