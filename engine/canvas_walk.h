// Walking a canvas's widgets in drawing order, for the pointer's hit test and the display list.
#pragma once

#include "engine/canvas.h"
#include "engine/game_object.h"
#include "engine/rect.h"
#include "engine/rect_transform.h"
#include "engine/transform.h"

namespace torva {

// A canvas with no canvas above it: it is drawn, and hit, on its own.
inline bool IsRootCanvas(const Canvas& canvas) {
  for (const Transform* t = canvas.transform().parent(); t != nullptr; t = t->parent())
    if (t->game_object().GetComponent<Canvas>() != nullptr) return false;
  return true;
}

// Visits each active widget under o in drawing order as visit(object, rect, clipped, clip),
// skipping what its clipping parents cut away.
template <class Visit>
void WalkCanvas(GameObject& o, bool clipped, const Rect& clip, Visit& visit) {
  if (!o.active_in_hierarchy()) return;
  const RectTransform* rt = o.GetComponent<RectTransform>();
  Rect r;
  if (rt != nullptr) {
    r = rt->canvas_rect();
    visit(o, r, clipped, clip);
  }
  bool child_clipped = clipped;
  Rect child_clip = clip;
  if (rt != nullptr && rt->clips_children()) {
    child_clip = clipped ? Rect::Intersection(clip, r) : r;
    child_clipped = true;
  }
  for (Transform* child : o.transform().children())
    WalkCanvas(child->game_object(), child_clipped, child_clip, visit);
}

}  // namespace torva
