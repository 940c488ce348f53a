// Where a tap reaches a named button.
#include "app/button_point.h"

#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/graphic.h"
#include "engine/rect_transform.h"
#include "engine/transform.h"

namespace torva {

std::optional<Vector2> ButtonTapPoint(const Engine& engine, std::string_view name) {
  for (Button* button : engine.FindComponents<Button>()) {
    if (button->game_object().name() != name || !button->interactable()) continue;
    const auto* rt = button->GetComponent<RectTransform>();
    const Canvas* canvas = rt != nullptr ? rt->canvas() : nullptr;
    if (canvas == nullptr) continue;
    const Vector2 at = canvas->CanvasToScreen(rt->canvas_rect().Center());
    // The click goes to the nearest button at or above what is hit; it must be this one.
    const Graphic* hit = engine.CanvasHit(at);
    for (const Transform* t = hit != nullptr ? &hit->transform() : nullptr; t != nullptr;
         t = t->parent()) {
      if (const auto* reached = t->game_object().GetComponent<Button>();
          reached != nullptr && reached->is_active_and_enabled()) {
        if (reached == button) return at;
        break;
      }
    }
  }
  return std::nullopt;
}

}  // namespace torva
