// The level set's developer tools as plain functions on the resources and log they are given:
// sorting the source levels into the catalogue and solving the catalogue with the hint solver.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <vector>

#include "core/solver.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "levels/level_file.h"

namespace torva {

// What a level test found; finished is set when its last line is written.
struct LevelTestReport {
  std::map<std::int32_t, std::int32_t> histogram;  // slides -> levels
  std::vector<std::int32_t> unsolved;              // indices the solver found no way out of
  std::vector<std::int32_t> unreadable;            // indices whose file gave no board
  double seconds = 0;
  bool finished = false;
};

// Reads the source levels 0 to count - 1 ("LevelsQOR/{i}") from resources, logging
// "Load Level {i}" for each, orders them by PerfectMoves (stable) and writes them as
// resourcesOut/LevelsQOR_Sorted/{i}.xml: a new folder beside the old catalogue, with the old
// one's files that are not level files (.xml), that then takes its place whole. Every source is
// read and checked before anything is written: a missing or unplayable one raises LevelError
// naming it; a file that cannot be written raises std::runtime_error and leaves the old catalogue
// as it was.
void SortSourceLevels(Resources& resources, Log& log, const std::filesystem::path& resourcesOut,
                      std::int32_t count = kSourceLevelCount);

// Solves catalogue levels 0 to count - 1 with the hint solver: TestCatalogueLevel for each, then
// FinishLevelTest. The report comes back finished.
LevelTestReport TestCatalogueLevels(Resources& resources, Log& log,
                                    std::int32_t count = kSourceLevelCount);

// One step of TestCatalogueLevels, for a caller that spreads the levels over time: reads catalogue
// level `level` (ReadCatalogueLevel), solves it with solver and logs
// "{level} AI worked for {seconds} -> Moves = {slides}" or "... -> no solution"; the level goes to
// the report's histogram, unsolved, or unreadable when its file gave no board.
void TestCatalogueLevel(Resources& resources, Log& log, Solver& solver, std::int32_t level,
                        LevelTestReport& report);

// The end of a level test begun at start: "--- Sort ---", a "{slides} = {levels}" line for each
// histogram entry and the "no solution" and "unreadable" counts, the same rows again as one text
// that begins "[Moves] = [Count]" (the first row on its line), and "---- Total Time = {seconds}".
// Sets seconds and finished.
void FinishLevelTest(Log& log, std::chrono::steady_clock::time_point start,
                     LevelTestReport& report);

}  // namespace torva
