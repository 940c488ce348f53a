// LoadLevel: the level file of the current selection, as a board, from the running engine; and
// the developer tools run on that engine's resources and log.
#include "levels/level_loader.h"

#include <chrono>
#include <vector>

#include "core/share_code.h"
#include "core/solver.h"
#include "engine/engine.h"
#include "levels/game_manager.h"
#include "levels/level_set_tools.h"

namespace torva {
namespace {

std::optional<ParsedLevel> ReadDailyLevel(Resources& resources, Log& log, std::int32_t level) {
  log.Info("Load Level " + std::to_string(level));
  std::vector<TextAsset> daily = resources.LoadTexts(kDailyFolder);
  if (level < 0 || static_cast<std::size_t>(level) >= daily.size()) {
    log.Error("Cannot load daily level " + std::to_string(level) + ": \"" +
              std::string(kDailyFolder) + "\" holds " + std::to_string(daily.size()) +
              " level files");
    return std::nullopt;
  }
  const TextAsset& asset = daily[static_cast<std::size_t>(level)];
  return ReadLevelFile(log, std::string(kDailyFolder) + asset.name, asset.text);
}

}  // namespace

// A shared board has no file: its par is left to the rules, which search it at the start.
std::optional<ParsedLevel> ReadSharedBoard(Log& log, const std::string& code) {
  log.Info("Load shared board " + code);
  try {
    return ParsedLevel{LevelData{}, BoardFromShareCode(code)};
  } catch (const ShareCodeError& e) {
    log.Error("Cannot load shared board \"" + code + "\": " + e.what());
    return std::nullopt;
  }
}

std::optional<Board> LevelLoader::LoadLevel(std::int32_t level) {
  Engine& engine = Engine::Current();
  std::optional<ParsedLevel> parsed =
      GameManager::IsSharedBoard() ? ReadSharedBoard(engine.log(), GameManager::SharedCode)
      : GameManager::IsDailyLevel  ? ReadDailyLevel(engine.resources(), engine.log(), level)
                                   : ReadCatalogueLevel(engine.resources(), engine.log(), level);
  if (!parsed) return std::nullopt;
  for (LevelLoader* loader : engine.FindComponents<LevelLoader>(true))
    loader->CurData = parsed->data;
  return std::move(parsed->board);
}

void LevelLoader::SortLevels(const std::filesystem::path& resourcesOut, std::int32_t count) {
  SortSourceLevels(engine().resources(), engine().log(), resourcesOut, count);
}

Routine LevelLoader::TestLevelsAI(std::int32_t count) {
  LastTest = {};
  const auto start = std::chrono::steady_clock::now();
  Solver solver;
  for (std::int32_t i = 0; i < count; ++i) {
    TestCatalogueLevel(engine().resources(), engine().log(), solver, i, LastTest);
    co_await NextFrame{};
  }
  FinishLevelTest(engine().log(), start, LastTest);
}

}  // namespace torva
