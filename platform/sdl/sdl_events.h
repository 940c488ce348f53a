// Input pushed onto SDL's event queue as a player's hand would make it: the automatic player
// and the tests drive the game through the same path as a real mouse, finger or key.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/vector2.h"

namespace torva {

// Window points: origin at the window's top-left, y down (SDL_Init must have run: an SdlGame).
// Each throws std::runtime_error when SDL refuses the event.
void PushMouseMotion(Vector2 window);
void PushMouseButton(Vector2 window, bool down);  // the left button

enum class FingerPhase { Down, Move, Up };
// normalized: 0..1 across the window's width and height.
void PushFinger(FingerPhase phase, std::int64_t finger, Vector2 normalized);

// A key by SDL's name ("Escape", "AC Back", "End", "5", "Tab"), with Shift held or not;
// std::invalid_argument for a name SDL does not know.
void PushKeyPress(std::string_view name, bool shift = false);

// A turn of the mouse wheel, or a touchpad's stroke, in notches: positive up the page (away
// from the player), as SDL counts them.
void PushMouseWheel(float notches);

// A game controller plugged in as SDL's virtual one: the game hears it arrive, and its buttons
// by SDL's names ("a", "b", "dpup", "leftshoulder"). The game sees a change at its next frame.
class VirtualController {
 public:
  // std::runtime_error when SDL cannot attach one (SDL_Init must have run).
  VirtualController();
  ~VirtualController();
  VirtualController(const VirtualController&) = delete;
  VirtualController& operator=(const VirtualController&) = delete;

  // std::invalid_argument for a name SDL does not know.
  void SetButton(std::string_view name, bool down);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

void PushWindowFocus(bool gained);
void PushQuit();

}  // namespace torva
