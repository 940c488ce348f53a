// A rectangular area in the world that the pointer and the 2D ray cast hit.
#pragma once

#include "engine/component.h"
#include "engine/rect.h"
#include "engine/vector2.h"

namespace torva {

class BoxHitArea2D : public Component {
 public:
  // World units before the object's scale, measured from its top-left pivot.
  Vector2 size() const { return size_; }
  void SetSize(Vector2 size) { size_ = size; }
  Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 offset) { offset_ = offset; }
  // Takes the size of the object's sprite; called when the area is created.
  void FitToSprite();
  Rect bounds() const;

 protected:
  void Awake() override { FitToSprite(); }

 private:
  Vector2 size_{1, 1};
  Vector2 offset_;
};

}  // namespace torva
