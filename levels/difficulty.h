// The seven difficulties of the catalogue, easiest first.
#pragma once

#include <cstdint>
#include <string>

namespace torva {

enum class Difficulty : std::int32_t {
  PRACTICE = 0,
  EASY = 1,
  NORMAL = 2,
  HARD = 3,
  SUPER = 4,
  MONSTER = 5,
  ALIEN = 6,
};

inline constexpr int kDifficultyCount = 7;

// True for the seven named values; a Difficulty cast from any other integer is not one.
constexpr bool IsKnownDifficulty(Difficulty dif) {
  return static_cast<std::int32_t>(dif) >= 0 && static_cast<std::int32_t>(dif) < kDifficultyCount;
}

// The enumerator's name in capitals ("EASY"), as labels, log lines and event names show it; the
// decimal value for a value outside the enum.
std::string DifficultyName(Difficulty dif);

}  // namespace torva
