// The backdrop's size against its canvas.
#include "screens/backdrop.h"

#include <algorithm>
#include <stdexcept>

#include "engine/canvas.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"

namespace torva {

// Scales the art by one factor until it covers the canvas, on enabling and again in each late
// update.
void Backdrop::OnEnable() {
  if (!(art_size.x > 0 && art_size.y > 0))
    throw std::invalid_argument("Backdrop: the art's size must be positive");
  Fit();
}

void Backdrop::LateUpdate() {
  Fit();
}

void Backdrop::Fit() {
  auto& rt = game_object().RequireComponent<RectTransform>();
  const Canvas* canvas = rt.canvas();
  if (canvas == nullptr) return;
  const Vector2 room = canvas->size();
  // The larger ratio covers both sides: 540 x 960 art on a 1080 x 2400 canvas takes 2.5 and
  // becomes 1350 x 2400.
  const float scale = std::max(room.x / art_size.x, room.y / art_size.y);
  const Vector2 size = art_size * scale;
  if (rt.size_delta() != size) rt.SetSizeDelta(size);
}

}  // namespace torva
