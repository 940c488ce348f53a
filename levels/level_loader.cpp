// LoadLevel: the level file of the current selection, as a board, from the running engine.
#include "levels/level_loader.h"

#include <vector>

#include "engine/engine.h"
#include "levels/game_manager.h"

namespace torva {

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
    ParsedLevel parsed = ParseLevel(*text);
    for (LevelLoader* loader : engine.FindComponents<LevelLoader>(true))
      loader->CurData = parsed.data;
    return std::move(parsed.board);
  } catch (const LevelError& e) {
    engine.log().Error("Cannot load level file \"" + path + "\": " + e.what());
    return std::nullopt;
  }
}

}  // namespace torva
