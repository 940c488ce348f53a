// The player's car leaving the board through the exit once the level is solved.
#pragma once

#include <optional>

#include "engine/component.h"
#include "engine/vector3.h"

namespace torva {

// On the player's car, added by the controller when the level completes: one glide from where
// the car stands to `to`, gathering speed as a car pulling away does. The level-complete panel
// waits for it.
class CarDriveOut : public Component {
 public:
  static constexpr float kSeconds = 0.3f;

  // Starts the glide from the car's position now; one already running starts over from there.
  void Begin(Vector3 to);
  bool IsDriving() const { return start_.has_value(); }

 protected:
  void Update() override;

 private:
  std::optional<float> start_;
  Vector3 from_;
  Vector3 to_;
};

}  // namespace torva
