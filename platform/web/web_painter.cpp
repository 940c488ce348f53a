// Painting display items on a 2D canvas in whole pixels, placed as the desktop places them:
// sprites tinted by their colour, texts in the game's font.
#include "platform/web/web_painter.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/screen_placement.h"
#include "platform/web/page_calls.h"

namespace torva {
namespace {

int Channel(float v) {
  return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

float F(int v) {
  return static_cast<float>(v);
}

}  // namespace

void WebPainter::Paint(const DisplayList& list) {
  int size[2] = {0, 0};
  torva_web_paint_begin(size);
  const ScreenArea screen{0, 0, F(size[0]), F(size[1])};
  std::optional<PixelRect> clip;
  for (const DisplayItem& item : list.items()) {
    if (item.alpha <= 0) continue;
    const ScreenPlacement p = PlaceOnScreen(item, list.camera_view(), screen);
    if (!p.visible) continue;
    const std::optional<PixelRect> wanted = p.clipped ? std::optional(p.clip) : std::nullopt;
    if (wanted != clip) {
      if (wanted)
        torva_web_paint_clip(1, F(wanted->x), F(wanted->y), F(wanted->width), F(wanted->height));
      else
        torva_web_paint_clip(0, 0, 0, 0, 0);
      clip = wanted;
    }
    const PixelRect& b = p.rect;
    const int r = Channel(item.color.r), g = Channel(item.color.g), bl = Channel(item.color.b);
    const int a = Channel(item.alpha);
    if (item.kind == DisplayItem::Kind::Text) {
      torva_web_paint_text(item.name.c_str(), p.font_size, p.wrap_width, F(b.x), F(b.y), F(b.width),
                           F(b.height), r, g, bl, a);
      continue;
    }
    if (!item.name.empty() && torva_web_paint_sprite(item.name.c_str(), F(b.x), F(b.y), F(b.width),
                                                     F(b.height), r, g, bl, a) != 0)
      continue;
    // A placeholder sprite or a plain image: its colour fills its rectangle.
    torva_web_paint_rect(F(b.x), F(b.y), F(b.width), F(b.height), r, g, bl, a);
  }
  torva_web_paint_end();
}

}  // namespace torva
