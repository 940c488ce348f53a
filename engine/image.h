// A user-interface image: a sprite, or a plain rectangle of its colour when it has none.
#pragma once

#include <optional>

#include "engine/graphic.h"
#include "engine/sprite.h"

namespace torva {

class Image : public Graphic {
 public:
  const std::optional<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::optional<Sprite> sprite) { sprite_ = std::move(sprite); }

 private:
  std::optional<Sprite> sprite_;
};

}  // namespace torva
