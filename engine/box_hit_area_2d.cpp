// The world rectangle of a hit area.
#include "engine/box_hit_area_2d.h"

#include "engine/game_object.h"
#include "engine/sprite_renderer.h"

namespace torva {

// Takes a hit area's size from the sprite and places it in the world; without a sprite the size
// stays as it was.
void BoxHitArea2D::FitToSprite() {
  const auto* renderer = GetComponent<SpriteRenderer>();
  if (renderer != nullptr && renderer->sprite())
    size_ = {renderer->sprite()->WorldWidth(), renderer->sprite()->WorldHeight()};
}

Rect BoxHitArea2D::bounds() const {
  const Transform& t = transform();
  const Vector3 scale = t.lossy_scale();
  const Vector3 p = t.position();
  const float left = p.x + offset_.x * scale.x;
  const float top = p.y + offset_.y * scale.y;
  // Y grows upwards: position (2, 5), scale 2, size (3, 1) and no offset give x 2 to 8, y 3 to 5.
  return Rect::FromEdges(left, top - size_.y * scale.y, left + size_.x * scale.x, top);
}

}  // namespace torva
