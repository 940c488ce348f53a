// The player's progress as a JSON file of its own ("torva-progress", version 1), to keep or to
// take to another copy of the game.
#pragma once

#include <string>

#include "levels/catalogue_boards.h"
#include "persistence/level_records.h"
#include "persistence/progress.h"

namespace torva {

inline constexpr const char* kProgressFormat = "torva-progress";
inline constexpr int kProgressVersion = 1;

// Every catalogue level in its order ("level" from 1 as the game shows it, its board and par,
// completed, the best and stars or null), then the daily levels played by their place in the
// daily list (from 1) with their date or null, then MY PUZZLES when there are any ("own": code,
// par, best or null). One level a line; the same records give the same text.
std::string ProgressExportText(const CatalogueBoards& catalogue, const Progress::Game& game,
                               const LevelRecords& records);

}  // namespace torva
