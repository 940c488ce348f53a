// Level files to boards: the catalogue's numbered files and the daily list.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "core/board.h"
#include "engine/component.h"
#include "engine/routine.h"
#include "levels/level_data.h"
#include "levels/level_file.h"
#include "levels/level_set_tools.h"

namespace torva {

// The game scene holds one; it remembers the record that LoadLevel read last.
class LevelLoader : public Component {
 public:
  using LevelTestReport = torva::LevelTestReport;

  LevelData CurData;
  LevelTestReport LastTest;

  // The board of a global level index, or of a daily position while GameManager::IsDailyLevel
  // is set, from the running engine's resources; the shared board's (GameManager::SharedCode)
  // while there is one. Logs "Load Level " + level first. A missing
  // file, a text that is not a level, or a daily position outside the list gives no board and
  // one error line naming the file and the reason.
  static std::optional<Board> LoadLevel(std::int32_t level);

  // "LevelsQOR_Sorted/57" for 57 (levels/level_file.h).
  static std::string CataloguePath(std::int32_t level) { return torva::CataloguePath(level); }

  // The level set's developer tools (levels/level_set_tools.h) on this engine's resources and
  // log. SortLevels is SortSourceLevels.
  void SortLevels(const std::filesystem::path& resourcesOut,
                  std::int32_t count = kSourceLevelCount);
  // Solves catalogue levels 0 to count - 1 as TestCatalogueLevels does, one level a frame, so
  // the game keeps drawing; fills LastTest. Start it with StartRoutine.
  Routine TestLevelsAI(std::int32_t count = kSourceLevelCount);
};

}  // namespace torva
