// What a completed level shows on its panel: the solve against the par and the player's best.
#pragma once

#include <cstdint>
#include <optional>

namespace torva {

struct LevelResult {
  std::int32_t moves = 0;
  std::int32_t par = 0;  // 0 when the level gives none
  int stars = 0;         // 0 without a par
  // The best before this solve, when the level had one.
  std::optional<std::int32_t> earlierBest;
  bool newBest = false;  // fewer moves than that earlier best

  bool operator==(const LevelResult&) const = default;
};

}  // namespace torva
