// The rectangle of a user-interface element: anchors, pivot, anchored position and size.
#pragma once

#include "engine/component.h"
#include "engine/rect.h"
#include "engine/vector2.h"

namespace torva {

class Canvas;

// Positions are in canvas units with y up. The anchored position is the pivot's offset from
// the anchor point in the parent's rectangle; with the two anchors apart the element stretches
// and size_delta is what it adds to the anchored span.
class RectTransform : public Component {
 public:
  Vector2 anchored_position() const { return anchored_position_; }
  void SetAnchoredPosition(Vector2 p) { anchored_position_ = p; }
  void SetAnchoredX(float x) { anchored_position_.x = x; }
  void SetAnchoredY(float y) { anchored_position_.y = y; }
  Vector2 size_delta() const { return size_delta_; }
  void SetSizeDelta(Vector2 s) { size_delta_ = s; }
  Vector2 anchor_min() const { return anchor_min_; }
  Vector2 anchor_max() const { return anchor_max_; }
  void SetAnchors(Vector2 min, Vector2 max) {
    anchor_min_ = min;
    anchor_max_ = max;
  }
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 p) { pivot_ = p; }
  // Width and height in the element's own units (before scales up the hierarchy).
  Vector2 size() const;
  float width() const { return size().x; }
  float height() const { return size().y; }
  // The rectangle on the canvas, origin at the canvas's bottom-left corner, scales applied.
  Rect canvas_rect() const;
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
  CanvasMap canvas_map() const;

 private:
  Vector2 anchored_position_;
  Vector2 size_delta_{100, 100};
  Vector2 anchor_min_{0.5f, 0.5f};
  Vector2 anchor_max_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  bool clips_children_ = false;
};

}  // namespace torva
