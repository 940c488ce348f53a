// Vertical scrolling: drag, inertia, elastic ends and value-changed events.
#include "engine/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas.h"
#include "engine/engine.h"
#include "engine/graphic.h"

namespace torva {
namespace {

// How far the content follows a drag past its end: less and less the further it goes.
float RubberDelta(float over, float view_size) {
  // With no viewport height to scale by, the whole distance comes back, so the caller's
  // subtraction leaves the content following the pointer one to one.
  if (view_size <= 0) return over;
  const float sign = over < 0 ? -1.0f : 1.0f;
  // The result keeps the sign of over and stays below view_size: in a view of 1000, a pull of 100
  // gives about 52 and a pull of 1000 about 355.
  return (1 - 1 / (std::abs(over) * 0.55f / view_size + 1)) * view_size * sign;
}

// A critically damped spring towards target; velocity carries over between frames.
float SmoothDamp(float current, float target, float& velocity, float smooth_time, float dt) {
  // The floor keeps omega finite when the elasticity is set to 0.
  smooth_time = std::max(0.0001f, smooth_time);
  const float omega = 2 / smooth_time;
  const float x = omega * dt;
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // True when the step reached or crossed the target from either side; snapping there stops the
  // spring from swinging past it.
  if ((target - current > 0) == (output > target)) {
    output = target;
    velocity = 0;
  }
  return output;
}

}  // namespace

void ScrollView::SetViewport(Ref<RectTransform> viewport) {
  viewport_ = std::move(viewport);
  if (RectTransform* v = viewport_.get()) v->SetClipsChildren(true);
}

RectTransform* ScrollView::viewport() const {
  if (RectTransform* v = viewport_.get()) return v;
  return GetComponent<RectTransform>();
}

// Canvas units per anchored unit, taken from the content's parent because anchored positions are
// measured in its space. A zero scale becomes 1, since callers divide by the result.
float ScrollView::CanvasScale() const {
  const RectTransform* c = content_.get();
  if (c == nullptr) return 1;
  const Transform* parent = c->transform().parent();
  const RectTransform* p =
      parent != nullptr ? parent->game_object().GetComponent<RectTransform>() : nullptr;
  const float s = p != nullptr ? p->canvas_map().scale.y : 1;
  return s != 0 ? s : 1;
}

float ScrollView::OutOfBounds(float content_y) const {
  const RectTransform* c = content_.get();
  const RectTransform* v = viewport();
  if (c == nullptr || v == nullptr) return 0;
  const float scale = CanvasScale();
  const Rect cr = c->canvas_rect();
  const Rect vr = v->canvas_rect();
  // canvas_rect() describes the content where it is now, so both edges are shifted by the proposed
  // move. This tests a position without applying it: 30 anchored units at scale 2 shift the edges
  // by 60.
  const float d = (content_y - c->anchored_position().y) * scale;
  const float top = cr.Top() + d, bottom = cr.Bottom() + d;
  float offset = 0;
  // Content no taller than the viewport has no free range and is always aligned to the top. Taller
  // content is corrected only when a gap opens at one end.
  if (cr.height <= vr.height || top < vr.Top())
    offset = vr.Top() - top;
  else if (bottom > vr.Bottom())
    offset = vr.Bottom() - bottom;
  return offset / scale;
}

float ScrollView::vertical_normalized_position() const {
  const RectTransform* c = content_.get();
  const RectTransform* v = viewport();
  if (c == nullptr || v == nullptr) return 1;
  const Rect cr = c->canvas_rect();
  const Rect vr = v->canvas_rect();
  const float hidden = cr.height - vr.height;
  // Content that fits has nothing hidden to divide by, so the answer is just one end or the other.
  if (hidden <= 0) return vr.Bottom() > cr.Bottom() ? 1.0f : 0.0f;
  return (vr.Bottom() - cr.Bottom()) / hidden;
}

void ScrollView::SetVerticalNormalizedPosition(float position) {
  RectTransform* c = content_.get();
  const RectTransform* v = viewport();
  if (c == nullptr || v == nullptr) return;
  const Rect cr = c->canvas_rect();
  const Rect vr = v->canvas_rect();
  const float hidden = cr.height - vr.height;
  // At position 1 the whole hidden height lies below the viewport, so the tops meet; at 0 the
  // bottoms meet.
  const float target_bottom = vr.Bottom() - position * hidden;
  SetContentY(c->anchored_position().y + (target_bottom - cr.Bottom()) / CanvasScale());
  velocity_ = 0;
  elastic_speed_ = 0;
}

void ScrollView::ScrollBy(float units) {
  RectTransform* c = content_.get();
  // A NaN or infinite distance would otherwise stay in the content's position and spoil every
  // later sum.
  if (c == nullptr || !std::isfinite(units)) return;
  float y = c->anchored_position().y + units / CanvasScale();
  // The correction is measured at the proposed y, so adding it lands exactly on the end that was
  // passed, whatever the movement mode.
  y += OutOfBounds(y);
  SetContentY(y);
  velocity_ = 0;
  elastic_speed_ = 0;
}

void ScrollView::ScrollToTop() {
  // Further than the whole content: the ends hold it at its top.
  if (const RectTransform* c = content_.get(); c != nullptr && viewport() != nullptr)
    ScrollBy(-(c->canvas_rect().height + viewport()->canvas_rect().height));
}

void ScrollView::ScrollToBottom() {
  // A deliberate overshoot: ScrollBy's correction brings the content back to its bottom, or to its
  // top when it is shorter than the viewport.
  if (const RectTransform* c = content_.get(); c != nullptr && viewport() != nullptr)
    ScrollBy(c->canvas_rect().height + viewport()->canvas_rect().height);
}

void ScrollView::Update() {
  const Input& input = engine().input();
  const float wheel = input.scroll();
  const RectTransform* c = content_.get();
  // The wheel is ignored during a drag, because the drag sets the content from its own starting
  // point and would undo the scroll.
  if (wheel == 0 || dragging_ || !input.pointer_present() || c == nullptr) return;
  const Canvas* canvas = c->canvas();
  const Graphic* hit = engine().CanvasHit(input.pointer_position());
  if (canvas == nullptr || hit == nullptr || !hit->transform().IsChildOf(transform())) return;
  ScrollBy(wheel / canvas->scale_factor());
}

void ScrollView::SetContentY(float y) {
  if (RectTransform* c = content_.get()) c->SetAnchoredY(y);
}

void ScrollView::OnEnable() {
  // Forgetting the previous position keeps a move made while disabled from being reported as a
  // change in the first frame.
  has_previous_ = false;
  dragging_ = false;
  velocity_ = 0;
}

void ScrollView::OnPointerDown(const PointerEvent& /*event*/) {
  velocity_ = 0;  // a finger on the list stops it
  elastic_speed_ = 0;
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
  const RectTransform* c = content_.get();
  if (c == nullptr) return;
  const Canvas* canvas = c->canvas();
  const float factor = canvas != nullptr ? canvas->scale_factor() : 1;
  dragging_ = true;
  velocity_ = 0;
  // Both starting points are kept and each drag event works from them, not from the last event, so
  // the rubber band's shortening never builds up and vanishes when the pointer returns.
  drag_start_pointer_y_ = event.position.y / factor;
  drag_start_content_y_ = c->anchored_position().y;
  on_begin_drag_.Invoke();
}

void ScrollView::OnPointerDrag(const PointerEvent& event) {
  const RectTransform* c = content_.get();
  if (!dragging_ || c == nullptr) return;
  const Canvas* canvas = c->canvas();
  const float factor = canvas != nullptr ? canvas->scale_factor() : 1;
  const float moved = (event.position.y / factor - drag_start_pointer_y_) / CanvasScale();
  float y = drag_start_content_y_ + moved;
  const float offset = OutOfBounds(y);
  if (offset != 0 && movement_ != Movement::Unrestricted) {
    // This puts y exactly on the end, which is where Clamped stops. Elastic then gives back part
    // of the overshoot: at scale 1, an offset of -100 in a view of 1000 leaves the content about
    // 52 past the end.
    y += offset;
    if (movement_ == Movement::Elastic) {
      const RectTransform* v = viewport();
      y -= RubberDelta(offset, v != nullptr ? v->height() : 0);
    }
  }
  SetContentY(y);
}

void ScrollView::OnEndDrag(const PointerEvent& /*event*/) {
  // The velocity gathered during the drag is left in place; LateUpdate turns it into the flick.
  dragging_ = false;
}

void ScrollView::LateUpdate() {
  RectTransform* c = content_.get();
  if (c == nullptr) return;
  // Unscaled time keeps the list moving while game time is slowed or stopped.
  const float dt = engine().time().unscaled_delta_time();
  float y = c->anchored_position().y;
  if (!dragging_ && dt > 0) {
    const float offset = OutOfBounds(y);
    if (movement_ == Movement::Elastic && offset != 0) {
      float speed = velocity_;
      y = SmoothDamp(y, y + offset, speed, elasticity_, dt);
      // Without inertia no speed is carried over, so the spring starts each frame from rest.
      velocity_ = inertia_ && std::abs(speed) >= 1 ? speed : 0;
    } else if (inertia_ && velocity_ != 0) {
      // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a speed of
      // 1000 falls to 135 after one second, however many frames that took.
      velocity_ *= std::pow(deceleration_rate_, dt);
      if (std::abs(velocity_) < 1) velocity_ = 0;
      y += velocity_ * dt;
    } else {
      velocity_ = 0;
    }
    // Inertia may have carried y past an end in this same frame.
    if (movement_ == Movement::Clamped) y += OutOfBounds(y);
    if (y != c->anchored_position().y) SetContentY(y);
  }
  if (dragging_ && inertia_ && dt > 0 && has_previous_) {
    const float v = (y - previous_content_y_) / dt;
    // Blends a tenth of a second's worth of samples to smooth uneven pointer steps: a 0.02 s frame
    // moves the velocity 20% towards the new sample, and one of 0.1 s or more replaces it.
    velocity_ = velocity_ + (v - velocity_) * std::min(1.0f, dt * 10);
  }
  // Comparing positions between frames catches moves from drags, ScrollBy and the setters alike,
  // with at most one event per frame.
  const bool changed = has_previous_ && y != previous_content_y_;
  previous_content_y_ = y;
  has_previous_ = true;
  if (changed) on_value_changed_.Invoke({0, vertical_normalized_position()});
}

}  // namespace torva
