// Placing the focus ring's strips.
#include "engine/focus_ring.h"

#include "engine/canvas.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/rect_transform.h"

namespace torva {

// Draws the ring from eight strips made once in Awake and then only moved, shown and hidden. Show
// converts the screen rectangle to canvas units and calls Frame twice, for the black strips and
// then the white ones; Hide switches the strips off. Awake must have run before Show, as until
// then the strip references are empty.
void FocusRing::Awake() {
  game_object().GetOrAddComponent<RectTransform>();
  for (std::size_t i = 0; i < strips_.size(); ++i) {
    GameObject& strip = engine().CreateObject("FocusRingStrip", game_object());
    auto& rt = strip.AddComponent<RectTransform>();
    // With anchors and pivot at the bottom-left corner, Frame can use a side's x and y directly as
    // its position.
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    auto& image = strip.AddComponent<Image>();
    image.SetColor(i < 4 ? kLineColour : kBandColour);
    image.SetRaycastTarget(false);
    strips_[i] = MakeRef(rt);
  }
  Hide();
}

void FocusRing::Show(const Rect& screen) {
  if (around_ == screen) return;  // unchanged: nothing to lay out again
  around_ = screen;
  const Canvas* canvas = GetComponent<Canvas>();
  const float scale = canvas != nullptr ? canvas->scale_factor() : 1;
  const Rect r{screen.x / scale, screen.y / scale, screen.width / scale, screen.height / scale};
  // 6 + 2 * 3 + 8 = 20 units out. The black frame is 14 thick and the white one, 3 further in, is
  // 8, which leaves 3 of black on either side.
  const float out = kGap + 2 * kLine + kBand;
  const Rect outer{r.x - out, r.y - out, r.width + 2 * out, r.height + 2 * out};
  Frame(0, outer, 2 * kLine + kBand);
  Frame(4, {outer.x + kLine, outer.y + kLine, outer.width - 2 * kLine, outer.height - 2 * kLine},
        kBand);
  for (const Ref<RectTransform>& s : strips_)
    if (RectTransform* rt = s.get()) rt->game_object().SetActive(true);
}

void FocusRing::Hide() {
  // Forgetting the rectangle lets the next Show of the same one pass its early return.
  around_.reset();
  for (const Ref<RectTransform>& s : strips_)
    if (RectTransform* rt = s.get()) rt->game_object().SetActive(false);
}

void FocusRing::Frame(std::size_t first, const Rect& outer, float thickness) {
  const Rect sides[4] = {
      {outer.x, outer.Top() - thickness, outer.width, thickness},     // top
      {outer.x, outer.y, outer.width, thickness},                     // bottom
      {outer.x, outer.y, thickness, outer.height},                    // left
      {outer.Right() - thickness, outer.y, thickness, outer.height},  // right
  };
  for (std::size_t k = 0; k < 4; ++k)
    if (RectTransform* rt = strips_[first + k].get()) {
      rt->SetAnchoredPosition({sides[k].x, sides[k].y});
      rt->SetSizeDelta({sides[k].width, sides[k].height});
    }
}

}  // namespace torva
