// One swell of the hint arrow.
#include "gameplay/hint_arrow_pulse.h"

#include <cmath>
#include <numbers>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"

namespace torva {

void HintArrowPulse::Begin() {
  if (!start_) {
    restLocalPosition_ = transform().local_position();
    restLocalScale_ = transform().local_scale();
  }
  start_ = engine().time().time();
}

void HintArrowPulse::Stop() {
  if (!start_) return;
  start_.reset();
  transform().SetLocalScale(restLocalScale_);
  transform().SetLocalPosition(restLocalPosition_);
}

void HintArrowPulse::Update() {
  if (!start_) return;
  const float t = (engine().time().time() - *start_) / kSeconds;
  if (t >= 1) {
    Stop();
    return;
  }
  Show(1 + kGrowth * std::sin(std::numbers::pi_v<float> * t));
}

void HintArrowPulse::Show(float factor) {
  Transform& t = transform();
  t.SetLocalScale(restLocalScale_);
  t.SetLocalPosition(restLocalPosition_);
  // Sprites hang from their top-left corner: grown in place, the corner moves out by half
  // the growth, so the centre stays.
  const SpriteRenderer* renderer = GetComponent<SpriteRenderer>();
  const Rect rest = renderer != nullptr ? renderer->bounds() : Rect{};
  const Vector3 corner = t.position();
  t.SetLocalScale({restLocalScale_.x * factor, restLocalScale_.y * factor, restLocalScale_.z});
  t.SetPosition({corner.x - rest.width * (factor - 1) / 2,
                 corner.y + rest.height * (factor - 1) / 2, corner.z});
}

}  // namespace torva
