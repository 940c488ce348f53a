// A car as a stop of the keyboard focus: Tab chooses it, the arrows along its axis slide it.
#pragma once

#include "engine/focus_stop.h"

namespace torva {

// On every block object beside its BlockMovement. The cars take the focus in the order of the
// level's blocks, the player's car first, ahead of the HUD's buttons. Only a car the pointer
// could drag now takes it: movable, the level not done, and in hint mode only the hinted one.
// An arrow across the axis, or one the board blocks, moves nothing and keeps the focus here.
class CarFocus : public FocusStop {
 public:
  int focus_order() const override;
  bool CanFocus() const override;
  bool OnArrow(Key arrow) override;
};

}  // namespace torva
