// Input pushed onto SDL's event queue as a player's hand would make it: the automatic player
// and the tests drive the game through the same path as a real mouse, finger or key.
#pragma once

#include <cstdint>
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

// A key by SDL's name ("Escape", "AC Back", "End", "5"); std::invalid_argument for a name SDL
// does not know.
void PushKeyPress(std::string_view name);

void PushWindowFocus(bool gained);
void PushQuit();

}  // namespace torva
