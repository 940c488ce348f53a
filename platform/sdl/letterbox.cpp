// Fitting the canvas into the window and mapping pointer positions through the fit.
#include "platform/sdl/letterbox.h"

#include <algorithm>

namespace torva {

// Scales the canvas by one factor to fit the window, centres it, and maps points between window
// coordinates, with y down, and canvas ones, with y up.
Letterbox Letterbox::Fit(float window_width, float window_height, float canvas_width,
                         float canvas_height) {
  if (!(window_width > 0 && window_height > 0 && canvas_width > 0 && canvas_height > 0))
    return {0, 0, 0, 0, 1};
  // The tighter side decides: a 400 x 200 canvas in an 800 x 600 window gets scale 2, with bars of
  // 100.
  const float scale = std::min(window_width / canvas_width, window_height / canvas_height);
  const float w = canvas_width * scale, h = canvas_height * scale;
  return {(window_width - w) / 2, (window_height - h) / 2, w, h, scale};
}

Vector2 Letterbox::WindowToCanvas(Vector2 window, float canvas_height) const {
  if (!(scale > 0) || width <= 0) return {0, 0};
  return {(window.x - x) / scale, canvas_height - (window.y - y) / scale};
}

Vector2 Letterbox::CanvasToWindow(Vector2 canvas, float canvas_height) const {
  return {x + canvas.x * scale, y + (canvas_height - canvas.y) * scale};
}

}  // namespace torva
