// The frame every front end runs: the real time that passed, clamped, steps the engine (which
// advances the sound, once), and the frame is painted only when it shows something new.
#pragma once

#include <cstdint>

#include "engine/display_list.h"

namespace torva {

class Engine;

class FrameDriver {
 public:
  // Game time a frame may take at most, so a pause or a dragged window never makes blocks jump.
  static constexpr float kMaxFrameSeconds = 0.1f;

  // max_step: the clamp, for a test driver whose fixed frames are longer; std::invalid_argument
  // unless it is positive.
  explicit FrameDriver(Engine& engine, float max_step = kMaxFrameSeconds);

  // One frame of real_seconds, clamped to 0..max_step (a negative or not-a-number time counts
  // as 0). True when the front end must paint the engine's display list now: nothing was
  // painted yet, Invalidate asked for it, or it differs from the last one painted.
  bool Step(double real_seconds);
  // What was painted is gone (a resized canvas, an uncovered window): the next frame paints.
  void Invalidate() { stale_ = true; }

  // Whether the last frame showed what was painted already: a real-time front end may then
  // wait for input, for at most IdleSeconds of the engine.
  bool unchanged() const { return unchanged_; }
  std::uint64_t painted_frames() const { return painted_frames_; }

 private:
  Engine& engine_;
  float max_step_;
  DisplayList painted_;
  bool stale_ = true;
  bool unchanged_ = false;
  std::uint64_t painted_frames_ = 0;
};

}  // namespace torva
