// Level files: where the game keeps them, the text of one level to its record and board, and one
// read from the resources with a log line when it gives no board.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/board.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "levels/level_data.h"

namespace torva {

// Resource folders of the level files.
inline constexpr std::string_view kCatalogueFolder = "LevelsQOR_Sorted";
inline constexpr std::string_view kDailyFolder = "Daily Levels/";
// The generated levels in search order, which the sort turns into the catalogue.
inline constexpr std::string_view kSourceFolder = "LevelsQOR";
inline constexpr std::int32_t kSourceLevelCount = 1708;

// A level text that is not a playable level; the message says why.
class LevelError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "LevelsQOR_Sorted/57" for 57.
std::string CataloguePath(std::int32_t level);

// Block 0 is the player's car (horizontal, length 2, whatever the file says); block i + 1 is
// car i. No checks: see ParseLevel.
Board BuildBoard(const LevelData& data);

struct ParsedLevel {
  LevelData data;
  Board board;
};

// The record and the board of a level text; LevelError when the text is not XML of a level,
// or the board is not one the game can play (off the grid, overlapping, the player's car
// outside the exit row, kExitRow).
ParsedLevel ParseLevel(std::string_view text);

// ParseLevel on the text of the level file at the resource path; a missing text, or one that is
// not a level, gives nothing and one error line naming the file and the reason.
std::optional<ParsedLevel> ReadLevelFile(Log& log, std::string_view path,
                                         const std::optional<std::string>& text);

// Catalogue level `level` from resources, as ReadLevelFile reads it, after the line
// "Load Level {level}". The game's loader and the level test both read the catalogue this way.
std::optional<ParsedLevel> ReadCatalogueLevel(Resources& resources, Log& log, std::int32_t level);

}  // namespace torva
