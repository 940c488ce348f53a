// The canvas's scale against the real screen.
#include "engine/canvas.h"

#include "engine/engine.h"

namespace torva {

namespace {

// The width rules on a screen narrower than the reference's shape.
bool WidthRules(double width, double height) {
  // Cross-multiplied, so nothing is divided; a screen of exactly the reference's shape goes by
  // height.
  return width * Canvas::kReferenceHeight < height * Canvas::kReferenceWidth;
}

}  // namespace

double Canvas::ScaleFor(double screen_width, double screen_height) {
  // The negated test catches NaN as well as zero and negative sizes.
  if (!(screen_width > 0 && screen_height > 0)) return 1;
  return WidthRules(screen_width, screen_height) ? screen_width / kReferenceWidth
                                                 : screen_height / kReferenceHeight;
}

double Canvas::HeightFor(double screen_width, double screen_height) {
  if (!(screen_width > 0 && screen_height > 0) || !WidthRules(screen_width, screen_height))
    return kReferenceHeight;
  // A 720 x 1600 screen goes by width: the scale is 720 / 1080 = 2/3, so the canvas is 1600 /
  // (2/3) = 2400 high.
  return screen_height / ScaleFor(screen_width, screen_height);
}

float Canvas::scale_factor() const {
  const ScreenSize s = engine().platform().screen_size();
  return static_cast<float>(ScaleFor(s.width, s.height));
}

Vector2 Canvas::size() const {
  const ScreenSize s = engine().platform().screen_size();
  // Where the width rules this comes to 1080, the screen width cancelling out.
  return {static_cast<float>(s.width) / scale_factor(),
          static_cast<float>(HeightFor(s.width, s.height))};
}

}  // namespace torva
