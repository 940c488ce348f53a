// The rectangle of a user-interface element: anchors, pivot, anchored position and size.
#pragma once

#include <cstdint>

#include "engine/component.h"
#include "engine/rect.h"
#include "engine/vector2.h"

namespace torva {

class Canvas;
class Transform;

// Positions are in canvas units with y up. The anchored position is the pivot's offset from
// the anchor point in the parent's rectangle; with the two anchors apart the element stretches
// and size_delta is what it adds to the anchored span.
//
// The layout is cached: each setter (and a scale, a reparent, a screen resize) advances the
// engine's layout generation, and a rectangle laid out at an older one is laid out again when
// it is next asked for, from its parent's.
class RectTransform : public Component {
 public:
  Vector2 anchored_position() const { return anchored_position_; }
  void SetAnchoredPosition(Vector2 p);
  void SetAnchoredX(float x);
  void SetAnchoredY(float y);
  Vector2 size_delta() const { return size_delta_; }
  void SetSizeDelta(Vector2 s);
  Vector2 anchor_min() const { return anchor_min_; }
  Vector2 anchor_max() const { return anchor_max_; }
  void SetAnchors(Vector2 min, Vector2 max);
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 p);
  // Width and height in the element's own units (before scales up the hierarchy).
  Vector2 size() const { return CurrentLayout().size; }
  float width() const { return size().x; }
  float height() const { return size().y; }
  // The rectangle on the canvas, origin at the canvas's bottom-left corner, scales applied.
  Rect canvas_rect() const { return CurrentLayout().rect; }
  // The canvas this element lies in, or nullptr when it is not under one.
  Canvas* canvas() const;
  // Children outside this rectangle are not drawn and not hit (a scroll view's viewport).
  bool clips_children() const { return clips_children_; }
  void SetClipsChildren(bool clips) { clips_children_ = clips; }

  // The affine map from this element's pivot space to canvas units: offset + scale * point.
  struct CanvasMap {
    Vector2 offset;
    Vector2 scale{1, 1};
  };
  CanvasMap canvas_map() const { return CurrentLayout().map; }

  // The layout pass's way in: the rectangle at `generation` (the engine's current one), with
  // the nearest rectangle above already known, so nothing is looked up on the way.
  const Rect& LaidOutRect(const RectTransform* parent, std::uint64_t generation) const;

 private:
  struct Layout {
    Vector2 size;
    CanvasMap map;
    Rect rect;
  };
  const Layout& CurrentLayout() const;
  const Layout& LayoutAt(std::uint64_t generation) const;
  void LayOut(const RectTransform* parent, std::uint64_t generation) const;
  void Moved();

  Vector2 anchored_position_;
  Vector2 size_delta_{100, 100};
  Vector2 anchor_min_{0.5f, 0.5f};
  Vector2 anchor_max_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  bool clips_children_ = false;
  // The layout cache; laid_out_at_ 0 is never current.
  mutable Layout layout_;
  mutable std::uint64_t laid_out_at_ = 0;
};

// The nearest rectangle above t (not t's own), or nullptr.
const RectTransform* ParentRect(const Transform& t);

}  // namespace torva
