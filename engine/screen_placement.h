// Where a display item lands in whole pixels: the one mapping every painter draws through, so
// the desktop and the page round alike.
#pragma once

#include "engine/display_list.h"
#include "engine/rect.h"

namespace torva {

// Whole pixels, origin at the top-left corner of the target, y down.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  constexpr bool operator==(const PixelRect&) const = default;

  constexpr int Right() const { return x + width; }
  constexpr int Bottom() const { return y + height; }
  constexpr bool Empty() const { return width <= 0 || height <= 0; }
  // Shared edges do not count: two neighbours touch without overlapping.
  constexpr bool Overlaps(const PixelRect& o) const {
    return !Empty() && !o.Empty() && x < o.Right() && o.x < Right() && y < o.Bottom() &&
           o.y < Bottom();
  }
  // A box of the given size centred on this one, left and up by half a pixel when odd.
  PixelRect Centred(int w, int h) const;
  static PixelRect Intersection(const PixelRect& a, const PixelRect& b);
};

// The screen in the target's pixels: its size, and where its top-left corner lies (a
// letterbox's bars). The camera's view and the 1920-unit-high canvas both fill it.
struct ScreenArea {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
};

struct ScreenPlacement {
  bool visible = false;  // false: a world item with no camera, or cut away by an empty clip
  PixelRect rect;        // each edge rounded on its own, so neighbours share theirs exactly
  bool clipped = false;
  PixelRect clip;
  int font_size = 0;   // a text's size in pixels, 1 to 512
  int wrap_width = 0;  // a text's line width in pixels; 0 breaks only at its own line breaks
};

ScreenPlacement PlaceOnScreen(const DisplayItem& item, const Rect& camera_view,
                              const ScreenArea& screen);

}  // namespace torva
