// A solution: the boards from the start to the player's car on the exit.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "core/board.h"

namespace torva {

struct BoardSolution {
  std::int32_t MoveCount = 0;
  std::optional<std::vector<Board>> Moves;  // none when there is no solution

  // The solution of boards one slide apart: as many slides as boards after the first.
  static BoardSolution OfSlides(std::vector<Board> boards) {
    BoardSolution solution;
    solution.MoveCount = static_cast<std::int32_t>(boards.size()) - 1;
    solution.Moves = std::move(boards);
    return solution;
  }
};

}  // namespace torva
