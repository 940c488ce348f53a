// Button clicks.
#include "engine/button.h"

namespace torva {

void Button::Click() {
  if (interactable_ && is_active_and_enabled()) on_click_.Invoke();
}

void Button::OnPointerClick(const PointerEvent& /*event*/) {
  Click();
}

}  // namespace torva
