// The game playing itself from the menu: the pointer driven along the solver's solution.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "core/block.h"
#include "engine/engine.h"
#include "engine/vector2.h"
#include "levels/difficulty.h"

namespace torva {

class GameController;

// Each frame the driver sets the engine's pointer as a player's mouse would be: on the menu it
// taps start (or continue), in a level it drags one block at a time to the next board of the
// fewest-slides search from the board as it stands (in hint mode the hinted block onto its
// ghost), throws the red car out through the exit, and on the completion panel taps next. The
// rate-us detour is declined. Nothing is reached inside the game but what the screen shows.
class Autoplay {
 public:
  // Where the moves come from: the driver's own search, or only the game's hint (HINT tapped
  // whenever no hint shows, then the hinted block dragged onto its ghost).
  enum class Guide { Search, Hint };

  // Plays until `levels` levels are completed. Throws std::invalid_argument for fewer than one.
  Autoplay(Engine& engine, int levels, Guide guide = Guide::Search);

  // Sets the pointer for the coming frame; call once before every frame. Throws
  // std::runtime_error when a level on the screen has no solution (by hint: HINT tapped
  // twice shows none), or when the game sends the autoplay back to the menu (a level that
  // could not be loaded).
  void BeforeFrame();

  // A level seen on its completion panel: by then the game has saved it.
  struct CompletedLevel {
    Difficulty difficulty;
    std::int32_t level;  // the index within its difficulty, as the completion record counts
    bool operator==(const CompletedLevel&) const = default;
  };

  int completed() const { return static_cast<int>(completed_.size()); }
  // Every completion counted, in order; a level replayed after a restart comes twice.
  const std::vector<CompletedLevel>& completed_levels() const { return completed_; }
  bool done() const { return completed() >= levels_; }

 private:
  struct PointerFrame {
    Vector2 at;
    bool held = false;
  };

  void Plan();
  void PlanLevel(const GameController& controller);
  void PlanHintTap(const GameController& controller);
  void PlanDrag(const GameController& controller, std::size_t index, const Block& to);
  void Tap(Vector2 at);
  void Wait(int frames);
  Vector2 ScreenOf(const GameController& controller, const Block& block) const;

  Engine& engine_;
  int levels_;
  Guide guide_;
  // HINT taps since the hint last showed a move.
  int hint_taps_ = 0;
  std::vector<CompletedLevel> completed_;
  // The scene load in which the completion on the screen was counted; -1 before any.
  int counted_load_ = -1;
  // The scene load in which the menu's button was last tapped; -1 before any.
  int menu_tap_load_ = -1;
  Vector2 pointer_;
  std::deque<PointerFrame> script_;
};

}  // namespace torva
