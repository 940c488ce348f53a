// Draws a sprite at its object's position, tinted, in a drawing order.
#pragma once

#include <optional>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/rect.h"
#include "engine/sprite.h"

namespace torva {

class SpriteRenderer : public Component {
 public:
  const std::optional<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::optional<Sprite> sprite) { sprite_ = std::move(sprite); }
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  // Higher orders are drawn later, on top; equal orders in creation order.
  int sorting_order() const { return sorting_order_; }
  void SetSortingOrder(int order) { sorting_order_ = order; }
  // World rectangle of the drawn sprite: top-left at the object's position, scaled.
  Rect bounds() const;

 private:
  std::optional<Sprite> sprite_;
  Color color_ = Color::White();
  int sorting_order_ = 0;
};

}  // namespace torva
