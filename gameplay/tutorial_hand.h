// The tutorial's pointing hand on the first practice levels: its fingertip glides from the car the
// hint names to the cell that car should go to and back, again and again, and moves on to the
// next hint as the player moves. Nothing shows when there is no hint (the level is solved).
#pragma once

#include <optional>
#include <vector>

#include "core/block_slide.h"
#include "core/board.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/vector2.h"

namespace torva {

class GameController;

class TutorialHand : public Component {
 public:
  static constexpr float kHold = 0.4f;   // seconds the fingertip rests at either end
  static constexpr float kGlide = 0.9f;  // seconds it takes from one end to the other
  static constexpr float kPeriod = 2 * (kHold + kGlide);

  Ref<GameController> controller;  // scene data
  // Where the fingertip lies in the sprite, in world units from its top-left corner (y up) at a
  // scale of 1.
  Vector2 fingertip{0.64f, -0.16f};

  // The fingertip's point `seconds` into the loop: resting at `from`, gliding to `to`, resting
  // there and gliding back.
  static Vector2 PointAt(float seconds, Vector2 from, Vector2 to);

 protected:
  void Update() override;

 private:
  // The hint of the board as it stands, asked of the solver only when the board has changed;
  // true when it was asked.
  bool FollowTheBoard(const GameController& c);
  // The loop over one hint: it waits out the rests, so a screen at rest sleeps through them.
  Routine Loop(Vector2 from, Vector2 to);
  void Place(Vector2 point);

  bool known_ = false;
  Board start_;
  std::vector<BlockSlide> slides_;
  std::optional<BlockSlide> hint_;
  RoutineHandle loop_;
};

}  // namespace torva
