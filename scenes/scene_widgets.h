// Small builders of scene data that every scene uses: art by name, anchored widgets, labels and
// buttons on a canvas, sprites in the world.
#pragma once

#include <string>

#include "engine/button.h"
#include "engine/color.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "engine/vector2.h"
#include "engine/vector3.h"

namespace torva {

class Engine;

// The image "Sprites/<name>"; until the art is there, a placeholder record of the same name and
// size, which the backends draw as a plain rectangle.
Sprite Art(Engine& e, const std::string& name, int width, int height);

// A widget placed by an anchor point of its parent and its own pivot.
GameObject& Widget(Engine& e, GameObject& parent, std::string name, Vector2 anchor, Vector2 at,
                   Vector2 size, Vector2 pivot = {0.5f, 0.5f});

// Fills its parent.
GameObject& Stretch(Engine& e, GameObject& parent, std::string name);

// A label that never takes the pointer from what lies under it.
Text& Label(Engine& e, GameObject& parent, std::string name, Vector2 anchor, Vector2 at,
            Vector2 size, std::string text, int font_size);

// The least room, in canvas pixels, between a button's caption and the button's edges.
inline constexpr float kCaptionMargin = 18;

// An image button with the click sound and, when caption is not empty, a black label
// "<name>Text" on it, in a box inset by kCaptionMargin; where the button's art draws an icon
// in its top icon_height pixels, the box lies below the icon.
Button& MakeButton(Engine& e, GameObject& parent, std::string name, Vector2 anchor, Vector2 at,
                   Vector2 size, const std::string& caption, Color color, float icon_height = 0,
                   int font_size = 36);

// The label reads the string table's row `key` in the player's language (the text it was
// built with stays where there is no row); the overload takes a button's caption.
Text& Localize(Text& label, std::string key);
void Localize(Button& button, std::string key);

// The screens' backdrop, "Backdrop": the art behind the world and every other canvas, covering
// the screen on every shape, tinted; it never takes the pointer.
Image& MakeBackdrop(Engine& e, Color tint);

// A sprite in the world (not on a canvas) at a position and drawing order.
GameObject& WorldSprite(Engine& e, std::string name, const Sprite& sprite, Vector3 at, int order);

}  // namespace torva
