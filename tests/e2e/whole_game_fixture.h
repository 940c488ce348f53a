// The whole game on the headless engine from "Startup": the shipped resources, the recording
// platform, storage that outlives a run (in memory or an SQLite file), and the presses, drags
// and keys a player uses to get through the menus and levels.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/solver.h"
#include "engine/canvas.h"
#include "engine/game_object.h"
#include "engine/headless/headless_game.h"
#include "engine/headless/memory_key_value_store.h"
#include "engine/rect_transform.h"
#include "engine/text.h"
#include "engine/transform.h"
#include "gameplay/game_controller.h"
#include "levels/game_manager.h"
#include "persistence/sqlite_key_value_store.h"
#include "scenes/game_scenes.h"
#include "scenes/startup_scene.h"
#include "tests/gameplay/game_scene_fixture.h"
#include "tests/support/temp_folder.h"

namespace torva::testing {

class WholeGameTest : public GameSceneTest {
 protected:
  // The storage a run of the game uses and the next run finds again.
  enum class Storage { Memory, Sqlite };

  ~WholeGameTest() override { game.reset(); }

  // A fresh install: new, empty storage of the kind asked for. Call before the first Start.
  void Install(Storage storage = Storage::Memory) {
    if (storage == Storage::Sqlite)
      store = std::make_shared<SqliteKeyValueStore>(data.path() / "progress.db");
    else
      store = std::make_shared<MemoryKeyValueStore>();
  }

  // Starts the game as a player does: the engine opens "Startup", which goes on to "Menu" in
  // its first frame; then the menu's opening slides run out.
  void Start() {
    if (store == nullptr) Install();
    HeadlessGame::Options options;
    options.resources_root = TORVA_RESOURCES_DIR;
    options.external_store = store;
    game = std::make_unique<HeadlessGame>(options);
    game->platform().SetSystemLanguage(language);
    game->platform().SetNow(now);
    RegisterGameScenes(game->engine().scenes());
    game->Boot(StartupLayout::kSceneName);
    game->RunFrames(1);
    ASSERT_EQ(scene(), "Menu") << "the start-up scene goes on to the menu in its first frame";
    game->RunFrames(2);
  }

  // The player leaves the game (it hears that it quits) or it is killed, and a new process
  // starts on the same storage: the catalogue's selection is the static data of one run.
  void Restart(bool quit = true) {
    if (quit) game->engine().Quit();
    game.reset();
    GameManager::ResetSelection();
    if (auto* sqlite = dynamic_cast<SqliteKeyValueStore*>(store.get())) {
      // A new process opens the database file anew.
      const auto file = sqlite->file();
      store.reset();
      store = std::make_shared<SqliteKeyValueStore>(file);
    }
    Start();
  }

  // A button press (or a tap) that changes the scene, and the frames in which the new scene
  // starts.
  void PressAndLoad(std::string_view button, std::string_view next_scene) {
    Load([&] { game->PressButton(button); }, next_scene);
  }
  void TapAndLoad(Vector2 screen, std::string_view next_scene) {
    Load([&] { game->Tap(screen); }, next_scene);
  }
  template <class Action>
  void Load(Action action, std::string_view next_scene) {
    const int loads = game->engine().scenes().load_count();
    action();
    game->RunUntil([&] { return game->engine().scenes().load_count() != loads; }, 120,
                   "a scene load");
    game->RunFrames(2);
    ASSERT_EQ(scene(), next_scene);
  }
  // Taps the middle of a widget that is no button (a star of the rating row).
  void TapWidget(std::string_view name) {
    GameObject* o = game->engine().Find(name);
    const RectTransform* rt = o != nullptr ? o->GetComponent<RectTransform>() : nullptr;
    if (rt == nullptr || rt->canvas() == nullptr)
      throw std::runtime_error("no active widget named " + std::string(name));
    game->Tap(rt->canvas()->CanvasToScreen(rt->canvas_rect().Center()));
  }
  // Presses the game scene's next-level sprite button and waits for the scene it loads.
  void PressNextLevel(std::string_view next_scene = "GameLevel") {
    ASSERT_EQ(scene(), "GameLevel");
    const int loads = game->engine().scenes().load_count();
    game->TapObject("NextLevelButton");
    game->RunUntil([&] { return game->engine().scenes().load_count() != loads; }, 10,
                   "the next level's scene");
    game->RunFrames(2);
    ASSERT_EQ(scene(), next_scene) << "after the press on the next-level button";
  }
  // Steps on with the next-level button to the level of that global index.
  void StepTo(int level) {
    while (GameManager::CurrentLevel < level) ASSERT_NO_FATAL_FAILURE(PressNextLevel());
    ASSERT_EQ(GameManager::CurrentLevel, level);
  }
  // Waits for the menu's panels to finish sliding.
  void WaitSlides() { game->RunSeconds(1); }

  // The text of the label object of that name (the first active one).
  std::string TextOf(std::string_view object) const {
    GameObject* o = game->engine().Find(object);
    if (o == nullptr) throw std::runtime_error("no active object named " + std::string(object));
    const Text* t = o->GetComponent<Text>();
    if (t == nullptr) throw std::runtime_error(std::string(object) + " has no text");
    return t->text();
  }
  bool Shown(std::string_view object) const { return game->engine().Find(object) != nullptr; }
  // The completion count on the difficulty button of that name, such as "0/280".
  std::string CountOn(const std::string& difficulty_name) const {
    GameObject* button = game->engine().Find("Button" + difficulty_name);
    if (button == nullptr) throw std::runtime_error("no button for " + difficulty_name);
    Transform* label = button->transform().Find("Image/Text");
    if (label == nullptr) throw std::runtime_error("no count on " + difficulty_name);
    return label->game_object().GetComponent<Text>()->text();
  }

  // Plays the level on the screen to its end by dragging the blocks along the solver's
  // solution, as a player who knows the way does; the last slide throws the car out.
  void PlayToTheEnd() {
    ASSERT_EQ(scene(), "GameLevel");
    Solver solver;
    const BoardSolution s = solver.Solve(controller().GameBoard().Clone());
    ASSERT_TRUE(s.Moves.has_value()) << "the level has a solution";
    const std::vector<Board>& boards = *s.Moves;
    for (std::size_t k = 1; k < boards.size(); ++k) {
      for (std::size_t i = 0; i < boards[k].BlockCount(); ++i) {
        const Block& to = boards[k].BlockAt(i);
        const Block& now = BoardBlock(i);
        if (to == now) continue;
        const float cells =
            static_cast<float>(now.IsHorizontal() ? to.Column - now.Column : to.Row - now.Row);
        if (k + 1 == boards.size())
          Throw(i, 2);
        else
          Slide(i, cells);
        ASSERT_EQ(BoardBlock(i), to) << "slide " << k << " of block " << i << ": " << Notation();
      }
    }
    ASSERT_TRUE(controller().LevelCompleted());
  }

  std::string HudLevelLabel() const { return TextOf("TextLevel"); }

  TempFolder data;
  std::shared_ptr<KeyValueStore> store;
  LocalDateTime now{2024, 3, 5, 18, 36, 59};
};

}  // namespace torva::testing
