// Tweens of anchored positions and alpha.
#include "engine/tween.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/game_object.h"
#include "engine/game_time.h"
#include "engine/log.h"

namespace torva {
namespace {

// See the routine scheduler: summed frame deltas must not miss an end by rounding.
constexpr double kTimeSlack = 1e-6;

}  // namespace

// The handle holds a weak engine pointer and an id rather than the record itself, so a setter on a
// finished, killed or default-made tween finds nothing, changes nothing and still returns the
// handle for chaining.
Tween& Tween::SetEase(Ease ease) {
  if (auto e = engine_.lock())
    if (auto* r = e->Find(id_)) r->ease = ease;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (auto e = engine_.lock())
    if (auto* r = e->Find(id_)) r->on_complete = std::move(callback);
  return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
  if (auto e = engine_.lock())
    if (auto* r = e->Find(id_)) r->unscaled = unscaled;
  return *this;
}

void Tween::Kill(bool complete) {
  auto e = engine_.lock();
  if (!e) return;
  TweenEngine::Record* r = e->Find(id_);
  if (r == nullptr) return;
  // Marked before the end value and callback are applied, so a callback that kills this same
  // handle finds no live record and cannot complete it twice.
  r->killed = true;
  if (complete && !r->target.expired()) {
    TweenEngine::Apply(*r, 1);
    e->Complete(*r);
  }
}

bool Tween::IsActive() const {
  auto e = engine_.lock();
  return e && e->Find(id_) != nullptr;
}

Tween TweenEngine::Add(Record record) {
  // Ids start at 1, so the 0 of a default-made handle never matches a record.
  record.id = next_id_++;
  record.created_frame = time_.frame_count();
  const std::uint64_t id = record.id;
  (updating_ ? added_ : tweens_).push_back(std::move(record));
  return Tween(weak_from_this(), id);
}

// Searches both lists because a tween started during an update waits in added_ until that update
// ends. The pointer holds only until its list next grows or is compacted.
TweenEngine::Record* TweenEngine::Find(std::uint64_t id) {
  for (auto* list : {&tweens_, &added_})
    for (auto& r : *list)
      if (r.id == id && !r.killed) return &r;
  return nullptr;
}

template <class Target>
Tween TweenEngine::Start(Target& target, Property property, Vector2 from, Vector2 to,
                         float duration) {
  Record r;
  r.property = property;
  r.target = MakeRef(target).weak();
  // Compared as an address in KillTweensOf and not dereferenced; access to the widget goes through
  // the weak reference, which does not keep it alive.
  r.target_raw = &target;
  r.from = from;
  r.to = to;
  r.duration = duration;
  return Add(std::move(r));
}

Tween TweenEngine::AnchorPos(RectTransform& target, Vector2 to, float duration) {
  return Start(target, Property::AnchorPos, target.anchored_position(), to, duration);
}

Tween TweenEngine::AnchorPosX(RectTransform& target, float to, float duration) {
  return Start(target, Property::AnchorX, {target.anchored_position().x, 0}, {to, 0}, duration);
}

Tween TweenEngine::AnchorPosY(RectTransform& target, float to, float duration) {
  return Start(target, Property::AnchorY, {0, target.anchored_position().y}, {0, to}, duration);
}

Tween TweenEngine::Alpha(Graphic& target, float to, float duration) {
  return Start(target, Property::Alpha, {target.alpha(), 0}, {to, 0}, duration);
}

// Only marks the records: an end callback may call this while Update walks the list, so erasing is
// left to the end of Update.
void TweenEngine::KillTweensOf(const Component& target) {
  for (auto* list : {&tweens_, &added_})
    for (auto& r : *list)
      if (r.target_raw == &target) r.killed = true;
}

void TweenEngine::Apply(Record& r, float t) {
  const auto target = r.target.lock();
  if (!target) return;
  // The end value is set exactly, whatever the curve gives at 1 in floating point.
  const Vector2 v = t >= 1 ? r.to : Vector2::Lerp(r.from, r.to, Evaluate(r.ease, t));
  switch (r.property) {
    case Property::AnchorPos:
      static_cast<RectTransform&>(*target).SetAnchoredPosition(v);
      break;
    case Property::AnchorX:
      static_cast<RectTransform&>(*target).SetAnchoredX(v.x);
      break;
    case Property::AnchorY:
      static_cast<RectTransform&>(*target).SetAnchoredY(v.y);
      break;
    case Property::Alpha:
      static_cast<Graphic&>(*target).SetAlpha(v.x);
      break;
  }
}

void TweenEngine::Complete(Record& r) {
  r.killed = true;
  if (!r.on_complete) return;
  // Moved to a local because the callback may start tweens; outside an update these go straight
  // into tweens_, which can reallocate and take the record away from under a running callback.
  auto callback = std::move(r.on_complete);
  try {
    callback();
  } catch (const std::exception& e) {
    log_.Error(std::string("The end callback of a tween failed: ") + e.what());
  }
}

void TweenEngine::Update() {
  if (tweens_.empty()) return;
  updating_ = true;
  const std::int64_t frame = time_.frame_count();
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    Record& r = tweens_[i];
    // A tween created this frame waits for the next one, so it is not charged a delta that began
    // before it existed.
    if (r.killed || r.created_frame == frame) continue;
    if (r.target.expired()) {
      r.killed = true;
      continue;
    }
    r.elapsed += r.unscaled ? time_.unscaled_delta_time() : time_.delta_time();
    // With a duration of 0.5 and deltas summing to 0.4999995, the slack gives 0.5000005 and the
    // tween ends now instead of a frame late.
    const bool done = r.duration <= 0 || r.elapsed + kTimeSlack >= r.duration;
    Apply(r, done ? 1.0f : static_cast<float>(r.elapsed / r.duration));
    if (done) Complete(tweens_[i]);
  }
  updating_ = false;
  // Records move only here, after the loop has dropped its references; tweens started by callbacks
  // then join the list for the next update.
  std::erase_if(tweens_, [](const Record& r) { return r.killed; });
  for (auto& r : added_) tweens_.push_back(std::move(r));
  added_.clear();
}

}  // namespace torva
