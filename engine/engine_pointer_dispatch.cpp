// Pointer dispatch: what lies under the pointer, and which hooks hear a press, a drag, a
// release and a click.
#include <cstdint>

#include "engine/box_hit_area_2d.h"
#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/canvas_walk.h"
#include "engine/engine.h"
#include "engine/graphic.h"
#include "engine/sprite_renderer.h"

namespace torva {
namespace {

// Canvas presses become drags once the pointer has moved this far (screen pixels).
constexpr float kDragThreshold = 10;

// Climbs from start, itself included, to the first object with an enabled component that satisfies
// pred. The canvas test comes after the component test, so a handler on the canvas's own object
// still counts but nothing above it does. A null start gives null.
template <class Pred>
GameObject* NearestUp(GameObject* start, Pred pred) {
  for (GameObject* o = start; o != nullptr;) {
    for (const auto& c : o->components())
      if (c->is_active_and_enabled() && pred(*c)) return o;
    if (o->GetComponent<Canvas>() != nullptr) return nullptr;
    Transform* parent = o->transform().parent();
    o = parent == nullptr ? nullptr : &parent->game_object();
  }
  return nullptr;
}

}  // namespace

// Finds the topmost hit area at a world point by the draw order of the sprite on the same object:
// order 2 beats order 1, and at equal orders the higher sequence wins. An area without a sprite
// counts as order 0 with its own sequence.
BoxHitArea2D* Engine::RayCast2D(Vector2 point) const {
  BoxHitArea2D* best = nullptr;
  int best_order = 0;
  std::uint64_t best_sequence = 0;
  for (BoxHitArea2D* h : hit_areas_) {
    if (!h->is_active_and_enabled() || h->destroy_pending() || !h->bounds().Contains(point))
      continue;
    const SpriteRenderer* r = h->game_object().GetComponent<SpriteRenderer>();
    const int order = r != nullptr ? r->sorting_order() : 0;
    const std::uint64_t sequence = r != nullptr ? r->sequence_ : h->sequence_;
    if (best == nullptr || order > best_order ||
        (order == best_order && sequence > best_sequence)) {
      best = h;
      best_order = order;
      best_sequence = sequence;
    }
  }
  return best;
}

// Finds the topmost graphic at a screen point among the root canvases on one side of the world.
// Graphics that are not raycast targets are passed over, so what lies beneath them can be hit.
Graphic* Engine::CanvasHit(Vector2 screen, bool behind_world) const {
  Graphic* best = nullptr;
  int best_order = 0;
  std::uint64_t best_canvas = 0;
  for (Canvas* canvas : canvases_) {
    if (!canvas->is_active_and_enabled() || !IsRootCanvas(*canvas)) continue;
    const int order = canvas->sort_order();
    if ((order < 0) != behind_world) continue;
    // A later-drawn canvas wins; within one canvas the last graphic drawn wins.
    if (best != nullptr &&
        (order < best_order || (order == best_order && canvas->sequence_ < best_canvas)))
      continue;
    const Vector2 p = canvas->ScreenToCanvas(screen);
    Graphic* hit = nullptr;
    auto visit = [&](GameObject& o, const Rect& r, bool clipped, const Rect& clip) {
      if (!r.Contains(p) || (clipped && !clip.Contains(p))) return;
      for (const auto& c : o.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get());
            g != nullptr && g->is_active_and_enabled() && g->raycast_target())
          hit = g;
    };
    WalkCanvas(canvas->game_object(), false, Rect{}, visit);
    if (hit != nullptr) {
      best = hit;
      best_order = order;
      best_canvas = canvas->sequence_;
    }
  }
  return best;
}

// Searches front to back: front canvases, the world, then the canvases behind. A graphic that is
// hit ends the search even when no handler is found above it; the target then has a null object
// but canvas set, so the world beneath hears nothing.
Engine::PointerTarget Engine::FindPointerTarget(Vector2 screen) const {
  const auto canvas_target = [this](Graphic& g) {
    GameObject* handler =
        NearestUp(&g.game_object(), [](const Component& c) { return c.HandlesCanvasPointer(); });
    return PointerTarget{handler, true};
  };
  if (Graphic* g = CanvasHit(screen, false)) return canvas_target(*g);
  if (const Camera* camera = main_camera()) {
    const Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    if (BoxHitArea2D* h = RayCast2D(world.xy())) return {&h->game_object(), false};
  }
  if (Graphic* g = CanvasHit(screen, true)) return canvas_target(*g);
  return {};
}

template <class Hook>
void Engine::Send(const Ref<GameObject>& target, const char* hook_name, Hook hook) {
  GameObject* o = target.get();
  if (o == nullptr || !o->active_in_hierarchy_ || o->destroy_pending_) return;
  // A hook may add components and so move the vector's storage; an index, with the size read anew
  // each time, stays valid where an iterator would not.
  for (std::size_t i = 0; i < o->components_.size(); ++i) {
    Component& c = *o->components_[i];
    if (c.live_ && !c.destroy_pending_) Call(c, hook_name, [&] { hook(c); });
  }
}

// Finds the target once, then sends hover changes, press or drag, and release, in that order. The
// hover, press and drag targets are kept as Refs between frames, so one destroyed meanwhile reads
// as null and Send skips it.
void Engine::DispatchPointer() {
  if (!input_.pointer_present()) return;
  const Vector2 position = input_.pointer_position();
  const PointerTarget hit = FindPointerTarget(position);
  PointerEvent event{position, press_position_, input_.pointer_delta()};

  if (hover_.get() != hit.object) {
    Send(hover_, "OnPointerExit", [&](Component& c) { c.OnPointerExit(event); });
    hover_ = hit.object != nullptr ? MakeRef(*hit.object) : Ref<GameObject>();
    Send(hover_, "OnPointerEnter", [&](Component& c) { c.OnPointerEnter(event); });
  }

  if (input_.pointer_went_down()) {
    press_position_ = position;
    event.press_position = position;
    dragging_ = false;
    drag_target_ = {};
    pressed_ = hit.object != nullptr ? MakeRef(*hit.object) : Ref<GameObject>();
    pressed_on_canvas_ = hit.canvas;
    Send(pressed_, "OnPointerDown", [&](Component& c) { c.OnPointerDown(event); });
  } else if (input_.pointer_held()) {
    if (!pressed_on_canvas_) {
      // World objects hear the drag every frame the pointer stays down.
      Send(pressed_, "OnPointerDrag", [&](Component& c) { c.OnPointerDrag(event); });
    } else {
      // A press at (100, 100) becomes a drag at (106, 108), exactly 10 away. The flag is set even
      // when no drag handler turns up, so the search runs once per press.
      if (!dragging_ && Vector2::Distance(position, press_position_) >= kDragThreshold) {
        dragging_ = true;
        GameObject* from = pressed_.get();
        // The press may have landed on a graphic without a pointer handler; what is under the
        // pointer now then starts the search.
        if (from == nullptr && hit.canvas) from = hit.object;
        GameObject* d = NearestUp(from, [](const Component& c) { return c.HandlesCanvasDrag(); });
        if (d != nullptr) {
          drag_target_ = MakeRef(*d);
          Send(drag_target_, "OnBeginDrag", [&](Component& c) { c.OnBeginDrag(event); });
          // A drag taken over by a parent (a list under a button) cancels the press.
          if (d != pressed_.get()) {
            Send(pressed_, "OnPointerUp", [&](Component& c) { c.OnPointerUp(event); });
            // Emptied so that the release sends neither a second OnPointerUp nor a click.
            pressed_ = {};
          }
        }
      }
      if (dragging_)
        Send(drag_target_, "OnPointerDrag", [&](Component& c) { c.OnPointerDrag(event); });
    }
  }

  // Not an else: a press and a release within one frame must both be handled.
  if (input_.pointer_went_up()) {
    Send(pressed_, "OnPointerUp", [&](Component& c) { c.OnPointerUp(event); });
    // The first test keeps a lost or empty press from matching an empty hit, null against null.
    if (pressed_ && pressed_.get() == hit.object)
      Send(pressed_, "OnPointerClick", [&](Component& c) { c.OnPointerClick(event); });
    if (dragging_) Send(drag_target_, "OnEndDrag", [&](Component& c) { c.OnEndDrag(event); });
    pressed_ = {};
    drag_target_ = {};
    dragging_ = false;
  }
}

}  // namespace torva
