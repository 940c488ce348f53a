// The sprite button's looks and its press and double-press test.
#include "screens/sprite_button.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"

namespace torva {

void SpriteButton::Run(const ButtonClick& action) {
  // A copy, because the action may assign a new action to the field it was called from.
  if (ButtonClick copy = action) copy();
}

bool SpriteButton::ShowsHover() const {
  const auto* renderer = GetComponent<SpriteRenderer>();
  return renderer != nullptr && Hoverimg && renderer->sprite() == Hoverimg;
}

void SpriteButton::setHover() {
  auto* renderer = GetComponent<SpriteRenderer>();
  if (renderer != nullptr && Hoverimg) renderer->SetSprite(Hoverimg);
}

void SpriteButton::setNormal() {
  auto* renderer = GetComponent<SpriteRenderer>();
  if (renderer != nullptr && Normalimg && ShowsHover()) renderer->SetSprite(Normalimg);
}

void SpriteButton::Start() {
  if (const auto* renderer = GetComponent<SpriteRenderer>()) Normalimg = renderer->sprite();
}

void SpriteButton::Update() {
  // A lifted finger sends no release when it left the area first. A held mouse button counts
  // as a finger, so a desktop shows the pressed look too.
  const Input& input = engine().input();
  if (input.touch_count() == 0 && !input.pointer_held()) setNormal();
}

void SpriteButton::OnPointerEnter(const PointerEvent&) {
  setHover();
}

void SpriteButton::OnPointerDown(const PointerEvent&) {
  setHover();
}

void SpriteButton::OnPointerExit(const PointerEvent&) {
  setNormal();
}

void SpriteButton::OnPointerUp(const PointerEvent&) {
  setNormal();
  const double now = engine().time().precise_unscaled_time();
  if (doubleClickStart >= 0 && now - doubleClickStart < kDoubleClickSeconds) {
    doubleClickStart = -1;
    Run(OnDoubleClick);
  } else {
    doubleClickStart = now;
  }
}

void SpriteButton::OnPointerClick(const PointerEvent&) {
  setNormal();
  Run(OnButtonClick);
}

}  // namespace torva
