// Pointer, touches and keys as of the current frame; a backend feeds it between frames.
#pragma once

#include <bitset>

#include "engine/key.h"
#include "engine/vector2.h"

namespace torva {

class Input {
 public:
  // Screen pixels, origin at the bottom-left corner.
  Vector2 pointer_position() const { return position_; }
  Vector2 pointer_delta() const { return position_ - previous_position_; }
  // Whether the backend has reported a pointer at all (a mouse over the window, a finger).
  bool pointer_present() const { return present_; }
  bool pointer_held() const { return held_; }
  bool pointer_went_down() const { return went_down_; }
  bool pointer_went_up() const { return went_up_; }
  int touch_count() const { return touch_count_; }
  bool KeyWentDown(Key key) const { return keys_down_.test(static_cast<int>(key)); }
  // How far a mouse wheel or a touchpad scrolled this frame, in screen pixels: positive on
  // towards the end of a page (the wheel turned towards the player), negative back to its top.
  float scroll() const { return scroll_; }

  // Backend side. The state set here is what the next frame sees.
  void SetPointer(Vector2 screen_position, bool held);
  void SetTouchCount(int count) { touch_count_ = count < 0 ? 0 : count; }
  void PressKey(Key key) { pending_keys_.set(static_cast<int>(key)); }
  // Adds to the next frame's scroll; a value that is not finite is ignored.
  void AddScroll(float screen_pixels);

 private:
  friend class Engine;
  void BeginFrame();

  Vector2 position_;
  Vector2 previous_position_;
  Vector2 next_position_;
  bool present_ = false;
  bool had_position_ = false;
  bool next_held_ = false;
  bool held_ = false;
  bool went_down_ = false;
  bool went_up_ = false;
  int touch_count_ = 0;
  std::bitset<kKeyCount> keys_down_;
  std::bitset<kKeyCount> pending_keys_;
  float scroll_ = 0;
  float pending_scroll_ = 0;
};

}  // namespace torva
