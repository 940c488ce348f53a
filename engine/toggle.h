// An on/off widget: a click flips it; its check mark object shows the state.
#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/listeners.h"
#include "engine/ref.h"

namespace torva {

class Toggle : public Component {
 public:
  bool is_on() const { return is_on_; }
  // Listeners hear only real changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  // Shown while on, hidden while off.
  void SetCheckMark(Ref<GameObject> mark);
  Listeners<bool>& on_value_changed() { return on_value_changed_; }

 protected:
  void OnPointerClick(const PointerEvent& event) override;
  bool HandlesCanvasPointer() const override { return true; }

 private:
  void ShowState();
  Listeners<bool> on_value_changed_;
  Ref<GameObject> check_mark_;
  bool is_on_ = false;
  bool interactable_ = true;
};

}  // namespace torva
