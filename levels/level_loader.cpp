// Reading level files into boards.
#include "levels/level_loader.h"

#include <vector>

#include "core/board_check.h"
#include "engine/engine.h"
#include "levels/game_manager.h"
#include "util/xml.h"

namespace torva {
namespace {

// Coordinates far off the grid are refused before the geometric check, which adds lengths to
// them and so needs them small.
std::optional<std::string> FindCoordinateFault(const LevelData& data) {
  const auto off = [](std::int32_t x, std::int32_t y) {
    return x < 0 || x >= Board::Width || y < 0 || y >= Board::Height;
  };
  const auto where = [](std::int32_t x, std::int32_t y) {
    return " (X " + std::to_string(x) + ", Y " + std::to_string(y) + ")";
  };
  if (off(data.PlayerX, data.PlayerY))
    return "the player's car lies off the grid" + where(data.PlayerX, data.PlayerY);
  for (std::size_t i = 0; i < data.Cars.size(); ++i)
    if (const Car& car = data.Cars[i]; off(car.X, car.Y))
      return "car " + std::to_string(i + 1) + " lies off the grid" + where(car.X, car.Y);
  return std::nullopt;
}

}  // namespace

std::string LevelLoader::CataloguePath(std::int32_t level) {
  return std::string(kCatalogueFolder) + "/" + std::to_string(level);
}

Board LevelLoader::BuildBoard(const LevelData& data) {
  std::vector<Block> blocks;
  blocks.reserve(data.Cars.size() + 1);
  blocks.emplace_back(BlockOrientation::Horizontal, data.PlayerY, data.PlayerX, 2);
  for (const Car& car : data.Cars)
    blocks.emplace_back(car.Vertical ? BlockOrientation::Vertical : BlockOrientation::Horizontal,
                        car.Y, car.X, car.Length);
  Board board(std::move(blocks));
  board.ID = 0;
  return board;
}

LevelLoader::Parsed LevelLoader::ParseLevel(std::string_view text) {
  LevelData data;
  try {
    data = XML::Deserialize<LevelData>(text);
  } catch (const XmlError& e) {
    throw LevelError(e.what());
  }
  if (auto fault = FindCoordinateFault(data)) throw LevelError(*fault);
  Board board = BuildBoard(data);
  if (auto fault = FindLevelFault(board)) throw LevelError(*fault);
  return {std::move(data), std::move(board)};
}

std::optional<Board> LevelLoader::LoadLevel(std::int32_t level) {
  Engine& engine = Engine::Current();
  engine.log().Info("Load Level " + std::to_string(level));

  std::string path;
  std::optional<std::string> text;
  if (GameManager::IsDailyLevel) {
    std::vector<TextAsset> daily = engine.resources().LoadTexts(kDailyFolder);
    if (level < 0 || static_cast<std::size_t>(level) >= daily.size()) {
      engine.log().Error("Cannot load daily level " + std::to_string(level) + ": \"" +
                         std::string(kDailyFolder) + "\" holds " + std::to_string(daily.size()) +
                         " level files");
      return std::nullopt;
    }
    TextAsset& asset = daily[static_cast<std::size_t>(level)];
    path = std::string(kDailyFolder) + asset.name;
    text = std::move(asset.text);
  } else {
    path = CataloguePath(level);
    text = engine.resources().LoadText(path);
  }
  if (!text) {
    engine.log().Error("Cannot load level file \"" + path + "\": there is no such file");
    return std::nullopt;
  }

  try {
    Parsed parsed = ParseLevel(*text);
    for (LevelLoader* loader : engine.FindComponents<LevelLoader>(true))
      loader->CurData = parsed.data;
    return std::move(parsed.board);
  } catch (const LevelError& e) {
    engine.log().Error("Cannot load level file \"" + path + "\": " + e.what());
    return std::nullopt;
  }
}

}  // namespace torva
