// The statistics panel's totals and the daily streak.
#include "persistence/player_statistics.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <set>
#include <string>

#include "levels/game_manager.h"

namespace torva {
namespace {

// The day number of a "YYYY-MM-DD" text, so that days in a row differ by one across months
// and years alike; none for a text that is no date.
std::optional<int> DayNumber(std::string_view text) {
  if (!IsDailyDate(text)) return std::nullopt;
  const int year = std::stoi(std::string(text.substr(0, 4)));
  const unsigned month = static_cast<unsigned>(std::stoi(std::string(text.substr(5, 2))));
  const unsigned day = static_cast<unsigned>(std::stoi(std::string(text.substr(8, 2))));
  const std::chrono::sys_days days{std::chrono::year{year} / std::chrono::month{month} /
                                   std::chrono::day{day}};
  return static_cast<int>(days.time_since_epoch().count());
}

}  // namespace

PlayerStatistics GatherStatistics(const Progress::Game& game, const LevelRecords& records,
                                  std::string_view today) {
  PlayerStatistics s;
  for (int d = 0; d < kDifficultyCount; ++d) {
    const auto dif = static_cast<Difficulty>(d);
    s.levelsCompleted += game.CompletedLevels(dif);
    s.perfectSolves += records.PerfectLevels(dif);
    const auto count = GameManager::LevelsCount.find(dif);
    const std::vector<LevelBest>* bests = records.Bests(dif);
    if (count == GameManager::LevelsCount.end() || bests == nullptr) continue;
    // Each level once, however many entries it has.
    std::set<std::int32_t> levels;
    for (const LevelBest& entry : *bests)
      if (entry.Level >= 0 && entry.Level < count->second) levels.insert(entry.Level);
    for (const std::int32_t level : levels)
      if (const std::optional<LevelBest> best = LevelRecords::Find(*bests, level))
        s.stars += best->Stars;
  }
  s.hintsUsed = std::max(0, records.HintsUsed);

  std::set<int> days;
  for (const std::string& day : records.Daily_Days)
    if (const std::optional<int> n = DayNumber(day)) days.insert(*n);
  for (const LevelBest& entry : records.Daily_Levels)
    if (entry.Date)
      if (const std::optional<int> n = DayNumber(*entry.Date)) days.insert(*n);

  int run = 0;
  std::optional<int> previous;
  for (const int day : days) {
    run = previous && day == *previous + 1 ? run + 1 : 1;
    s.longestStreak = std::max(s.longestStreak, run);
    previous = day;
  }
  // The streak still stands on a day whose daily level is not done yet.
  if (const std::optional<int> now = DayNumber(today)) {
    int day = days.contains(*now) ? *now : *now - 1;
    while (days.contains(day)) {
      ++s.dailyStreak;
      --day;
    }
  }
  return s;
}

}  // namespace torva
