// Reading one level text into its record and board.
#include "levels/level_file.h"

#include <optional>
#include <vector>

#include "core/board_check.h"
#include "util/xml.h"

namespace torva {
namespace {

// Coordinates far off the grid are refused before the geometric check, which adds lengths to
// them and so needs them small.
std::optional<std::string> FindCoordinateFault(const LevelData& data) {
  // Checks only a car's top-left cell. A length that runs over the edge is left to FindLevelFault,
  // once the board is built.
  const auto off = [](std::int32_t x, std::int32_t y) {
    return x < 0 || x >= Board::Width || y < 0 || y >= Board::Height;
  };
  const auto where = [](std::int32_t x, std::int32_t y) {
    return " (X " + std::to_string(x) + ", Y " + std::to_string(y) + ")";
  };
  if (off(data.PlayerX, data.PlayerY))
    return "the player's car lies off the grid" + where(data.PlayerX, data.PlayerY);
  // Cars are numbered from 1 in the message, which matches their block numbers on the board, where
  // block 0 is the player's car.
  for (std::size_t i = 0; i < data.Cars.size(); ++i)
    if (const Car& car = data.Cars[i]; off(car.X, car.Y))
      return "car " + std::to_string(i + 1) + " lies off the grid" + where(car.X, car.Y);
  return std::nullopt;
}

}  // namespace

std::string CataloguePath(std::int32_t level) {
  return std::string(kCatalogueFolder) + "/" + std::to_string(level);
}

Board BuildBoard(const LevelData& data) {
  std::vector<Block> blocks;
  blocks.reserve(data.Cars.size() + 1);
  // The player's car must go in first, as block 0 is taken to be it. Block takes the row before
  // the column, so Y is passed ahead of X.
  blocks.emplace_back(BlockOrientation::Horizontal, data.PlayerY, data.PlayerX, 2);
  for (const Car& car : data.Cars)
    blocks.emplace_back(car.Vertical ? BlockOrientation::Vertical : BlockOrientation::Horizontal,
                        car.Y, car.X, car.Length);
  Board board(std::move(blocks));
  board.ID = 0;
  return board;
}

// The steps run from text to record to board, each relying on the one before. XML errors are
// rethrown as LevelError, so callers can catch a single type for a bad level.
ParsedLevel ParseLevel(std::string_view text) {
  LevelData data;
  try {
    data = XML::Deserialize<LevelData>(text);
  } catch (const XmlError& e) {
    throw LevelError(e.what());
  }
  if (auto fault = FindCoordinateFault(data)) throw LevelError(*fault);
  // Said in the file's own words: the board's check would only name block 0.
  if (data.PlayerY != kExitRow)
    throw LevelError("the player's car must be in row " + std::to_string(kExitRow) +
                     ", the exit row (PlayerY=\"" + std::to_string(data.PlayerY) + "\")");
  Board board = BuildBoard(data);
  if (auto fault = FindLevelFault(board)) throw LevelError(*fault);
  // BuildBoard copied what it needed into its own blocks, so the record can be moved out without
  // affecting the board.
  return {std::move(data), std::move(board)};
}

// The form of ParseLevel for callers that carry on without the level: a LevelError becomes a log
// line and an empty result.
std::optional<ParsedLevel> ReadLevelFile(Log& log, std::string_view path,
                                         const std::optional<std::string>& text) {
  const std::string prefix = "Cannot load level file \"" + std::string(path) + "\": ";
  // Only an absent text counts as a missing file; an empty one still goes to ParseLevel and is
  // judged as a level.
  if (!text) {
    log.Error(prefix + "there is no such file");
    return std::nullopt;
  }
  try {
    return ParseLevel(*text);
  } catch (const LevelError& e) {
    log.Error(prefix + e.what());
    return std::nullopt;
  }
}

std::optional<ParsedLevel> ReadCatalogueLevel(Resources& resources, Log& log, std::int32_t level) {
  // Logged before the read, so an error line from ReadLevelFile follows the number of the level it
  // concerns.
  log.Info("Load Level " + std::to_string(level));
  const std::string path = CataloguePath(level);
  return ReadLevelFile(log, path, resources.LoadText(path));
}

}  // namespace torva
