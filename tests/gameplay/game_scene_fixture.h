// The game scene on the headless engine, with level files of the test's own choosing, and the
// pointer moves a player makes on it.
#pragma once

#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/board_notation.h"
#include "engine/button.h"
#include "engine/headless/headless_game.h"
#include "engine/sprite_renderer.h"
#include "gameplay/block_movement.h"
#include "gameplay/car_drive_out.h"
#include "gameplay/game_controller.h"
#include "levels/game_manager.h"
#include "scenes/game_level_scene.h"
#include "tests/support/temp_folder.h"

namespace torva::testing {

using ScratchFolder = TempFolder;

// A level file from the notation "H 2 0 2, V 0 2 3, ..." (orientation, row, column, length;
// the player's car first).
inline std::string LevelXml(std::string_view notation, int perfect_moves = 0) {
  const Board b = ParseBoardNotation(notation);
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<LevelData PerfectMoves=\"" +
                    std::to_string(perfect_moves) + "\" PlayerX=\"" +
                    std::to_string(b.BlockAt(0).Column) + "\" PlayerY=\"" +
                    std::to_string(b.BlockAt(0).Row) + "\">\n";
  for (std::size_t i = 1; i < b.BlockCount(); ++i) {
    const Block& c = b.BlockAt(i);
    xml += "  <Car Flipped=\"false\" Length=\"" + std::to_string(c.Length) + "\" Vertical=\"" +
           (c.IsHorizontal() ? "false" : "true") + "\" X=\"" + std::to_string(c.Column) +
           "\" Y=\"" + std::to_string(c.Row) + "\" />\n";
  }
  return xml + "</LevelData>\n";
}

class GameSceneTest : public ::testing::Test {
 protected:
  static constexpr float kCell = GameLevelLayout::kBoxSize / 100;

  GameSceneTest() {
    // The game's sounds, so effects last as long as their clips.
    for (const char* clip : {"Car_Click", "Click_1", "Orvalen - Borealis"})
      std::filesystem::copy_file(
          std::filesystem::path(TORVA_RESOURCES_DIR) / "Sounds" / (std::string(clip) + ".wav"),
          std::filesystem::path(EnsureSounds()) / (std::string(clip) + ".wav"));
  }
  ~GameSceneTest() override { GameManager::ResetSelection(); }

  void WriteLevel(int index, std::string_view notation, int perfect_moves = 0) {
    folder.Write("LevelsQOR_Sorted/" + std::to_string(index) + ".xml",
                 LevelXml(notation, perfect_moves));
  }
  void WriteDaily(const std::string& name, std::string_view notation) {
    folder.Write("Daily Levels/" + name + ".xml", LevelXml(notation));
  }
  void CopyShippedLevel(int from, int to) {
    std::filesystem::create_directories(folder.path() / "LevelsQOR_Sorted");
    std::filesystem::copy_file(std::filesystem::path(TORVA_RESOURCES_DIR) / "LevelsQOR_Sorted" /
                                   (std::to_string(from) + ".xml"),
                               folder.path() / "LevelsQOR_Sorted" / (std::to_string(to) + ".xml"));
  }

  // A new run of the game on the scratch resources (or the shipped ones), with empty "Menu" and
  // "RateUs" scenes, and "GameLevel" loaded for the given selection.
  void Play(Difficulty difficulty, int level, bool daily = false, bool shipped = false) {
    GameManager::CurrentDifficulty = difficulty;
    GameManager::CurrentLevel = level;
    GameManager::IsDailyLevel = daily;
    HeadlessGame::Options options;
    options.resources_root = shipped ? std::filesystem::path(TORVA_RESOURCES_DIR) : folder.path();
    options.fail_on_error_log = fail_on_error_log;
    options.external_store = shared_store;
    game = std::make_unique<HeadlessGame>(options);
    game->platform().SetSystemLanguage(language);
    if (now) game->platform().SetNow(*now);
    RegisterGameLevelScene(game->engine().scenes());
    game->RegisterScene("Menu", [](Engine&) {});
    game->RegisterScene("RateUs", [](Engine&) {});
    game->Boot("GameLevel");
    game->RunFrames(2);  // Start builds the board; one more frame settles the labels
  }

  GameController& controller() const {
    GameController* c = GameController::GameControllerObj();
    if (c == nullptr) throw std::runtime_error("no GameController in the scene");
    return *c;
  }
  std::string scene() const { return game->engine().scenes().current_scene(); }
  GameObject& BlockObject(std::size_t i) const { return *controller().gameObjs().at(i).get(); }
  BlockMovement& Movement(std::size_t i) const {
    return *BlockObject(i).GetComponent<BlockMovement>();
  }
  const Block& BoardBlock(std::size_t i) const { return controller().GameBoard().BlockAt(i); }
  std::string Notation() const { return ToBoardNotation(controller().GameBoard()); }

  // The screen point of a world point on the board.
  Vector2 Screen(float x, float y) const { return game->ScreenPointOfWorld({x, y, 0}); }
  // The middle of block i's first cell, where a finger would press it.
  Vector2 Grip(std::size_t i) const {
    const Vector3 p = controller().GetBlockPosition(BoardBlock(i));
    return Screen(p.x + kCell / 2, p.y - kCell / 2);
  }
  // A screen point moved by `cells` along block i's axis (right or down for positive cells).
  Vector2 Along(std::size_t i, Vector2 from, float cells) const {
    const float px = kCell * 192 * cells;  // 192 screen pixels per world unit
    return BoardBlock(i).IsHorizontal() ? Vector2{from.x + px, from.y}
                                        : Vector2{from.x, from.y - px};
  }

  // Drags block i by `cells` as a careful player does: a steady pull, a pause, the release, and
  // the wait for the glide.
  void Slide(std::size_t i, float cells) {
    const Vector2 from = Grip(i);
    game->Press(from);
    game->DragTo(Along(i, from, cells), 10);
    // Long enough still that the flick adds under a third of a cell.
    game->RunFrames(static_cast<int>(std::ceil(std::abs(cells) * 20)) + 6);
    game->Release();
    WaitGlide();
  }
  // A quick throw: `cells` of pointer travel in a few frames, released at once.
  void Throw(std::size_t i, float cells, int frames = 3) {
    const Vector2 from = Grip(i);
    game->Flick(from, Along(i, from, cells), frames);
    WaitGlide();
  }
  // The glide; when its landing completed the level, the car's drive out too, after which the
  // panel shows.
  void WaitGlide() {
    game->RunSeconds(BlockMovement::kGlideSeconds + 0.05f);
    if (const GameController* c = GameController::GameControllerObj();
        c != nullptr && c->LevelCompleted())
      game->RunSeconds(CarDriveOut::kSeconds);
  }

  // The block that hint mode lets the player move; none when no block is the hinted one.
  std::optional<std::size_t> HintedBlock() const {
    for (std::size_t i = 0; i < controller().gameObjs().size(); ++i)
      if (Movement(i).isthiscurrHintObj()) return i;
    return std::nullopt;
  }
  // Whether a press on some block starts a drag: what a board that refuses every block never
  // gives. Each press is let go where it went down, so nothing moves.
  bool SomeBlockTakesAPress() {
    for (std::size_t i = 0; i < controller().gameObjs().size(); ++i) {
      game->Press(Grip(i));
      const bool taken = Movement(i).IsPressed();
      game->Release();
      WaitGlide();
      if (taken) return true;
    }
    return false;
  }
  // Presses the hint button, then drags the hinted block onto the ghost, step by step, as a
  // player who follows the hint does, until the level completes. Fails at a step that shows no
  // ghost, has no hinted block, or does not take the block onto the ghost; `steps` counts them.
  void FollowHintToTheExit(int max_steps, int* steps = nullptr) {
    if (!controller().HintMode()) game->PressButton("ButtonHint");
    int step = 0;
    for (; !controller().LevelCompleted(); ++step) {
      ASSERT_LT(step, max_steps) << "the hint does not reach the exit: " << Notation();
      ASSERT_TRUE(controller().HintMode())
          << "hint mode ended short of the exit at step " << step << ": " << Notation();
      ASSERT_TRUE(controller().HintTarget()) << "no ghost at step " << step << ": " << Notation();
      const std::optional<std::size_t> hinted = HintedBlock();
      ASSERT_TRUE(hinted) << "no hinted block at step " << step << ": " << Notation();
      const Block target = *controller().HintTarget();
      ASSERT_TRUE(Vector3::ApproximatelyEqual(controller().hintObj()->transform().position(),
                                              controller().GetBlockPosition(target)))
          << "the ghost is drawn where the hinted block must go, at step " << step;
      const Block& now = BoardBlock(*hinted);
      ASSERT_TRUE(now.IsHorizontal() ? now.Row == target.Row : now.Column == target.Column)
          << "the ghost is off the hinted block's lane at step " << step << ": " << Notation();
      const float cells = static_cast<float>(now.IsHorizontal() ? target.Column - now.Column
                                                                : target.Row - now.Row);
      Slide(*hinted, cells);
      ASSERT_EQ(BoardBlock(*hinted), target)
          << "the hinted block did not take the drag at step " << step << ": " << Notation();
    }
    if (steps != nullptr) *steps = step;
  }

  ScratchFolder folder;
  std::unique_ptr<HeadlessGame> game;
  bool fail_on_error_log = true;
  std::string language = "English";
  std::optional<LocalDateTime> now;  // none: the headless clock's own day
  // Storage that outlives one Play, as the next run of the game finds it; none: a fresh store.
  std::shared_ptr<KeyValueStore> shared_store;

 private:
  std::string EnsureSounds() {
    std::filesystem::create_directories(folder.path() / "Sounds");
    return (folder.path() / "Sounds").string();
  }
};

}  // namespace torva::testing
