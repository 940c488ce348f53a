// Level files to boards: the catalogue's numbered files and the daily list.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/board.h"
#include "engine/component.h"
#include "levels/level_data.h"

namespace torva {

// A level text that is not a playable level; the message says why.
class LevelError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The game scene holds one; it remembers the record that LoadLevel read last.
class LevelLoader : public Component {
 public:
  static constexpr std::string_view kCatalogueFolder = "LevelsQOR_Sorted";
  static constexpr std::string_view kDailyFolder = "Daily Levels/";

  LevelData CurData;

  // The board of a global level index, or of a daily position while GameManager::IsDailyLevel
  // is set, from the running engine's resources. Logs "Load Level " + level first. A missing
  // file, a text that is not a level, or a daily position outside the list gives no board and
  // one error line naming the file and the reason.
  static std::optional<Board> LoadLevel(std::int32_t level);

  // "LevelsQOR_Sorted/57" for 57.
  static std::string CataloguePath(std::int32_t level);
  // Block 0 is the player's car (horizontal, length 2, whatever the file says); block i + 1 is
  // car i. No checks: see ParseLevel.
  static Board BuildBoard(const LevelData& data);
  // The record and the board of a level text; LevelError when the text is not XML of a level,
  // or the board is not one the game can play (off the grid, overlapping, no car in the exit
  // row).
  struct Parsed {
    LevelData data;
    Board board;
  };
  static Parsed ParseLevel(std::string_view text);
};

}  // namespace torva
