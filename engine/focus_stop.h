// A thing in the world that the keyboard focus can rest on besides the buttons: a car of a level.
#pragma once

#include <optional>

#include "engine/component.h"
#include "engine/key.h"
#include "engine/rect.h"

namespace torva {

// Beside a box hit area; the focus ring goes round the area. Stops come before the buttons in
// the focus order, lowest focus_order first.
class FocusStop : public Component {
 public:
  virtual int focus_order() const { return 0; }
  // Whether the focus may rest here now: by default while a tap at the area's centre would
  // reach it and that centre is on the screen.
  virtual bool CanFocus() const;
  // An arrow key while the focus rests here: true when the stop took it, false to let the
  // focus move on as it does between buttons.
  virtual bool OnArrow(Key /*arrow*/) { return false; }
  // Enter or Space while the focus rests here.
  virtual void OnPress() {}
  // Where the ring goes, in screen pixels (origin bottom-left); none without an area or camera.
  // A stop on a canvas gives its widget's rectangle instead.
  virtual std::optional<Rect> ScreenRect() const;
};

}  // namespace torva
