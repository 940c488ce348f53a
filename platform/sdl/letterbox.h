// The canvas scaled to fit a window with bars, and window points mapped back onto the canvas.
#pragma once

#include "engine/vector2.h"

namespace torva {

struct Letterbox {
  // Where the canvas lands in the window, in window units, origin at the window's top-left.
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  float scale = 1;  // window units per canvas pixel

  // The largest picture of the canvas's shape that fits the window, centred; bars fill the rest.
  // A window or canvas without area gives an empty box at the origin.
  static Letterbox Fit(float window_width, float window_height, float canvas_width,
                       float canvas_height);

  // A window point (origin top-left, y down) to canvas pixels with the origin at the bottom-left,
  // as the engine's input reads them. Points in the bars fall outside 0..canvas size.
  Vector2 WindowToCanvas(Vector2 window, float canvas_height) const;
  // The way back: where a canvas point (origin bottom-left) is in the window.
  Vector2 CanvasToWindow(Vector2 canvas, float canvas_height) const;
};

}  // namespace torva
