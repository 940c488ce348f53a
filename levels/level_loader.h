// Level files to boards: the catalogue's numbered files and the daily list.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/board.h"
#include "engine/component.h"
#include "engine/routine.h"
#include "levels/level_data.h"
#include "levels/level_file.h"

namespace torva {

// The game scene holds one; it remembers the record that LoadLevel read last.
class LevelLoader : public Component {
 public:
  // What the last TestLevelsAI found; finished is set when its last line is written.
  struct LevelTestReport {
    std::map<std::int32_t, std::int32_t> histogram;  // slides -> levels
    std::vector<std::int32_t> unsolved;              // indices the solver found no way out of
    std::vector<std::int32_t> unreadable;            // indices LoadLevel gave no board for
    double seconds = 0;
    bool finished = false;
  };

  LevelData CurData;
  LevelTestReport LastTest;

  // The board of a global level index, or of a daily position while GameManager::IsDailyLevel
  // is set, from the running engine's resources. Logs "Load Level " + level first. A missing
  // file, a text that is not a level, or a daily position outside the list gives no board and
  // one error line naming the file and the reason.
  static std::optional<Board> LoadLevel(std::int32_t level);

  // "LevelsQOR_Sorted/57" for 57 (levels/level_file.h).
  static std::string CataloguePath(std::int32_t level) { return torva::CataloguePath(level); }

  // Developer operations over the level set.
  //
  // Reads the source levels 0 to count - 1 ("LevelsQOR/{i}") from the running engine's
  // resources, orders them by PerfectMoves (stable) and writes them as
  // resourcesOut/LevelsQOR_Sorted/{i}.xml: a new folder beside the old catalogue, with the old
  // one's files that are not level files (.xml), that then takes its place whole. Every source is
  // read and checked before anything is written: a missing or unplayable one raises LevelError
  // naming it; a file that cannot be written raises std::runtime_error and leaves the old catalogue
  // as it was.
  void SortLevels(const std::filesystem::path& resourcesOut,
                  std::int32_t count = kSourceLevelCount);
  // Solves catalogue levels 0 to count - 1 with the hint solver, one level a frame, logging
  // each level's slides and then a histogram; fills LastTest. Start it with StartRoutine.
  Routine TestLevelsAI(std::int32_t count = kSourceLevelCount);
  void DoSomething(std::int32_t /*level*/) {}
};

}  // namespace torva
