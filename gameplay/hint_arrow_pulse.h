// The hint arrow's answer to a press on a car the hint does not name: it swells about its
// centre and settles back, once.
#pragma once

#include <optional>

#include "engine/component.h"
#include "engine/vector3.h"

namespace torva {

// On the hint arrow, added by the controller at the first refused press. The arrow rests at
// the placement it had when the pulse began; Stop puts it back there at once, and must come
// before anyone moves the arrow or hangs it elsewhere.
class HintArrowPulse : public Component {
 public:
  static constexpr float kSeconds = 0.3f;
  static constexpr float kGrowth = 0.35f;  // the largest scale over the resting one, at mid-pulse

  // Starts a pulse; one already running starts over from the same rest.
  void Begin();
  void Stop();
  bool IsPulsing() const { return start_.has_value(); }

 protected:
  void Update() override;
  void OnDisable() override { Stop(); }

 private:
  // The arrow at `factor` times its resting size, its centre where it rests.
  void Show(float factor);

  std::optional<float> start_;
  Vector3 restLocalPosition_;
  Vector3 restLocalScale_{1, 1, 1};
};

}  // namespace torva
