// The frame clock: game time under the time scale, and real (unscaled) time.
#pragma once

#include <cstdint>

namespace torva {

class Time {
 public:
  // Seconds of game time: the sum of the scaled frame deltas.
  float time() const { return static_cast<float>(time_); }
  float delta_time() const { return delta_; }
  // Seconds of real time, not subject to the time scale.
  float unscaled_time() const { return static_cast<float>(unscaled_time_); }
  float unscaled_delta_time() const { return unscaled_delta_; }
  float realtime_since_startup() const { return static_cast<float>(unscaled_time_); }
  // Frames stepped so far; the first Step is frame 1.
  std::int64_t frame_count() const { return frame_count_; }
  float time_scale() const { return time_scale_; }
  // Throws std::invalid_argument for a negative or non-finite scale.
  void SetTimeScale(float scale);

  double precise_time() const { return time_; }
  double precise_unscaled_time() const { return unscaled_time_; }

 private:
  friend class Engine;
  void Advance(float real_delta);

  double time_ = 0;
  double unscaled_time_ = 0;
  float delta_ = 0;
  float unscaled_delta_ = 0;
  float time_scale_ = 1;
  std::int64_t frame_count_ = 0;
};

}  // namespace torva
