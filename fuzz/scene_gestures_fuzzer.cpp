// Random presses, drags, keys and button taps on the running game, from "Startup" on: after
// every step the board in play is legal and the stored progress is consistent.
//
// The input is a sequence of actions, each an opcode byte and its operands (missing bytes read
// as 0). The first bytes pick the stored progress the game starts on and the clock's date.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/board.h"
#include "core/board_check.h"
#include "core/board_notation.h"
#include "engine/box_hit_area_2d.h"
#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/game_object.h"
#include "engine/headless/headless_game.h"
#include "engine/headless/memory_key_value_store.h"
#include "engine/input.h"
#include "engine/key.h"
#include "engine/rect_transform.h"
#include "engine/text.h"
#include "engine/toggle.h"
#include "engine/transform.h"
#include "fuzz/fuzz_check.h"
#include "gameplay/block_movement.h"
#include "gameplay/game_controller.h"
#include "levels/difficulty.h"
#include "levels/game_manager.h"
#include "persistence/progress.h"
#include "scenes/game_scenes.h"
#include "scenes/startup_scene.h"
#include "screens/level_item.h"
#include "util/xml.h"

using namespace torva;
using torva::fuzz::Fail;
using torva::fuzz::Require;

namespace {

constexpr const char* kGameKey = "Progress+Game+_game";
// A ceiling on the frames of one input, so a long input stays a quick run.
constexpr int kMaxFrames = 800;
// Frame lengths of a fast and of slower devices: the game must hold at each.
constexpr std::array<float, 4> kFrameSeconds = {1.0f / 60, 1.0f / 60, 1.0f / 30, 1.0f / 20};
// The game's languages, and one it does not have.
constexpr std::array<const char*, 4> kLanguages = {"English", "Russian", "Ukrainian", "French"};
// A common phone, a tall one, a tablet and a small phone, in pixels.
constexpr std::array<ScreenSize, 4> kScreens = {ScreenSize{1080, 1920}, ScreenSize{1440, 3200},
                                                ScreenSize{1536, 2048}, ScreenSize{720, 1280}};
constexpr std::array<Difficulty, 7> kDifficulties = {
    Difficulty::PRACTICE, Difficulty::EASY,    Difficulty::NORMAL, Difficulty::HARD,
    Difficulty::SUPER,    Difficulty::MONSTER, Difficulty::ALIEN};

std::filesystem::path ResourcesRoot() {
  if (const char* root = std::getenv("TORVA_RESOURCES_DIR")) return root;
  return std::filesystem::path(__FILE__).parent_path().parent_path() / "resources";
}

class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  std::uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

using Flags = std::array<std::vector<bool>, kDifficulties.size()>;

Flags FlagsOf(const Progress::Game& game) {
  Flags flags;
  for (std::size_t d = 0; d < kDifficulties.size(); ++d)
    flags[d] = *game.GetLevels(kDifficulties[d]);
  return flags;
}

// Every flag set in `before` is still set in `after`.
void RequireKept(const Flags& before, const Flags& after, const std::string& what) {
  for (std::size_t d = 0; d < kDifficulties.size(); ++d)
    for (std::size_t i = 0; i < before[d].size(); ++i)
      if (before[d][i])
        Require(i < after[d].size() && after[d][i], what + ": " + DifficultyName(kDifficulties[d]) +
                                                        " level " + std::to_string(i + 1) +
                                                        " was completed and is no longer");
}

void Merge(Flags& into, const Flags& more) {
  for (std::size_t d = 0; d < kDifficulties.size(); ++d) {
    if (into[d].size() < more[d].size()) into[d].resize(more[d].size(), false);
    for (std::size_t i = 0; i < more[d].size(); ++i)
      if (more[d][i]) into[d][i] = true;
  }
}

// A stored game record of a player who has been here before: some levels of each difficulty
// done, a running count and a last level played.
std::string VeteranRecord(Bytes& in) {
  Progress::Game game;
  const std::uint8_t shape = in.Next();
  for (std::size_t d = 0; d < kDifficulties.size(); ++d) {
    const std::int32_t count = GameManager::LevelsCount.at(kDifficulties[d]);
    std::vector<bool>& list = *game.GetLevels(kDifficulties[d]);
    list.assign(static_cast<std::size_t>(count), false);
    // The first levels in a row, then a scatter.
    const int done = (shape >> d) & 1 ? in.Next() % (count + 1) : 0;
    for (int i = 0; i < done; ++i) list[static_cast<std::size_t>(i)] = true;
  }
  for (int i = 0, n = in.Next() % 8; i < n; ++i) {
    const std::size_t d = in.Next() % kDifficulties.size();
    std::vector<bool>& list = *game.GetLevels(kDifficulties[d]);
    list[(in.Next() * 7u) % list.size()] = true;
  }
  game.EndedLevels = 1 + in.Next();
  game.IsRateUs = in.Next() & 1;
  game.LastLevelPlayed = static_cast<std::int32_t>(in.Next() * 7 % GameManager::kTotalLevels);
  return XML::Serialize(game);
}

class Run {
 public:
  explicit Run(Bytes& in) : in_(in) {
    store_ = std::make_shared<MemoryKeyValueStore>();
    const std::uint8_t setup = in_.Next();
    if (setup & 1) store_->SetString(kGameKey, VeteranRecord(in_));
    frame_seconds_ = kFrameSeconds[(setup >> 1) & 3];
    touch_screen_ = (setup & 0x20) == 0;
    language_ = kLanguages[setup >> 6];
    const int month = 1 + in_.Next() % 12;
    const int day = 1 + in_.Next() % 28;
    // The hour's byte also picks the screen: its high bits are left over.
    const std::uint8_t hour = in_.Next();
    screen_ = kScreens[hour / 64];
    now_ = LocalDateTime{2024 + ((setup >> 3) & 3) % 3, month, day, hour % 24, in_.Next() % 60, 0};
    Start();
  }

  ~Run() {
    game_.reset();
    GameManager::ResetSelection();
  }

  void Play() {
    while (!in_.empty() && frames_ < kMaxFrames) {
      Act(in_.Next());
      if (game_->engine().quit_requested()) NewProcess(/*quit=*/false);
      Check();
    }
  }

 private:
  Engine& engine() { return game_->engine(); }

  void Start() {
    HeadlessGame::Options options;
    options.resources_root = ResourcesRoot();
    options.external_store = store_;
    options.frame_seconds = frame_seconds_;
    options.touch_screen = touch_screen_;
    game_ = std::make_unique<HeadlessGame>(options);
    game_->platform().SetNow(now_);
    game_->platform().SetSystemLanguage(language_);
    game_->platform().SetScreenSize(screen_);
    RegisterGameScenes(engine().scenes());
    held_ = false;
    Guard("booting the game", [&] {
      game_->Boot(StartupLayout::kSceneName);
      Frames(3);
    });
    // What the store held is what the game reads: nothing completed before is lost.
    RequireKept(completed_, FlagsOf(Progress::game()), "after a start");
    Check();
  }

  // The process ends (having heard that it quits, or killed) and a new one starts on the store.
  void NewProcess(bool quit) {
    if (quit && !engine().quit_requested()) engine().Quit();
    game_.reset();
    GameManager::ResetSelection();
    Start();
  }

  template <class F>
  void Guard(std::string_view what, F&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      Fail(std::string(what) + " threw: " + e.what());
    }
  }

  void Frames(int n) {
    for (int i = 0; i < n && frames_ < kMaxFrames && !engine().quit_requested(); ++i) {
      game_->RunFrames(1);
      ++frames_;
    }
  }

  Vector2 Point() {
    const ScreenSize size = game_->platform().screen_size();
    // A little past every edge, where a finger can also land.
    const float x = (static_cast<float>(in_.Next()) - 8) / 239 * static_cast<float>(size.width);
    const float y = (static_cast<float>(in_.Next()) - 8) / 239 * static_cast<float>(size.height);
    return {x, y};
  }

  void Press(Vector2 at) {
    if (held_) Release();
    game_->Press(at);
    held_ = true;
    ++frames_;
  }
  void MoveTo(Vector2 to, int frames) {
    if (held_) {
      game_->DragTo(to, frames);
      frames_ += frames;
    } else {
      game_->MovePointer(to);
      ++frames_;
    }
  }
  void Release() {
    if (!held_) return;
    game_->Release();
    held_ = false;
    ++frames_;
  }
  void Tap(Vector2 at) {
    Press(at);
    if (!engine().quit_requested()) Release();
  }

  // What takes a tap in front, by name and centre: the active buttons and toggles, then the hit
  // areas.
  struct Target {
    std::string name;
    Vector2 centre;
  };
  std::vector<Target> Targets() {
    std::vector<Target> out;
    auto widget = [&](const Component* c) {
      const auto* rt = c->GetComponent<RectTransform>();
      if (rt != nullptr && rt->canvas() != nullptr)
        out.push_back(
            {c->game_object().name(), rt->canvas()->CanvasToScreen(rt->canvas_rect().Center())});
    };
    for (const Button* b : engine().FindComponents<Button>()) widget(b);
    for (const Toggle* t : engine().FindComponents<Toggle>()) widget(t);  // the rating stars
    if (engine().main_camera() != nullptr)
      for (BoxHitArea2D* area : engine().FindComponents<BoxHitArea2D>()) {
        const Vector2 c = area->bounds().Center();
        out.push_back({area->game_object().name(), game_->ScreenPointOfWorld({c.x, c.y, 0})});
      }
    return out;
  }

  // A drag of one block of the board along its axis, by whole and half cells.
  void DragBlock() {
    const std::uint8_t which = in_.Next();
    const std::uint8_t travel = in_.Next();
    const std::uint8_t timing = in_.Next();
    GameController* controller = GameController::GameControllerObj();
    if (controller == nullptr || !controller->GameBoard().Blocks ||
        controller->GameBoard().BlockCount() == 0)
      return;
    const Board& board = controller->GameBoard();
    std::size_t index = which % board.BlockCount();
    float cells = (static_cast<float>(travel % 25) - 12) / 2;
    // With the top bit, a player who follows the hint: the hinted block onto the ghost. That
    // takes the run on through levels, as a player gets there.
    if (which >= 128 && controller->HintTarget())
      for (std::size_t i = 0; i < controller->gameObjs().size(); ++i) {
        const GameObject* object = controller->gameObjs()[i].get();
        const auto* m = object != nullptr ? object->GetComponent<BlockMovement>() : nullptr;
        if (m == nullptr || !m->isthiscurrHintObj() || i >= board.BlockCount()) continue;
        const Block& now = board.BlockAt(i);
        const Block& target = *controller->HintTarget();
        index = i;
        cells = static_cast<float>(now.IsHorizontal() ? target.Column - now.Column
                                                      : target.Row - now.Row);
        break;
      }
    const Block block = board.BlockAt(index);
    const float cell = controller->BoxSize() / 100;
    const Vector3 corner = controller->GetBlockPosition(block);
    const Vector2 from = game_->ScreenPointOfWorld({corner.x + cell / 2, corner.y - cell / 2, 0});
    const Vector2 to = game_->ScreenPointOfWorld(
        block.IsHorizontal() ? Vector3{corner.x + cell / 2 + cells * cell, corner.y - cell / 2, 0}
                             : Vector3{corner.x + cell / 2, corner.y - cell / 2 - cells * cell, 0});
    Press(from);
    if (engine().quit_requested()) return;
    MoveTo(to, 1 + timing % 12);
    Frames((timing >> 4) % 8);
    if (engine().quit_requested()) return;
    Release();
  }

  void Act(std::uint8_t op) {
    if (trace_) {
      const GameController* c = GameController::GameControllerObj();
      std::fprintf(stderr, "frame %d, scene %s, level %d%s: action %d\n", frames_,
                   engine().scenes().current_scene().c_str(), GameManager::CurrentLevel,
                   c != nullptr && c->LevelCompleted() ? " (completed)" : "", op % 16);
    }
    Guard("an action", [&] {
      switch (op % 16) {
        case 0:
        case 1:
          Tap(Point());
          break;
        case 2:
          Press(Point());
          break;
        case 3: {
          const Vector2 to = Point();
          MoveTo(to, 1 + in_.Next() % 8);
          break;
        }
        case 4:
          Release();
          break;
        case 5:
        case 6: {
          const std::vector<Target> targets = Targets();
          const std::uint8_t pick = in_.Next();
          if (targets.empty()) break;
          const Target& target = targets[pick % targets.size()];
          if (trace_) {
            for (std::size_t i = 0; i < targets.size(); ++i)
              std::fprintf(stderr, "  %s%zu %s\n", &target == &targets[i] ? "tap " : "    ", i,
                           targets[i].name.c_str());
          }
          Tap(target.centre);
          break;
        }
        case 7:
        case 8:
          DragBlock();
          break;
        case 9: {
          const std::uint8_t k = in_.Next();
          game_->PressKey(k < 160 ? Key::Back : static_cast<Key>(k % kKeyCount));
          ++frames_;
          break;
        }
        case 10:
          Frames(1 + in_.Next() % 16);
          break;
        case 11:
          // A wait of up to eight seconds of game time.
          Frames(static_cast<int>(in_.Next() / 32.0f / frame_seconds_));
          break;
        case 12: {
          const bool paused = in_.Next() & 1;
          engine().SetApplicationPaused(paused);
          Frames(1);
          break;
        }
        case 13: {
          // The player changes the clock, or a day passes.
          const std::uint8_t days = in_.Next();
          now_ = now_.AddDays(days < 128 ? days % 3 : -(days % 40));
          game_->platform().SetNow(now_);
          Frames(1);
          break;
        }
        case 14:
          NewProcess(/*quit=*/in_.Next() & 1);
          break;
        case 15: {
          const Vector2 at = Point();
          const std::uint8_t how = in_.Next();
          if (how & 1) {
            // Two taps in one place, quickly: a double press on a button.
            Tap(at);
            Tap(at);
          } else if (held_) {
            // A second finger lands while the first one holds and moves the one pointer there;
            // then it lifts, and the pointer is back with the first.
            const Vector2 from = engine().input().pointer_position();
            for (int i = 1, n = 1 + how % 8; i <= n; ++i) {
              engine().input().SetPointer(
                  Vector2::Lerp(from, at, static_cast<float>(i) / static_cast<float>(n)), true);
              engine().input().SetTouchCount(2);
              Frames(1);
            }
            MoveTo(from, 1);
          } else {
            Press(at);
          }
          break;
        }
      }
    });
  }

  static bool AtRest(const GameController& controller) {
    for (const auto& object : controller.gameObjs()) {
      const auto* m = object.get() != nullptr ? object->GetComponent<BlockMovement>() : nullptr;
      if (m != nullptr && (m->IsPressed() || m->IsGliding() || m->IsBumping())) return false;
    }
    return true;
  }

  void CheckBoard() {
    GameController* controller = GameController::GameControllerObj();
    if (controller == nullptr) return;
    const Board& board = controller->GameBoard();
    if (!board.Blocks || board.BlockCount() == 0) return;  // the level is not built yet
    const std::string notation = ToBoardNotation(board);
    // The car may stand on the exit while it glides out, before the level counts as done.
    if (const auto fault = FindPlacementFault(board, ExitRule::Allowed))
      Fail("the board in play is not legal (" + *fault + "): " + notation);
    const Block& car = board.BlockAt(0);
    Require(car.IsHorizontal() && car.Length == 2 && car.Row == kExitRow,
            "the player's car is no longer a horizontal car of two in the exit row: " + notation);
    if (car.Column < 5)
      if (const auto fault = FindLevelFault(board))
        Fail("the board in play breaks a level rule (" + *fault + "): " + notation);
    // At rest, every block object shows the board's block.
    const auto& objects = controller->gameObjs();
    Require(objects.size() == board.BlockCount(),
            "the scene has " + std::to_string(objects.size()) + " block objects for " +
                std::to_string(board.BlockCount()) + " blocks: " + notation);
    for (std::size_t i = 0; i < objects.size(); ++i) {
      GameObject* object = objects[i].get();
      Require(object != nullptr, "block object " + std::to_string(i) + " is gone: " + notation);
      const auto* movement = object->GetComponent<BlockMovement>();
      // A car refused in hint mode shakes on its cell for a moment: it is moving, not away.
      if (movement == nullptr || movement->IsPressed() || movement->IsGliding() ||
          movement->IsBumping())
        continue;
      // The player's car of a completed level drives off the board through the exit.
      if (i == 0 && controller->LevelCompleted()) {
        Require(object->transform().position().x >= controller->GetBlockPosition(car).x - 1e-4f,
                "the car of the completed level went back from the exit: " + notation);
        continue;
      }
      Require(movement->thisBlock() == board.BlockAt(i),
              "block " + std::to_string(i) + " keeps another cell than the board's: " + notation);
      Require(Vector3::ApproximatelyEqual(object->transform().position(),
                                          controller->GetBlockPosition(board.BlockAt(i))),
              "block " + std::to_string(i) + " is drawn away from its cell: " + notation);
    }
    // Once every block has landed, a car on the exit has finished the level.
    if (AtRest(*controller) && car.Column >= 5)
      Require(controller->LevelCompleted(),
              "the car stands on the exit and the level is not completed: " + notation);
  }

  void CheckRecord() {
    const Progress::Game& game = Progress::game();
    const Flags memory = FlagsOf(game);
    RequireKept(completed_, memory, "in play");
    for (std::size_t d = 0; d < kDifficulties.size(); ++d) {
      const auto count = static_cast<std::size_t>(GameManager::LevelsCount.at(kDifficulties[d]));
      Require(memory[d].size() == count,
              DifficultyName(kDifficulties[d]) + " has " + std::to_string(memory[d].size()) +
                  " completion flags for " + std::to_string(count) + " levels");
    }
    Require(game.LastLevelPlayed >= -1 && game.LastLevelPlayed < GameManager::kTotalLevels,
            "the last level played is " + std::to_string(game.LastLevelPlayed));
    Require(game.DailyLevelCompletedDay >= 0 && game.DailyLevelCompletedDay <= 366,
            "the daily level was completed on day " + std::to_string(game.DailyLevelCompletedDay));
    Require(game.EndedLevels >= 1,
            "the completed-level count is " + std::to_string(game.EndedLevels));

    // What is stored reads back, keeps what was stored before and never runs ahead of memory.
    const std::optional<std::string> text = store_->GetString(kGameKey);
    if (text && *text != stored_text_) {
      Progress::Game stored;
      try {
        stored = XML::Deserialize<Progress::Game>(*text);
      } catch (const std::exception& e) {
        Fail(std::string("the stored game record does not read back: ") + e.what());
      }
      const Flags kept = FlagsOf(stored);
      RequireKept(stored_, kept, "in the store");
      RequireKept(kept, memory, "stored but not in memory");
      stored_ = kept;
      stored_daily_ = stored.DailyLevelCompleted;
      stored_daily_day_ = stored.DailyLevelCompletedDay;
      stored_text_ = *text;
    }
    Merge(completed_, memory);

    // A completed level is stored at once, so a killed process keeps it.
    GameController* controller = GameController::GameControllerObj();
    // A shared board (the editor's PLAY) keeps its best under its code, in no catalogue list.
    if (controller != nullptr && controller->LevelCompleted() && !GameManager::IsDailyLevel &&
        !GameManager::IsSharedBoard()) {
      const Difficulty dif = GameManager::CurrentDifficulty;
      const std::int32_t index = GameManager::GetLevelFromDifficulty();
      const std::size_t d = static_cast<std::size_t>(
          std::find(kDifficulties.begin(), kDifficulties.end(), dif) - kDifficulties.begin());
      Require(d < kDifficulties.size() && index >= 0 &&
                  static_cast<std::size_t>(index) < stored_[d].size() &&
                  stored_[d][static_cast<std::size_t>(index)],
              "level " + GameManager::GetLevelName() + " is completed but not stored");
    }
    if (controller != nullptr && controller->LevelCompleted() && GameManager::IsDailyLevel)
      Require(stored_daily_ && stored_daily_day_ >= 1 && stored_daily_day_ <= 366,
              "the daily level is completed but the store says " +
                  std::string(stored_daily_ ? "done" : "not done") + " on day " +
                  std::to_string(stored_daily_day_));
  }

  void CheckSelection() {
    if (engine().scenes().current_scene() != "GameLevel" || GameManager::IsDailyLevel ||
        GameManager::IsSharedBoard())
      return;
    const std::int32_t level = GameManager::CurrentLevel;
    Require(level >= 0 && level < GameManager::kTotalLevels,
            "the level in play has index " + std::to_string(level));
    Require(GameManager::DifficultyOfLevel(level) == GameManager::CurrentDifficulty,
            "level " + std::to_string(level) + " is played as " +
                DifficultyName(GameManager::CurrentDifficulty));
    // The menu's continue button goes back to the level in play.
    Require(Progress::game().LastLevelPlayed == level,
            "level " + std::to_string(level) + " is in play and the last level played is " +
                std::to_string(Progress::game().LastLevelPlayed));
  }

  // The menu's difficulty buttons count what the record holds, out of their difficulty's levels.
  void CheckMenuCounts() {
    if (engine().scenes().current_scene() != "Menu") return;
    const Progress::Game& game = Progress::game();
    for (const Difficulty dif : kDifficulties) {
      const GameObject* button = engine().Find("Button" + DifficultyName(dif));
      const Transform* label = button != nullptr ? button->transform().Find("Image/Text") : nullptr;
      const Text* text = label != nullptr ? label->game_object().GetComponent<Text>() : nullptr;
      if (text == nullptr || text->text().find('/') == std::string::npos) continue;
      const std::vector<bool>& flags = *game.GetLevels(dif);
      const std::string expected = std::to_string(std::count(flags.begin(), flags.end(), true)) +
                                   "/" + std::to_string(GameManager::LevelsCount.at(dif));
      Require(text->text() == expected, "the menu counts " + text->text() + " on " +
                                            DifficultyName(dif) + "; the record holds " + expected);
    }
  }

  // Each row of the level list marks exactly the completed levels among its four.
  void CheckLevelList() {
    if (engine().scenes().current_scene() != "Menu") return;
    const Difficulty dif = GameManager::CurrentDifficulty;
    const std::vector<bool>& flags = *Progress::game().GetLevels(dif);
    const std::int32_t count = GameManager::LevelsCount.at(dif);
    for (const LevelItem* item : engine().FindComponents<LevelItem>()) {
      if (item->number_level() < 1) continue;  // a row the list has not filled yet
      const std::array<const Ref<GameObject>*, LevelItem::kLevelsPerRow> marks = {
          &item->Confirm1, &item->Confirm2, &item->Confirm3, &item->Confirm4};
      for (int k = 0; k < LevelItem::kLevelsPerRow; ++k) {
        const std::int32_t n = item->number_level() + k;
        const GameObject* mark = marks[static_cast<std::size_t>(k)]->get();
        if (mark == nullptr) continue;
        const bool done = n <= count && flags.at(static_cast<std::size_t>(n - 1));
        Require(mark->active_self() == done,
                "the level list " + std::string(done ? "does not mark" : "marks") + " " +
                    DifficultyName(dif) + " " + std::to_string(n) + " as completed");
      }
    }
  }

  void Check() {
    Guard("a check", [&] {
      CheckLevelList();
      CheckBoard();
      CheckRecord();
      CheckSelection();
      CheckMenuCounts();
    });
  }

  Bytes& in_;
  std::shared_ptr<MemoryKeyValueStore> store_;
  std::unique_ptr<HeadlessGame> game_;
  LocalDateTime now_;
  float frame_seconds_ = kFrameSeconds[0];
  bool touch_screen_ = true;
  ScreenSize screen_;
  std::string language_;
  bool held_ = false;
  int frames_ = 0;
  // TORVA_FUZZ_TRACE=1 lists the actions of a replayed input.
  const bool trace_ = std::getenv("TORVA_FUZZ_TRACE") != nullptr;
  Flags completed_;  // every flag seen set in memory in this input
  Flags stored_;     // every flag seen set in the store
  bool stored_daily_ = false;
  std::int32_t stored_daily_day_ = 0;
  std::string stored_text_;  // the stored game record last checked
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes in(data, size);
  Run run(in);
  run.Play();
  return 0;
}
