// Writing the progress file.
#include "persistence/progress_export.h"

#include <algorithm>
#include <optional>
#include <set>

#include "util/json_string.h"

namespace torva {
namespace {

// Zero and negatives come out as null, so a count of 0, which stands for nothing achieved yet, is
// not written as a number: 12 gives 12, 0 gives null. The import turns null back into 0.
std::string NumberOrNull(std::int32_t n) {
  return n > 0 ? std::to_string(n) : "null";
}

// Both keys are written even when there is no entry, because the import refuses an object that
// lacks either one.
void AppendBest(std::string& out, const std::optional<LevelBest>& best) {
  out += ", \"best\": " + NumberOrNull(best ? best->Moves : 0);
  out += ", \"stars\": " + NumberOrNull(best ? best->Stars : 0);
}

}  // namespace

std::string ProgressExportText(const CatalogueBoards& catalogue, const Progress::Game& game,
                               const LevelRecords& records) {
  std::string out = "{\"format\": " + JsonString(kProgressFormat) +
                    ", \"version\": " + std::to_string(kProgressVersion) + ",\n \"levels\": [";
  bool first = true;
  for (const CatalogueBoards::Level& level : catalogue.levels) {
    // A missing or too short flag list reads as not completed: index 5 against 5 flags gives
    // false. The bounds test has to come before the element is read.
    const std::vector<bool>* flags = game.GetLevels(level.difficulty);
    const auto at = static_cast<std::size_t>(level.index);
    const bool completed = flags != nullptr && at < flags->size() && (*flags)[at];
    const std::vector<LevelBest>* bests = records.Bests(level.difficulty);
    // The separator goes in front of each entry, so the last one is not followed by a comma, which
    // JSON forbids.
    out += first ? "\n  " : ",\n  ";
    first = false;
    out += "{\"difficulty\": " + JsonString(DifficultyName(level.difficulty)) +
           ", \"level\": " + std::to_string(level.index + 1) +
           ", \"board\": " + JsonString(level.board) + ", \"par\": " + std::to_string(level.par) +
           ", \"completed\": " + (completed ? "true" : "false");
    AppendBest(out, bests ? LevelRecords::Find(*bests, level.index) : std::nullopt);
    out += "}";
  }
  out += "\n ],\n \"daily\": [";
  // Each place once, in the list's order; places past the list belong to no level.
  std::set<std::int32_t> places;
  // With 30 daily boards, places 0 to 29 pass. The set also drops duplicates and sorts, so the
  // order of the stored entries does not show in the text.
  for (const LevelBest& entry : records.Daily_Levels)
    if (entry.Level >= 0 && static_cast<std::size_t>(entry.Level) < catalogue.daily.size())
      places.insert(entry.Level);
  first = true;
  for (const std::int32_t place : places) {
    const std::optional<LevelBest> best = LevelRecords::Find(records.Daily_Levels, place);
    // Skipping before the separator is written leaves no stray comma behind.
    if (!best) continue;
    const std::optional<std::string> date = LevelRecords::DateOf(records.Daily_Levels, place);
    out += first ? "\n  " : ",\n  ";
    first = false;
    out += "{\"place\": " + std::to_string(place + 1) +
           ", \"date\": " + (date ? JsonString(*date) : std::string("null")) +
           ", \"board\": " + JsonString(catalogue.daily[static_cast<std::size_t>(place)]);
    AppendBest(out, best);
    out += "}";
  }
  out += "\n ]";
  // Without puzzles of the player's own the file reads as it did before there were any.
  if (!records.Own_Puzzles.empty()) out += ",\n \"own\": [";
  first = true;
  for (const OwnPuzzle& own : records.Own_Puzzles) {
    // The best of an own puzzle is kept with the shared boards, under the same code; without an
    // entry there it is null.
    const std::optional<SharedBoardBest> best = records.FindShared(own.Code);
    out += first ? "\n  " : ",\n  ";
    first = false;
    out += "{\"code\": " + JsonString(own.Code) + ", \"par\": " + std::to_string(own.Par) +
           ", \"best\": " + NumberOrNull(best ? best->Moves : 0) + "}";
  }
  if (!records.Own_Puzzles.empty()) out += "\n ]";
  out += "}\n";
  return out;
}

}  // namespace torva
