// Toggle state and its check mark.
#include "engine/toggle.h"

namespace torva {

// Keeps the on/off state and mirrors it on the check mark. The state is stored and shown before
// listeners run, so a listener setting the same value again stops at the equality test.
void Toggle::SetIsOn(bool on) {
  if (on == is_on_) return;
  is_on_ = on;
  ShowState();
  on_value_changed_.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  is_on_ = on;
  ShowState();
}

void Toggle::SetCheckMark(Ref<GameObject> mark) {
  check_mark_ = std::move(mark);
  ShowState();
}

void Toggle::ShowState() {
  if (GameObject* mark = check_mark_.get()) mark->SetActive(is_on_);
}

void Toggle::OnPointerClick(const PointerEvent& /*event*/) {
  if (interactable_) SetIsOn(!is_on_);
}

}  // namespace torva
