// The chosen level set as the game's level files: the source levels and the daily levels.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

#include "levels/level_data.h"
#include "tools/levels/selection.h"

namespace torva::levelgen {

// "Daily 001" for day 0 of a set of fewer than 1,000 days: zero-padded to the width of the
// last day, so the engine's name order is day order.
std::string DailyLevelName(std::size_t day, std::size_t days);

// The record of a level's board: block 0 as the player's car, the other blocks as cars in
// order. std::invalid_argument for a board the game could not play (FindLevelFault).
LevelData ToLevelData(const Level& level);

// Writes set.source as root/LevelsQOR/{i}.xml and set.daily as root/"Daily Levels"/{name}.xml,
// each followed by a line end. Each folder is written beside its old one and then takes its
// place, so a failed run leaves the old set whole and no file of an earlier set is left over.
// progress(written, total) is called after each file.
void WriteLevelSet(const LevelSet& set, const std::filesystem::path& root,
                   const std::function<void(std::size_t, std::size_t)>& progress = {});

}  // namespace torva::levelgen
