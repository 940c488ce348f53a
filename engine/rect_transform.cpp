// Laying out a user-interface rectangle inside its parent's, and keeping the result until
// something that can move it changes.
#include "engine/rect_transform.h"

#include "engine/canvas.h"
#include "engine/engine.h"
#include "engine/game_object.h"

namespace torva {
namespace {

Vector2 Mul(Vector2 a, Vector2 b) {
  return {a.x * b.x, a.y * b.y};
}

}  // namespace

// Objects in between that carry no RectTransform are skipped, so their own scale takes no part in
// the layout.
const RectTransform* ParentRect(const Transform& t) {
  for (const Transform* p = t.parent(); p != nullptr; p = p->parent())
    if (const auto* r = p->game_object().GetComponent<RectTransform>()) return r;
  return nullptr;
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
  anchored_position_ = p;
  Moved();
}

void RectTransform::SetAnchoredX(float x) {
  anchored_position_.x = x;
  Moved();
}

void RectTransform::SetAnchoredY(float y) {
  anchored_position_.y = y;
  Moved();
}

void RectTransform::SetSizeDelta(Vector2 s) {
  size_delta_ = s;
  Moved();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  anchor_min_ = min;
  anchor_max_ = max;
  Moved();
}

void RectTransform::SetPivot(Vector2 p) {
  pivot_ = p;
  Moved();
}

// Every rectangle below this one moves with it, so the whole layout goes stale.
void RectTransform::Moved() {
  // Only an attached component advances the generation. A rectangle that was never laid out needs
  // no such push: its laid_out_at_ is still 0, so the first request lays it out.
  if (attached()) engine().layout_generation().Advance();
}

Canvas* RectTransform::canvas() const {
  for (const Transform* t = &transform(); t != nullptr; t = t->parent())
    if (auto* c = t->game_object().GetComponent<Canvas>()) return c;
  return nullptr;
}

const RectTransform::Layout& RectTransform::CurrentLayout() const {
  Engine& e = engine();
  // The screen size goes in with each query, so a resize can outdate a layout without a setter
  // being called.
  return LayoutAt(e.layout_generation().Now(e.platform().screen_size()));
}

const RectTransform::Layout& RectTransform::LayoutAt(std::uint64_t generation) const {
  if (laid_out_at_ != generation) LayOut(ParentRect(transform()), generation);
  return layout_;
}

// The caller must pass what ParentRect would return. It is not checked, and it is ignored when the
// cache is already current.
const Rect& RectTransform::LaidOutRect(const RectTransform* parent,
                                       std::uint64_t generation) const {
  if (laid_out_at_ != generation) LayOut(parent, generation);
  return layout_.rect;
}

void RectTransform::LayOut(const RectTransform* parent, std::uint64_t generation) const {
  Layout l;
  if (const auto* own_canvas = GetComponent<Canvas>()) {
    // A canvas takes its size from the Canvas alone; anchors, anchored position and scale are not
    // read. Placing the pivot at size * pivot puts the bottom-left corner at 0, 0.
    l.size = own_canvas->size();
    l.map = {Mul(l.size, pivot_)};
  } else if (parent == nullptr) {
    // With no rectangle above, the anchored span is zero, so the size is just size_delta_.
    l.size = Mul(Vector2{}, anchor_max_ - anchor_min_) + size_delta_;
    l.map = {anchored_position_};
  } else {
    // This recurses up the hierarchy, but a parent already laid out at this generation answers
    // from its cache.
    const Layout& p = parent->LayoutAt(generation);
    // Example on one axis: the parent is 800 wide with pivot 0.5, offset 400 and scale 1; this
    // element has anchors 0 and 1, size delta -20, pivot 0.5 and position 0. The size is 780, the
    // anchors lie at -400 and 400, pivot_at is 0, the offset is 400, and the rectangle runs from
    // 10 to 790.
    l.size = Mul(p.size, anchor_max_ - anchor_min_) + size_delta_;
    const Vector2 parent_min = -Mul(parent->pivot(), p.size);
    const Vector2 amin = parent_min + Mul(p.size, anchor_min_);
    const Vector2 amax = parent_min + Mul(p.size, anchor_max_);
    const Vector2 pivot_at = amin + Mul(amax - amin, pivot_) + anchored_position_;
    const Vector3 s = transform().local_scale();
    // The offset is where the pivot lands on the canvas, so the element's own scale grows or
    // mirrors it around its pivot without moving the pivot.
    l.map = {p.map.offset + Mul(p.map.scale, pivot_at), Mul(p.map.scale, {s.x, s.y})};
  }
  const Vector2 lo = -Mul(pivot_, l.size);
  const Vector2 hi = lo + l.size;
  const Vector2 a = l.map.offset + Mul(l.map.scale, lo);
  const Vector2 b = l.map.offset + Mul(l.map.scale, hi);
  // A negative scale swaps the two corners; FromEdges sorts them, so width and height stay
  // non-negative.
  l.rect = Rect::FromEdges(a.x, a.y, b.x, b.y);
  layout_ = l;
  laid_out_at_ = generation;
}

}  // namespace torva
