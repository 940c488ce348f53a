// Gives the button on the same object its click sound.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/listeners.h"
#include "engine/ref.h"

namespace torva {

class Button;

class ButtonClickSound : public Component {
 public:
  static constexpr float kVolume = 0.85f;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string ClickSound = "Click_1";
  Ref<Button> button;
  std::vector<ListenerId> added_;
};

}  // namespace torva
