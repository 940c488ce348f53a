// A vertical scroll area: the pointer drags its content inside its viewport, with inertia
// after a flick and an elastic pull back when the content is dragged past its ends.
#pragma once

#include "engine/component.h"
#include "engine/listeners.h"
#include "engine/rect_transform.h"
#include "engine/ref.h"
#include "engine/vector2.h"

namespace torva {

class ScrollView : public Component {
 public:
  enum class Movement { Unrestricted, Elastic, Clamped };

  // The content should be anchored at the top of the viewport (pivot y 1).
  void SetContent(Ref<RectTransform> content) { content_ = std::move(content); }
  // The viewport clips the content; without one the scroll view's own rectangle is used.
  void SetViewport(Ref<RectTransform> viewport);
  RectTransform* content() const { return content_.get(); }
  RectTransform* viewport() const;

  Movement movement() const { return movement_; }
  void SetMovement(Movement movement) { movement_ = movement; }
  bool inertia() const { return inertia_; }
  void SetInertia(bool inertia) { inertia_ = inertia; }
  // Fraction of the speed kept after one second of free motion.
  float deceleration_rate() const { return deceleration_rate_; }
  void SetDecelerationRate(float rate) { deceleration_rate_ = rate; }
  // Seconds the elastic pull-back takes, roughly.
  float elasticity() const { return elasticity_; }
  void SetElasticity(float elasticity) { elasticity_ = elasticity; }
  float velocity() const { return velocity_; }
  bool dragging() const { return dragging_; }

  // 1 with the content's top at the viewport's top, 0 with its bottom at the viewport's bottom.
  float vertical_normalized_position() const;
  // Moves the content and stops any motion; listeners hear of it in this frame's late update.
  void SetVerticalNormalizedPosition(float position);

  // Moves the content on towards its end by `units` (canvas units; negative: back towards its
  // top), held within its ends, and stops any motion.
  void ScrollBy(float units);
  void ScrollToTop();
  void ScrollToBottom();

  // Runs once per frame in which the content moved, with (0, vertical normalized position).
  Listeners<Vector2>& on_value_changed() { return on_value_changed_; }
  Listeners<>& on_begin_drag() { return on_begin_drag_; }

 protected:
  void OnEnable() override;
  // A mouse wheel or touchpad scrolls the view while the pointer is over it, not over a panel
  // that covers it.
  void Update() override;
  void LateUpdate() override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnPointerDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  bool HandlesCanvasPointer() const override { return true; }
  bool HandlesCanvasDrag() const override { return true; }

 private:
  // How far the content must move (canvas units, y up) to sit within the viewport's ends.
  float OutOfBounds(float content_y) const;
  float CanvasScale() const;
  void SetContentY(float y);

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  Listeners<Vector2> on_value_changed_;
  Listeners<> on_begin_drag_;
  Movement movement_ = Movement::Elastic;
  bool inertia_ = true;
  float deceleration_rate_ = 0.135f;
  float elasticity_ = 0.1f;
  float velocity_ = 0;  // anchored units per second
  float elastic_speed_ = 0;
  bool dragging_ = false;
  float drag_start_pointer_y_ = 0;  // canvas units
  float drag_start_content_y_ = 0;
  float previous_content_y_ = 0;
  bool has_previous_ = false;
};

}  // namespace torva
