// The stars a solve earns against its level's par.
#pragma once

#include <cstdint>

namespace torva {

inline constexpr int kMaxStars = 3;

// 3 at par or under, 2 up to par × 1.5 rounded up, 1 above; 0 when the level has no par (or the
// solve no moves), since there is nothing to measure it against.
constexpr int StarRating(std::int32_t moves, std::int32_t par) {
  if (par <= 0 || moves <= 0) return 0;
  const std::int64_t twoStars = std::int64_t{par} + (std::int64_t{par} + 1) / 2;
  if (moves <= par) return 3;
  return moves <= twoStars ? 2 : 1;
}

}  // namespace torva
