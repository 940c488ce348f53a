// The car's glide out through the exit.
#include "gameplay/car_drive_out.h"

#include <algorithm>

#include "engine/ease.h"
#include "engine/engine.h"
#include "engine/game_object.h"

namespace torva {

// Begin stores both ends and the start time; Update places the car from elapsed game time, clamped
// so that a late frame cannot overshoot, then clears start_.
void CarDriveOut::Begin(Vector3 to) {
  from_ = transform().position();
  to_ = to;
  start_ = engine().time().time();
}

void CarDriveOut::Update() {
  if (!start_) return;
  const float t = std::clamp((engine().time().time() - *start_) / kSeconds, 0.0f, 1.0f);
  transform().SetPosition(from_ + (to_ - from_) * Evaluate(Ease::InQuad, t));
  if (t >= 1) start_.reset();
}

}  // namespace torva
