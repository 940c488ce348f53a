// The root of a user interface: a 1080 x 1920 reference screen scaled to fit the real one.
#pragma once

#include "engine/component.h"
#include "engine/vector2.h"

namespace torva {

class Canvas : public Component {
 public:
  static constexpr float kReferenceWidth = 1080;
  static constexpr float kReferenceHeight = 1920;

  // Canvases with a higher order are drawn later, on top of the others; a negative order puts
  // the canvas behind the world (a scene's backdrop), and it takes the pointer only where no
  // world hit area does.
  int sort_order() const { return sort_order_; }
  void SetSortOrder(int order) { sort_order_ = order; }
  // Screen pixels per canvas unit: the 1080 x 1920 reference fits the screen whole, so the
  // height rules, or the width on a screen narrower than 9 : 16 (most phones of today).
  float scale_factor() const;
  // The canvas size in canvas units: 1920 high and as wide as the screen's shape allows, or
  // 1080 wide and taller on a narrower screen.
  Vector2 size() const;
  // The same for a screen of this many pixels; a screen with no area scales by 1.
  static double ScaleFor(double screen_width, double screen_height);
  static double HeightFor(double screen_width, double screen_height);
  Vector2 ScreenToCanvas(Vector2 screen) const { return screen / scale_factor(); }
  Vector2 CanvasToScreen(Vector2 canvas) const { return canvas * scale_factor(); }

 private:
  int sort_order_ = 0;
};

}  // namespace torva
