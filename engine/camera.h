// An orthographic camera looking at the x-y plane, centred on its object's position.
#pragma once

#include "engine/component.h"
#include "engine/rect.h"
#include "engine/vector3.h"

namespace torva {

class Camera : public Component {
 public:
  // Half the height of the view, in world units.
  float orthographic_size() const { return orthographic_size_; }
  // Throws std::invalid_argument unless positive and finite.
  void SetOrthographicSize(float size);

  // Screen pixels (origin bottom-left) to world units; z is carried through.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Rect view_rect() const;

 private:
  float orthographic_size_ = 5;
};

}  // namespace torva
