// A difficulty button of the menu: a press hands its difficulty to the menu's action.
#pragma once

#include <functional>

#include "engine/component.h"
#include "engine/listeners.h"
#include "engine/ref.h"
#include "levels/difficulty.h"

namespace torva {

class Button;

// Its press handler is added each time it is enabled and removed each time it is disabled, so
// a button hidden and shown again still acts once per press.
class ButtonChooseDifficulty : public Component {
 public:
  Difficulty difficulty = Difficulty::EASY;
  Ref<Button> button;  // none: the button on the same object
  std::function<void(Difficulty)> actionClick;

  void Init(std::function<void(Difficulty)> action);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnClick();

  // The button the handler went to, which `button` may no longer name.
  Ref<Button> listened_;
  ListenerId listener_ = 0;
};

}  // namespace torva
