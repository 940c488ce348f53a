// Laying out a user-interface rectangle inside its parent's.
#include "engine/rect_transform.h"

#include "engine/canvas.h"
#include "engine/game_object.h"

namespace torva {
namespace {

const RectTransform* ParentRect(const RectTransform& rt) {
  for (const Transform* t = rt.transform().parent(); t != nullptr; t = t->parent())
    if (const auto* p = t->game_object().GetComponent<RectTransform>()) return p;
  return nullptr;
}

Vector2 Mul(Vector2 a, Vector2 b) {
  return {a.x * b.x, a.y * b.y};
}

}  // namespace

Canvas* RectTransform::canvas() const {
  for (const Transform* t = &transform(); t != nullptr; t = t->parent())
    if (auto* c = t->game_object().GetComponent<Canvas>()) return c;
  return nullptr;
}

Vector2 RectTransform::size() const {
  if (const auto* own_canvas = GetComponent<Canvas>()) return own_canvas->size();
  const RectTransform* parent = ParentRect(*this);
  const Vector2 parent_size = parent != nullptr ? parent->size() : Vector2{};
  return Mul(parent_size, anchor_max_ - anchor_min_) + size_delta_;
}

RectTransform::CanvasMap RectTransform::canvas_map() const {
  if (const auto* own_canvas = GetComponent<Canvas>()) return {Mul(own_canvas->size(), pivot_)};
  const RectTransform* parent = ParentRect(*this);
  if (parent == nullptr) return {anchored_position_};
  const Vector2 ps = parent->size();
  const Vector2 parent_min = -Mul(parent->pivot(), ps);
  const Vector2 amin = parent_min + Mul(ps, anchor_min_);
  const Vector2 amax = parent_min + Mul(ps, anchor_max_);
  const Vector2 pivot_at = amin + Mul(amax - amin, pivot_) + anchored_position_;
  const CanvasMap pm = parent->canvas_map();
  const Vector3 s = transform().local_scale();
  return {pm.offset + Mul(pm.scale, pivot_at), Mul(pm.scale, {s.x, s.y})};
}

Rect RectTransform::canvas_rect() const {
  const CanvasMap m = canvas_map();
  const Vector2 sz = size();
  const Vector2 lo = -Mul(pivot_, sz);
  const Vector2 hi = lo + sz;
  const Vector2 a = m.offset + Mul(m.scale, lo);
  const Vector2 b = m.offset + Mul(m.scale, hi);
  return Rect::FromEdges(a.x, a.y, b.x, b.y);
}

}  // namespace torva
