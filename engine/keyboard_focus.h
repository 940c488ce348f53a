// Play without a pointer: a focus that Tab and the arrow keys move between the things a tap
// could press, a ring round it, and Enter or Space to press it.
#pragma once

#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/key.h"
#include "engine/rect.h"
#include "engine/ref.h"

namespace torva {

class Button;
class FocusRing;
class FocusStop;
class GameObject;

// One per scene, on an object of its own: it adds a root canvas drawn over every other and the
// FocusRing on it. The focus may rest on a focus stop (FocusStop::CanFocus) or on a button a tap
// at its centre would press (active, interactable, on the screen, not covered); the stops come
// first, then the buttons in reading order: rows from the top, each from the left.
//
// Tab and Shift+Tab move it to the next and previous, round at the ends. An arrow goes to the
// focused stop first (a car slides with it); otherwise Up and Left move it back, Down and Right
// on. With nothing focused, Tab or an arrow takes the first, Shift+Tab the last. Enter and Space
// press the focused button exactly as a tap does (Button::Click). A press of the pointer puts
// the focus away; so does whatever leaves the focused thing unreachable.
class KeyboardFocus : public Component {
 public:
  static constexpr int kRingSortOrder = 100;

  // Where the focus rests; nullptr when nowhere.
  GameObject* focused() const;
  // Everything the focus may rest on now, in order.
  std::vector<GameObject*> Order();

 protected:
  void Awake() override;
  void Update() override;
  void LateUpdate() override;

 private:
  struct Stop {
    GameObject* object = nullptr;
    Button* button = nullptr;
    FocusStop* stop = nullptr;
    Rect screen;  // where the ring goes
  };
  // The stop of `object` when the focus may rest there now.
  std::optional<Stop> StopOf(GameObject& object) const;
  std::optional<Stop> ButtonStop(Button& button) const;
  void Collect();
  // Moves the focus `step` places along the order (from nowhere: +1 the first, -1 the last).
  void Move(int step);
  void Arrow(Key arrow);
  void Press();

  Ref<GameObject> focused_;
  Ref<FocusRing> ring_;
  std::vector<Stop> stops_;  // kept between frames so collecting them allocates nothing new
};

}  // namespace torva
