// Painting display items on a 2D canvas: world rectangles through the camera's view, canvas
// rectangles in canvas units, sprites tinted by their colour, texts in the game's font.
#include "platform/web/web_painter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/canvas.h"
#include "platform/web/page_calls.h"

namespace torva {
namespace {

int Channel(float v) {
  return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

struct Box {
  float x, y, w, h;  // canvas pixels, origin top-left
};

Box Place(const DisplayItem& item, float w, float h, const Rect& view) {
  if (item.space == DisplayItem::Space::World) {
    const float sx = w / view.width, sy = h / view.height;
    return {(item.rect.x - view.x) * sx, (view.Top() - item.rect.Top()) * sy, item.rect.width * sx,
            item.rect.height * sy};
  }
  const float s = h / Canvas::kReferenceHeight;
  return {item.rect.x * s, h - item.rect.Top() * s, item.rect.width * s, item.rect.height * s};
}

}  // namespace

void WebPainter::Paint(const DisplayList& list) {
  int size[2] = {0, 0};
  torva_web_paint_begin(size);
  const float w = static_cast<float>(size[0]), h = static_cast<float>(size[1]);
  const float s = h / Canvas::kReferenceHeight;
  const Rect view = list.camera_view();
  bool clipping = false;
  bool clip_empty = false;
  Rect clip;
  for (const DisplayItem& item : list.items()) {
    if (item.alpha <= 0) continue;
    if (item.clipped != clipping || (item.clipped && !(item.clip == clip))) {
      if (item.clipped) {
        const float left = std::round(item.clip.x * s), top = std::round(h - item.clip.Top() * s);
        const float right = std::round(item.clip.Right() * s);
        const float bottom = std::round(h - item.clip.Bottom() * s);
        clip_empty = right <= left || bottom <= top;
        torva_web_paint_clip(1, left, top, right - left, bottom - top);
      } else {
        torva_web_paint_clip(0, 0, 0, 0, 0);
        clip_empty = false;
      }
      clipping = item.clipped;
      clip = item.clip;
    }
    if (clipping && clip_empty) continue;
    if (item.space == DisplayItem::Space::World && (view.width <= 0 || view.height <= 0)) continue;
    const Box b = Place(item, w, h, view);
    const int r = Channel(item.color.r), g = Channel(item.color.g), bl = Channel(item.color.b);
    const int a = Channel(item.alpha);
    if (item.kind == DisplayItem::Kind::Text) {
      const int font = std::clamp(static_cast<int>(std::lround(item.font_size * s)), 1, 512);
      // A label without width breaks only at its own line breaks.
      const int wrap = std::max(0, static_cast<int>(std::lround(b.w)));
      torva_web_paint_text(item.name.c_str(), font, wrap, b.x, b.y, b.w, b.h, r, g, bl, a);
      continue;
    }
    if (!item.name.empty() &&
        torva_web_paint_sprite(item.name.c_str(), b.x, b.y, b.w, b.h, r, g, bl, a) != 0)
      continue;
    // A placeholder sprite or a plain image: its colour fills its rectangle.
    torva_web_paint_rect(b.x, b.y, b.w, b.h, r, g, bl, a);
  }
  torva_web_paint_end();
}

}  // namespace torva
