// Where a tap reaches a named button of the canvas, for the game's scripted runs.
#pragma once

#include <optional>
#include <string_view>

#include "engine/engine.h"
#include "engine/vector2.h"

namespace torva {

// The screen point (pixels, origin bottom-left) at the centre of the first active, interactable
// button of that object name, when a press there reaches that button and nothing on top of it.
// None while there is no such button, it takes no presses, or something covers its centre.
std::optional<Vector2> ButtonTapPoint(const Engine& engine, std::string_view name);

}  // namespace torva
