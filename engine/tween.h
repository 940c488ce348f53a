// Tweens: a value of a widget moved from where it is to a target over a duration.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/ease.h"
#include "engine/graphic.h"
#include "engine/rect_transform.h"
#include "engine/ref.h"
#include "engine/vector2.h"

namespace torva {

class Time;
class Log;
class TweenEngine;

// The handle of a running tween: set its easing and end callback, or kill it.
class Tween {
 public:
  Tween() = default;
  Tween& SetEase(Ease ease);
  // Runs once, in the frame the tween reaches its end value.
  Tween& OnComplete(std::function<void()> callback);
  // On the real clock instead of game time.
  Tween& SetUnscaled(bool unscaled = true);
  // Stops where it is, or jumps to the end value (and runs the callback) when complete is true.
  void Kill(bool complete = false);
  bool IsActive() const;

 private:
  friend class TweenEngine;
  Tween(std::weak_ptr<TweenEngine> engine, std::uint64_t id)
      : engine_(std::move(engine)), id_(id) {}
  std::weak_ptr<TweenEngine> engine_;
  std::uint64_t id_ = 0;
};

class TweenEngine : public std::enable_shared_from_this<TweenEngine> {
 public:
  TweenEngine(const Time& time, Log& log) : time_(time), log_(log) {}

  // A tween starts from the current value; a duration of 0 (or less) ends in the next update.
  Tween AnchorPos(RectTransform& target, Vector2 to, float duration);
  Tween AnchorPosX(RectTransform& target, float to, float duration);
  Tween AnchorPosY(RectTransform& target, float to, float duration);
  Tween Alpha(Graphic& target, float to, float duration);
  // Kills every tween of a target without completing it.
  void KillTweensOf(const Component& target);

  // Advances every tween by this frame's delta; a tween whose target is gone stops silently.
  void Update();
  std::size_t active_count() const { return tweens_.size(); }

 private:
  friend class Tween;
  enum class Property { AnchorPos, AnchorX, AnchorY, Alpha };
  struct Record {
    std::uint64_t id = 0;
    Property property = Property::AnchorPos;
    std::weak_ptr<Component> target;
    const Component* target_raw = nullptr;
    Vector2 from;
    Vector2 to;
    double duration = 0;
    double elapsed = 0;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    bool killed = false;
    std::int64_t created_frame = 0;
    std::function<void()> on_complete;
  };
  Tween Add(Record record);
  template <class Target>
  Tween Start(Target& target, Property property, Vector2 from, Vector2 to, float duration);
  Record* Find(std::uint64_t id);
  static void Apply(Record& record, float t);
  void Complete(Record& record);

  const Time& time_;
  Log& log_;
  std::vector<Record> tweens_;
  std::vector<Record> added_;
  std::uint64_t next_id_ = 1;
  bool updating_ = false;
};

}  // namespace torva
