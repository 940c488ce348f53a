// A clickable widget with listeners; a press counts when released over it.
#pragma once

#include "engine/component.h"
#include "engine/listeners.h"

namespace torva {

class Button : public Component {
 public:
  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  Listeners<>& on_click() { return on_click_; }
  // What a release over the button does: the listeners run when it is live and interactable.
  void Click();

 protected:
  void OnPointerClick(const PointerEvent& event) override;
  bool HandlesCanvasPointer() const override { return true; }

 private:
  Listeners<> on_click_;
  bool interactable_ = true;
};

}  // namespace torva
