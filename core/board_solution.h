// A solution: the boards from the start to the player's car on the exit.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/board.h"

namespace torva {

struct BoardSolution {
  std::int32_t MoveCount = 0;
  std::optional<std::vector<Board>> Moves;  // none when there is no solution
};

}  // namespace torva
