// Reading the boards of the whole catalogue and the daily list.
#include "levels/catalogue_boards.h"

#include <stdexcept>

#include "core/board_notation.h"
#include "levels/game_manager.h"
#include "levels/level_file.h"

namespace torva {
namespace {

// Turns the catalogue and daily level files into board notation, so that boards can be compared as
// text. ReadCatalogueBoards walks the difficulties in enum order and passes each file through
// Read, which adds the file's path to any failure. The first bad file therefore ends the whole
// read, and no partial result is returned.
ParsedLevel Read(std::string_view path, const std::optional<std::string>& text) {
  if (!text) throw std::runtime_error("the level file \"" + std::string(path) + "\" is missing");
  try {
    return ParseLevel(*text);
  } catch (const LevelError& e) {
    throw std::runtime_error("the level file \"" + std::string(path) + "\" is not a level (" +
                             e.what() + ")");
  }
}

}  // namespace

// The pointer refers into levels, so it lasts only as long as that vector is neither changed nor
// destroyed.
const CatalogueBoards::Level* CatalogueBoards::Find(Difficulty difficulty,
                                                    std::int32_t index) const {
  for (const Level& level : levels)
    if (level.difficulty == difficulty && level.index == index) return &level;
  return nullptr;
}

CatalogueBoards ReadCatalogueBoards(Resources& resources) {
  CatalogueBoards out;
  out.levels.reserve(static_cast<std::size_t>(GameManager::kTotalLevels));
  for (const auto& [difficulty, count] : GameManager::LevelsCount) {
    // Files are numbered across the whole catalogue, but index restarts in each difficulty: EASY
    // begins at file 10, which is stored as index 0.
    const std::int32_t first = GameManager::FirstLevelIndex(difficulty);
    for (std::int32_t i = 0; i < count; ++i) {
      const std::string path = CataloguePath(first + i);
      const ParsedLevel level = Read(path, resources.LoadText(path));
      out.levels.push_back({difficulty, i, ToBoardNotation(level.board), level.data.PerfectMoves});
    }
  }
  // kDailyFolder already ends in a slash, so the asset name is appended directly for the error
  // path.
  for (const TextAsset& asset : resources.LoadTexts(kDailyFolder))
    out.daily.push_back(
        ToBoardNotation(Read(std::string(kDailyFolder) + asset.name, asset.text).board));
  return out;
}

}  // namespace torva
