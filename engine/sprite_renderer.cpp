// Where a sprite is drawn.
#include "engine/sprite_renderer.h"

#include "engine/game_object.h"

namespace torva {

// Turns the sprite's size and the object's world scale into a rectangle hanging down from its
// position; without a sprite its size is zero.
Rect SpriteRenderer::bounds() const {
  const Transform& t = transform();
  const Vector3 top_left = t.position();
  const Vector3 scale = t.lossy_scale();
  const float w = sprite_ ? sprite_->WorldWidth() * scale.x : 0;
  const float h = sprite_ ? sprite_->WorldHeight() * scale.y : 0;
  return Rect::FromEdges(top_left.x, top_left.y - h, top_left.x + w, top_left.y);
}

}  // namespace torva
