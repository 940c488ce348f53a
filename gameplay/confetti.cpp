// Falling confetti pieces.
#include "gameplay/confetti.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"

namespace torva {

// Scatters the child widgets over the upper half of the canvas, then moves them each frame.
// pieces_ runs parallel to the children, so a child without a RectTransform still gets an entry to
// keep the indices matched.
void Confetti::OnEnable() {
  Random& random = engine().random();
  const auto* own = GetComponent<RectTransform>();
  height_ = own != nullptr && own->height() > 0 ? own->height() : 1920;
  const float width = own != nullptr && own->width() > 0 ? own->width() : 1080;
  pieces_.clear();
  for (Transform* child : transform().children()) {
    Piece p{random.Range(-width / 2, width / 2), random.Range(0.0f, 6.28f),
            random.Range(0.6f, 1.4f)};
    pieces_.push_back(p);
    if (auto* rt = child->game_object().GetComponent<RectTransform>())
      rt->SetAnchoredPosition({p.x, random.Range(0.0f, height_ / 2)});
  }
}

void Confetti::Update() {
  const float dt = engine().time().delta_time();
  const auto& children = transform().children();
  for (std::size_t i = 0; i < children.size() && i < pieces_.size(); ++i) {
    auto* rt = children[i]->game_object().GetComponent<RectTransform>();
    if (rt == nullptr) continue;
    Piece& p = pieces_[i];
    p.phase += dt * 2;
    Vector2 at = rt->anchored_position();
    at.y -= FallSpeed * p.speed * dt;
    // Adding the height keeps the overshoot: at height 1920, a piece at -965 reappears at 955.
    if (at.y < -height_ / 2) at.y += height_;
    // The sway is measured from the fixed p.x, so a piece cannot drift sideways over time.
    at.x = p.x + Sway * std::sin(p.phase);
    rt->SetAnchoredPosition(at);
  }
}

}  // namespace torva
