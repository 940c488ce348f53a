// A button made of a sprite object: a normal and a pressed look, a press and a double press.
#pragma once

#include <functional>
#include <optional>

#include "engine/component.h"
#include "engine/sprite.h"

namespace torva {

class SpriteRenderer;

// Sits on an object with a SpriteRenderer and a BoxHitArea2D. The scene data fills the public
// fields; callers assign the actions directly, one per field.
class SpriteButton : public Component {
 public:
  using ButtonClick = std::function<void()>;

  // Two releases closer than this make a double press.
  static constexpr double kDoubleClickSeconds = 0.3;

  ButtonClick OnButtonClick;  // a release over the button after going down on it
  ButtonClick OnDoubleClick;  // the second of two quick releases
  std::optional<Sprite> Hoverimg;
  std::optional<Sprite> Normalimg;  // replaced at start by the object's current image

  void setHover();
  void setNormal();

 protected:
  void Start() override;
  void Update() override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerExit(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;

 private:
  bool ShowsHover() const;
  static void Run(const ButtonClick& action);

  // Real seconds since start-up of the release that may open a double press; -1 when none
  // may, so the first release of a run is never taken as the second of a pair.
  double doubleClickStart = -1;
};

}  // namespace torva
