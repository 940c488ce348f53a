// Where a focus stop in the world is on the screen, and whether it can take the focus.
#include "engine/focus_stop.h"

#include "engine/box_hit_area_2d.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/game_object.h"

namespace torva {

std::optional<Rect> FocusStop::ScreenRect() const {
  const auto* area = GetComponent<BoxHitArea2D>();
  const Camera* camera = engine().main_camera();
  if (area == nullptr || camera == nullptr) return std::nullopt;
  const Rect b = area->bounds();
  const Vector3 lo = camera->WorldToScreenPoint({b.Left(), b.Bottom(), 0});
  const Vector3 hi = camera->WorldToScreenPoint({b.Right(), b.Top(), 0});
  return Rect::FromEdges(lo.x, lo.y, hi.x, hi.y);
}

bool FocusStop::CanFocus() const {
  const auto* area = GetComponent<BoxHitArea2D>();
  if (!is_active_and_enabled() || area == nullptr || !area->is_active_and_enabled()) return false;
  const std::optional<Rect> screen = ScreenRect();
  const ScreenSize size = engine().platform().screen_size();
  const Rect whole{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
  // As the pointer goes: a widget over the world takes the tap first.
  return screen && whole.Contains(screen->Center()) &&
         engine().CanvasHit(screen->Center()) == nullptr &&
         engine().RayCast2D(area->bounds().Center()) == area;
}

}  // namespace torva
