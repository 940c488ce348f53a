// Writing the level set's files through the game's own level record writer.
#include "tools/levels/level_set_files.h"

#include <stdexcept>
#include <vector>

#include "core/board_check.h"
#include "levels/level_file.h"
#include "levels/staged_folder.h"
#include "util/xml.h"

namespace torva::levelgen {
namespace {

namespace fs = std::filesystem;

// Converts through ToLevelData, so an unplayable board throws here, while WriteLevelSet is still
// staging and has committed neither folder.
std::string LevelText(const Level& level) {
  return XML::Serialize(ToLevelData(level)) + "\n";
}

}  // namespace

std::string DailyLevelName(std::size_t day, std::size_t days) {
  // The width follows the number of days but is at least 3: 365 days give "Daily 001", 1,500 days
  // give "Daily 0001".
  const std::size_t width = std::max<std::size_t>(3, std::to_string(days).size());
  std::string number = std::to_string(day + 1);
  // The min keeps the unsigned subtraction from wrapping when the number is wider than the
  // padding.
  return "Daily " + std::string(width - std::min(width, number.size()), '0') + number;
}

LevelData ToLevelData(const Level& level) {
  if (auto fault = FindLevelFault(level.board))
    throw std::invalid_argument("not a level the game can play: " + *fault);
  LevelData data;
  data.PerfectMoves = level.perfectMoves;
  const Block& player = level.board.BlockAt(0);
  data.PlayerX = player.Column;
  data.PlayerY = player.Row;
  for (std::size_t i = 1; i < level.board.BlockCount(); ++i) {
    const Block& b = level.board.BlockAt(i);
    // The values are positional and must follow the car record's field order. The third is true
    // for a vertical block, the reverse of IsHorizontal.
    data.Cars.push_back({false, b.Length, !b.IsHorizontal(), b.Column, b.Row});
  }
  return data;
}

void WriteLevelSet(const LevelSet& set, const fs::path& root,
                   const std::function<void(std::size_t, std::size_t)>& progress) {
  const std::size_t total = set.source.size() + set.daily.size();
  std::size_t written = 0;
  auto step = [&] {
    if (progress) progress(++written, total);
  };
  // A path ending in a slash has an empty file name, so the slash is removed before the staged
  // folder is given the path.
  std::string dailyFolder(kDailyFolder);
  while (!dailyFolder.empty() && dailyFolder.back() == '/') dailyFolder.pop_back();

  StagedFolder source(root / std::string(kSourceFolder));
  StagedFolder daily(root / dailyFolder);
  for (std::size_t i = 0; i < set.source.size(); ++i) {
    source.Write(std::to_string(i) + ".xml", LevelText(set.source[i]));
    step();
  }
  for (std::size_t i = 0; i < set.daily.size(); ++i) {
    daily.Write(DailyLevelName(i, set.daily.size()) + ".xml", LevelText(set.daily[i]));
    step();
  }
  // Both commits wait until every file of both folders is written, so an exception in either loop
  // replaces neither.
  source.Commit();
  daily.Commit();
}

}  // namespace torva::levelgen
