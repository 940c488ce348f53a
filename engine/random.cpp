// A small seeded generator (splitmix64): the same seed gives the same numbers everywhere.
#include "engine/random.h"

namespace torva {

void Random::SetSeed(std::uint64_t seed) {
  state_ = seed;
}

std::uint64_t Random::Next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Multiply-shift maps 32 random bits onto the span without a modulo's bias towards low values.
  const std::uint64_t pick = ((Next() >> 32) * span) >> 32;
  return static_cast<int>(min + static_cast<std::int64_t>(pick));
}

float Random::Value() {
  return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24);
}

float Random::Range(float min, float max) {
  return min + (max - min) * Value();
}

}  // namespace torva
