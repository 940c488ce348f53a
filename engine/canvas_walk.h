// Walking a canvas's widgets in drawing order, for the pointer's hit test and the display list.
#pragma once

#include <cstdint>

#include "engine/canvas.h"
#include "engine/engine.h"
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

namespace canvas_walk {

// `parent` is the nearest rectangle above o, carried down so that none is looked up.
template <class Visit>
void Walk(GameObject& o, const RectTransform* parent, std::uint64_t generation, bool clipped,
          const Rect& clip, Visit& visit) {
  if (!o.active_in_hierarchy()) return;
  const RectTransform* rt = o.GetComponent<RectTransform>();
  Rect r;
  if (rt != nullptr) {
    r = rt->LaidOutRect(parent, generation);
    visit(o, r, clipped, clip);
  }
  bool child_clipped = clipped;
  Rect child_clip = clip;
  if (rt != nullptr && rt->clips_children()) {
    child_clip = clipped ? Rect::Intersection(clip, r) : r;
    child_clipped = true;
  }
  const RectTransform* child_parent = rt != nullptr ? rt : parent;
  for (Transform* child : o.transform().children())
    Walk(child->game_object(), child_parent, generation, child_clipped, child_clip, visit);
}

}  // namespace canvas_walk

// Visits each active widget under root in drawing order as visit(object, rect, clipped, clip),
// skipping what its clipping parents cut away. It is the frame's layout pass too: a rectangle
// that went stale is laid out again from its parent's, which the walk has just reached.
template <class Visit>
void WalkCanvas(GameObject& root, bool clipped, const Rect& clip, Visit& visit) {
  Engine& e = root.engine();
  const std::uint64_t generation = e.layout_generation().Now(e.platform().screen_size());
  canvas_walk::Walk(root, ParentRect(root.transform()), generation, clipped, clip, visit);
}

}  // namespace torva
