// The ring the keyboard focus draws round what it rests on.
#pragma once

#include <array>
#include <optional>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/rect.h"
#include "engine/rect_transform.h"
#include "engine/ref.h"

namespace torva {

// On an object with a root canvas drawn over every other: a white band between two black lines
// a little outside the rectangle, so against any colour beneath one of the three stands out at
// 3 : 1 or more (white on the dark board and screens, black on a light button or a yellow car).
// Its strips never take the pointer.
class FocusRing : public Component {
 public:
  static constexpr float kGap = 6;   // canvas units between the rectangle and the ring
  static constexpr float kLine = 3;  // each black line
  static constexpr float kBand = 8;  // the white band between them
  static constexpr Color kBandColour = Color::White();
  static constexpr Color kLineColour = Color::Black();

  // Round a rectangle in screen pixels (origin bottom-left).
  void Show(const Rect& screen);
  void Hide();
  // The rectangle it is round now, in screen pixels; none while hidden.
  const std::optional<Rect>& around() const { return around_; }

 protected:
  void Awake() override;

 private:
  // Four strips framing `outer` inward by `thickness`, in canvas units.
  void Frame(std::size_t first, const Rect& outer, float thickness);

  std::array<Ref<RectTransform>, 8> strips_;  // four black, then four white drawn over them
  std::optional<Rect> around_;
};

}  // namespace torva
