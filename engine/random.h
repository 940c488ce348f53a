// The engine's random generator: seeded, so headless runs repeat exactly.
#pragma once

#include <cstdint>

namespace torva {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { SetSeed(seed); }
  void SetSeed(std::uint64_t seed);
  // Uniform in [min, max); min when the range is empty.
  int Range(int min, int max);
  // Uniform in [min, max].
  float Range(float min, float max);
  // Uniform in [0, 1).
  float Value();
  std::uint64_t Next();

 private:
  std::uint64_t state_ = 0;
};

}  // namespace torva
