// Display items onto screen pixels: world units through the camera's view, canvas units by the
// scale that fits the 1080 x 1920 canvas in the screen.
#include "engine/screen_placement.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas.h"

namespace torva {
namespace {

// Half up everywhere, so a rectangle rounds the same wherever it stands, off screen included.
int Round(double v) {
  return static_cast<int>(std::floor(v + 0.5));
}

// A y-up rectangle of some units to pixels: origin (x0, y0) is the units' top-left corner on the
// screen, scale pixels per unit on each axis, top the units' coordinate of the screen's top.
PixelRect ToPixels(const Rect& r, double x0, double y0, double sx, double sy, double top) {
  const int left = Round(x0 + static_cast<double>(r.Left()) * sx);
  const int right = Round(x0 + static_cast<double>(r.Right()) * sx);
  const int upper = Round(y0 + (top - static_cast<double>(r.Top())) * sy);
  const int lower = Round(y0 + (top - static_cast<double>(r.Bottom())) * sy);
  return {left, upper, std::max(0, right - left), std::max(0, lower - upper)};
}

}  // namespace

PixelRect PixelRect::Centred(int w, int h) const {
  const auto half = [](int v) { return static_cast<int>(std::floor(v / 2.0)); };
  return {x + half(width - w), y + half(height - h), w, h};
}

PixelRect PixelRect::Intersection(const PixelRect& a, const PixelRect& b) {
  const int left = std::max(a.x, b.x), right = std::min(a.Right(), b.Right());
  const int top = std::max(a.y, b.y), bottom = std::min(a.Bottom(), b.Bottom());
  return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

ScreenPlacement PlaceOnScreen(const DisplayItem& item, const Rect& camera_view,
                              const ScreenArea& screen) {
  ScreenPlacement out;
  if (!(screen.width > 0 && screen.height > 0)) return out;
  const double canvas_scale = Canvas::ScaleFor(screen.width, screen.height);
  const double canvas_top = Canvas::HeightFor(screen.width, screen.height);
  if (item.space == DisplayItem::Space::World) {
    if (!(camera_view.width > 0 && camera_view.height > 0)) return out;
    const double sx = static_cast<double>(screen.width) / camera_view.width;
    const double sy = static_cast<double>(screen.height) / camera_view.height;
    out.rect = ToPixels(item.rect, screen.x - static_cast<double>(camera_view.x) * sx, screen.y, sx,
                        sy, camera_view.Top());
  } else {
    out.rect = ToPixels(item.rect, screen.x, screen.y, canvas_scale, canvas_scale, canvas_top);
  }
  if (item.clipped) {
    out.clipped = true;
    out.clip = ToPixels(item.clip, screen.x, screen.y, canvas_scale, canvas_scale, canvas_top);
    if (out.clip.Empty()) return out;
  }
  if (item.kind == DisplayItem::Kind::Text) {
    out.font_size = std::clamp(Round(item.font_size * canvas_scale), 1, 512);
    out.wrap_width = out.rect.width;
  }
  out.visible = true;
  return out;
}

}  // namespace torva
