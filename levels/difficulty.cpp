// Names of the difficulties.
#include "levels/difficulty.h"

#include <array>

namespace torva {

// Names a difficulty by using its value as a table index, so the table must keep the enum's order;
// unknown values leave before the lookup.
std::string DifficultyName(Difficulty dif) {
  static constexpr std::array<const char*, kDifficultyCount> kNames = {
      "PRACTICE", "EASY", "NORMAL", "HARD", "SUPER", "MONSTER", "ALIEN"};
  if (!IsKnownDifficulty(dif)) return std::to_string(static_cast<std::int32_t>(dif));
  return kNames[static_cast<std::size_t>(dif)];
}

}  // namespace torva
